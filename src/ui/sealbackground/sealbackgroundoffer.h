#pragma once

#include <QPushButton>

class MainWindowServices;
class QLineEdit;

// The "去除背景…" offer beside a seal picture field: a small button, shown only while the field
// names a picture that is not cut out yet (a scan or photo of a stamp on paper). Pressing it runs
// the background dialog on that picture; the PNG it saves becomes the field's picture and the
// newest of the recent pictures. The original picture stays as it was.
class SealBackgroundOffer : public QPushButton
{
    Q_OBJECT

public:
    SealBackgroundOffer(MainWindowServices &services, QLineEdit *field, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    // Shows the offer for the picture the field names now, hides it otherwise.
    void refresh();
    void removeBackground();

    MainWindowServices &m_services;
    QLineEdit *m_field;
};
