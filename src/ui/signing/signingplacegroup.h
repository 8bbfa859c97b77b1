#pragma once

#include <QGroupBox>
#include <QString>

class QLineEdit;
class QRadioButton;
class QSpinBox;

// Where the PDF page signs: on a page the user gives, at the seal position chosen on the page,
// or at the first occurrence of a keyword in the PDF's text.
struct SigningPlace
{
    int page = 1;
    QString keyword; // when set, the keyword decides the page
};

// The group "签名位置" of the signing dialog on the PDF page.
class SigningPlaceGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit SigningPlaceGroup(QWidget *parent = nullptr);

    QRadioButton *pageButton;    // "印章位置，页码": at the position chosen on the page
    QSpinBox *pageEdit;          // from 1; the signing says so when the PDF has fewer pages
    QRadioButton *keywordButton; // "关键字"
    QLineEdit *keywordEdit;

    // Without a position chosen on the page only the keyword can place the signature: the page
    // choice is greyed with a hint why, and the keyword chosen.
    void setPageAllowed(bool allowed);

    SigningPlace place() const;
    // False while the keyword is chosen and none is typed.
    bool isComplete() const;

signals:
    void completeChanged();
};
