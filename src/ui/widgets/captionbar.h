#pragma once

#include <QPoint>
#include <QWidget>

// The caption of a frameless window: a bar 36 pixels high in the title bar's gradient, by which
// the user moves the window. A press of the left button on the bar itself or on a widget handed
// to dragsWindow() moves the window, through the window manager where it can.
class CaptionBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 36;

    explicit CaptionBar(QWidget *parent = nullptr);

    // Presses on handle (a label of the bar) move the window too.
    void dragsWindow(QWidget *handle);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool dragEvent(QEvent *event);

    QPoint m_dragOffset;
    bool m_manualDrag = false;
};
