#pragma once

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;

// The busy indicator: a borderless, see-through 140 × 140 window with a pencil drawing a line,
// shown centred over the main window while a job runs in the user-interface thread. It lives from
// start-up to exit and is only shown and hidden.
class BusyIndicator : public QWidget
{
    Q_OBJECT

public:
    // How much faster than its stored frame delays the animation plays, in per cent.
    static constexpr int kSpeedPercent = 600;

    explicit BusyIndicator(QWidget *mainWindow);

    // 1 shows the indicator, 0 hides it; any value then repaints it at once, since the job that
    // calls this keeps the event loop from running. There is no nesting count.
    void SetBusy(int state);

    // Milliseconds between two frames on screen for a frame stored with the given delay.
    static int frameInterval(int storedDelayMs);

    int frameCount() const { return int(m_frames.size()); }
    int currentFrame() const { return m_current; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showFrame(int index);

    QWidget *m_mainWindow;
    QLabel *m_frameLabel;
    QList<QPixmap> m_frames;
    QList<int> m_delays;
    int m_current = 0;
    QTimer m_timer;
};
