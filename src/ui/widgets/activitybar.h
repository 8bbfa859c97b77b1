#pragma once

#include <QWidget>

class QTimer;

// An endless-motion bar for the status bar: a short highlighted segment that sweeps from left to
// right and starts again, for jobs whose length is not known. It moves only while it is visible,
// so a hidden bar costs nothing.
class ActivityBar : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // Whether the sweep timer runs (true exactly while the bar is shown).
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void advance();

    QTimer *m_timer;
    int m_phase = 0; // position of the segment's leading edge in steps
};
