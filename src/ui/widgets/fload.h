#pragma once

#include <QWidget>

class QLabel;
class QMovie;

// The busy indicator: a borderless, see-through 140 × 140 window with a pencil drawing a line,
// shown centred over the main window while a job runs in the user-interface thread. It lives from
// start-up to exit and is only shown and hidden.
class Fload : public QWidget
{
    Q_OBJECT

public:
    explicit Fload(QWidget *mainWindow);

    // 1 shows the indicator, 0 hides it; any value then repaints it at once, since the job that
    // calls this keeps the event loop from running. There is no nesting count.
    void SetBusy(int state);

private:
    QWidget *m_mainWindow;
    QLabel *m_image1;
    QMovie *m_movie;
};
