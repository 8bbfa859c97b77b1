/*
 * Paints an on/off switch whose state is the checked state of a checkable button. Every toggled
 * signal, from a click or from setChecked, is passed on as ChangeState. Enter and leave events set
 * m_hot, which lightens the track.
 */
#include "toggleswitch.h"

#include <QPainter>

namespace {
const QColor onColor(0x2d, 0x8c, 0xf0);
const QColor offColor(0xbf, 0xc5, 0xcc);
} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    // Being checkable lets a click flip the state without extra code.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // toggled also fires when code calls setChecked, so ChangeState reports those changes too.
    connect(this, &QAbstractButton::toggled, this, &ToggleSwitch::ChangeState);
}

QSize ToggleSwitch::sizeHint() const
{
    return {40, 20};
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the 40 × 20 size hint the track is 38 × 16 at (1, 2), with fully rounded ends.
    const QRectF track = QRectF(rect()).adjusted(1, 2, -1, -2);
    QColor trackColor = isChecked() ? onColor : offColor;
    if (!isEnabled())
        trackColor = trackColor.lighter(130);
    else if (m_hot)
        trackColor = trackColor.lighter(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal knob = track.height() - 4;
    // The knob is 12 pixels with a 2-pixel margin: off it sits at x = 3, on at 39 − 2 − 12 = 25,
    // and always at y = 4.
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));

    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(trackColor.darker(130), 1, Qt::DotLine));
        painter.drawRoundedRect(track.adjusted(-0.5, -0.5, 0.5, 0.5), track.height() / 2, track.height() / 2);
    }
}

void ToggleSwitch::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToggleSwitch::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}
