#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

// A balloon tip: a small frameless window above all others whose stem points at a control, with
// an icon, a bold title and a text in the given colours. It tells the user which control needs
// an input before a job can start.
//
// There is at most one balloon in the process. showBalloon() replaces the current one and
// (re)starts the single hide timer, so every balloon lives 3000 ms from its own start unless
// HideBalloonTip() removes it earlier (the main window does so on the user's next input).
class BalloonTip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLifetimeMs = 3000;

    // Shows a new balloon at the control and starts its 3000 ms timer. icon is taken modulo 4
    // (0 none, 1 information, 2 warning, 3 error; a negative value counts from the top, so -1 is
    // an error icon). position "l", "c" or "r" picks the anchor (see anchorFor). Without a
    // control nothing is shown and the current balloon stays.
    static void showBalloon(QWidget *control, int icon, const QString &title, const QString &text,
                            const QString &position, int xOffset, const QColor &backColor,
                            const QColor &textColor);

    // Removes the current balloon, if any, and stops the hide timer.
    static void HideBalloonTip();

    // The balloon on screen, or nullptr.
    static BalloonTip *current();

    // Whether the hide timer runs, and the milliseconds it has left (-1 when it does not run).
    static bool hideTimerActive();
    static int hideTimerRemaining();

    // The point in global coordinates that the stem touches: horizontally left + 10 for "l",
    // the centre (left + width / 2, truncated) for "c", right - 10 for "r", where right is the
    // first pixel past the control; any other position counts as "c". xOffset is added. Vertically
    // the control's middle (top + height / 2, truncated).
    static QPoint anchorFor(const QWidget *control, const QString &position, int xOffset);

    QPoint anchor() const { return m_anchor; }
    int icon() const { return m_icon; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QColor backColor() const { return m_backColor; }
    QColor textColor() const { return m_textColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BalloonTip(QPoint anchor, int icon, QString title, QString text, QColor backColor, QColor textColor);

    void layoutAround();

    QPoint m_anchor;
    int m_icon;
    QString m_title;
    QString m_text;
    QColor m_backColor;
    QColor m_textColor;

    // Computed by layoutAround(), in widget coordinates.
    QRect m_body;
    QPolygon m_stem;
    QRect m_iconRect;
    QRect m_titleRect;
    QRect m_textRect;
};
