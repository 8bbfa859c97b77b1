#pragma once

#include <QWidget>

// A titled group: a header band with the title over a framed area that holds the group's
// controls. The title is drawn in the panel's font; the controls go into the widget's own
// layout, which starts below the header.
class ListGroupPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)

public:
    explicit ListGroupPanel(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int headerHeight() const;

    QString m_title;
};
