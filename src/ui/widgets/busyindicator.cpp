/*
 * Plays the frames of an animated GIF resource in a fixed-size tool window. The constructor
 * decodes every frame and its delay up front. A single-shot timer then steps to the next frame,
 * and showFrame re-arms it only while the window is visible, so showEvent resumes and hideEvent
 * stops the cycle. SetBusy centres the window over the main window's frame and shows or hides it.
 */
#include "busyindicator.h"

#include <QImageReader>
#include <QLabel>
#include <QScreen>

namespace {

constexpr int kSide = 140;

} // namespace

BusyIndicator::BusyIndicator(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_mainWindow(mainWindow)
    , m_frameLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("Fload"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSide, kSide);
    m_frameLabel->setObjectName(QStringLiteral("Image1"));
    m_frameLabel->setGeometry(0, 0, kSide, kSide);

    QImageReader reader(QStringLiteral(":/busy/pencil.gif"));
    // Reading stops at the first null image. An unreadable resource leaves no frames, and then no
    // frame is ever shown.
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        m_frames.append(QPixmap::fromImage(frame));
        m_delays.append(reader.nextImageDelay());
    }
    m_timer.setSingleShot(true);
    // After the last frame the timer wraps to frame 0.
    connect(&m_timer, &QTimer::timeout, this, [this] { showFrame((m_current + 1) % int(m_frames.size())); });
    if (!m_frames.isEmpty())
        showFrame(0);
}

int BusyIndicator::frameInterval(int storedDelayMs)
{
    // Like browsers and most GIF players, take delays under 20 ms as the customary 100 ms; the
    // stored 10 ms would otherwise be faster than any screen shows.
    const int effective = storedDelayMs < 20 ? 100 : storedDelayMs;
    // A stored 10 ms becomes 100 ms, and 100 × 100 / 600 gives 16 ms; a stored 50 ms gives 8 ms
    // after integer division.
    return effective * 100 / kSpeedPercent;
}

void BusyIndicator::showFrame(int index)
{
    m_current = index;
    const QPixmap &frame = m_frames.at(index);
    m_frameLabel->setPixmap(frame);
    // Without a compositor a translucent window would show black: the mask keeps it see-through.
    setMask(frame.mask().isNull() ? QRegion(rect()) : QRegion(frame.mask()));
    if (isVisible())
        m_timer.start(frameInterval(m_delays.at(index)));
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing again resumes at the current frame rather than at frame 0.
    if (!m_frames.isEmpty())
        m_timer.start(frameInterval(m_delays.at(m_current)));
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::SetBusy(int state)
{
    if (state == 0) {
        hide();
        m_frameLabel->setVisible(false);
    } else if (state == 1) {
        m_frameLabel->setVisible(true);
        m_frameLabel->repaint();
        // Without a main window, the indicator is centred on its screen's available area.
        const QRect over = m_mainWindow ? m_mainWindow->frameGeometry() : screen()->availableGeometry();
        QRect placed(0, 0, kSide, kSide);
        placed.moveCenter(over.center());
        move(placed.topLeft());
        show();
        raise();
    }
    repaint();
}
