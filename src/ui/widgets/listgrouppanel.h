#pragma once

#include <QWidget>

// A titled group: a header band with the title over a framed area that holds the group's
// controls. The title is drawn in the panel's font, wrapped onto more lines when the panel is too
// narrow for it; the controls go into the widget's own layout, which starts below the header.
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
    void resizeEvent(QResizeEvent *event) override;

public:
    // The header band's height for the current width and title.
    int headerHeight() const;

private:
    QRect titleRect() const;
    void fitHeader();

    QString m_title;
};
