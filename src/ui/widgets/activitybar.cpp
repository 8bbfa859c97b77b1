/*
 * Draws a rounded track and a gradient segment whose leading edge moves 4 pixels every 30 ms from
 * the left edge until it has passed the right one, then wraps. The timer starts in showEvent and
 * stops in hideEvent. Each advance() moves m_phase and asks for a repaint, and paintEvent derives
 * the segment from m_phase and clips it to the track.
 */
#include "activitybar.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kStepMs = 30;
constexpr int kStepPx = 4;
constexpr double kSegmentShare = 0.25; // segment length as a share of the bar's width
}

ActivityBar::ActivityBar(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kStepMs);
    connect(m_timer, &QTimer::timeout, this, &ActivityBar::advance);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ActivityBar::sizeHint() const
{
    return {160, 10};
}

bool ActivityBar::isAnimating() const
{
    return m_timer->isActive();
}

void ActivityBar::advance()
{
    // The segment is a quarter of the width but at least 8 pixels: 160 wide gives 40, and 20 wide
    // gives 8.
    const int segment = qMax(8, int(width() * kSegmentShare));
    // For a 160-pixel bar the phase runs up to 200, so the segment fully leaves the right edge
    // before returning. The modulus is 201, so 200 + 4 wraps to 3.
    m_phase = (m_phase + kStepPx) % (width() + segment + 1);
    update();
}

void ActivityBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(track, radius, radius);

    const int segment = qMax(8, int(width() * kSegmentShare));
    // The segment ends at m_phase and starts a segment length before it, so at phase 0 it lies
    // wholly left of the track.
    QRectF bar(m_phase - segment, track.top() + 1, segment, track.height() - 2);
    bar = bar.intersected(track.adjusted(1, 1, -1, -1));
    // When the segment lies outside the inner track, as at phase 0, only the track is drawn.
    if (bar.isEmpty())
        return;
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    const QColor highlight = palette().color(QPalette::Highlight);
    gradient.setColorAt(0, highlight.lighter(160));
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(1, highlight.lighter(160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(bar, radius - 1, radius - 1);
}

void ActivityBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void ActivityBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}
