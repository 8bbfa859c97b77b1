/*
 * Builds and places the one balloon window. showBalloon removes any current balloon, creates a new
 * one at the point given by anchorFor, and restarts a single-shot timer shared by all balloons
 * that removes it after kLifetimeMs. The constructor runs layoutAround once. It measures title and
 * text, chooses below or above the anchor, and sets the geometry and a mask in the balloon's
 * shape; paintEvent then draws the same outline from the stored rectangles and stem. Both globals
 * are QPointers, so they read null once their object is deleted.
 */
#include "balloontip.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int kPadding = 10;
constexpr int kIconSize = 16;
constexpr int kStemHeight = 14;
constexpr int kStemWidth = 16;
constexpr int kStemInset = 18; // distance of the stem from the body's left edge
constexpr int kRadius = 6;
constexpr int kMaxTextWidth = 320;

QPointer<BalloonTip> g_current;
QPointer<QTimer> g_hideTimer;

// The timer is made on first use with qApp as its parent and then reused, so every balloon
// restarts the same timer.
QTimer &hideTimer()
{
    if (!g_hideTimer) {
        g_hideTimer = new QTimer(qApp);
        g_hideTimer->setSingleShot(true);
        g_hideTimer->setInterval(BalloonTip::kLifetimeMs);
        QObject::connect(g_hideTimer, &QTimer::timeout, [] { BalloonTip::HideBalloonTip(); });
    }
    return *g_hideTimer;
}

// Icon 0 never gets here because paintEvent skips it; 1 falls to the default information icon.
QStyle::StandardPixmap iconPixmap(int icon)
{
    switch (icon) {
    case 2:
        return QStyle::SP_MessageBoxWarning;
    case 3:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

// The body is inset by half a pixel so the one-pixel pen stays inside the widget. The stem is
// united with the body into one outline, so no line is drawn between them.
QPainterPath balloonPath(const QRect &body, const QPolygon &stem)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    QPainterPath stemPath;
    stemPath.addPolygon(QPolygonF(stem));
    stemPath.closeSubpath();
    return path.united(stemPath);
}

} // namespace

BalloonTip::BalloonTip(QPoint anchor, int icon, QString title, QString text, QColor backColor, QColor textColor)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_anchor(anchor)
    , m_icon(icon)
    , m_title(std::move(title))
    , m_text(std::move(text))
    , m_backColor(std::move(backColor))
    , m_textColor(std::move(textColor))
{
    setObjectName(QStringLiteral("BalloonTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    layoutAround();
}

void BalloonTip::showBalloon(QWidget *control, int icon, const QString &title, const QString &text,
                             const QString &position, int xOffset, const QColor &backColor,
                             const QColor &textColor)
{
    if (!control)
        return;
    HideBalloonTip();
    // The double modulo keeps negative values in range: -1 gives (-1 + 4) % 4 = 3, and 5 gives 1.
    const int normalisedIcon = ((icon % 4) + 4) % 4;
    g_current = new BalloonTip(anchorFor(control, position, xOffset), normalisedIcon, title, text,
                               backColor, textColor);
    g_current->show();
    hideTimer().start();
}

void BalloonTip::HideBalloonTip()
{
    if (g_hideTimer)
        g_hideTimer->stop();
    if (g_current) {
        BalloonTip *balloon = g_current;
        // g_current is cleared before hiding, so current() returns nullptr at once, although the
        // widget is only deleted later from the event loop.
        g_current = nullptr;
        balloon->hide();
        balloon->deleteLater();
    }
}

BalloonTip *BalloonTip::current()
{
    return g_current;
}

bool BalloonTip::hideTimerActive()
{
    return g_hideTimer && g_hideTimer->isActive();
}

int BalloonTip::hideTimerRemaining()
{
    return hideTimerActive() ? g_hideTimer->remainingTime() : -1;
}

QPoint BalloonTip::anchorFor(const QWidget *control, const QString &position, int xOffset)
{
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    const int left = topLeft.x();
    const int right = left + control->width();
    int x;
    if (position == QLatin1String("l"))
        x = left + 10;
    else if (position == QLatin1String("r"))
        x = right - 10;
    else
        x = left + (right - left) / 2;
    // For a control at global x 100 that is 80 wide, "l" gives 110, "c" gives 140 and "r" gives
    // 170, before xOffset is added.
    return {x + xOffset, topLeft.y() + control->height() / 2};
}

void BalloonTip::layoutAround()
{
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics textMetrics(font());

    // With an icon, the header reserves 22 pixels: the 16-pixel icon plus a 6-pixel gap before the
    // title.
    const int iconWidth = m_icon == 0 ? 0 : kIconSize + 6;
    const QRect titleBounds = m_title.isEmpty()
        ? QRect()
        : titleMetrics.boundingRect(QRect(0, 0, kMaxTextWidth, 1000), Qt::TextSingleLine, m_title);
    // The text wraps at 320 pixels; the 1000-pixel height only bounds the measuring box.
    const QRect textBounds = textMetrics.boundingRect(QRect(0, 0, kMaxTextWidth, 1000), Qt::TextWordWrap, m_text);
    const int headerHeight = qMax(m_icon == 0 ? 0 : kIconSize, titleBounds.height());
    const int contentWidth = qMax(iconWidth + titleBounds.width(), textBounds.width());
    // The 6-pixel gap separates header and text only when there is a header.
    const int gap = headerHeight > 0 ? 6 : 0;
    // The body is at least 18 + 16 + 6 = 40 pixels wide, so the stem always has straight edge to
    // sit on.
    const QSize bodySize(qMax(contentWidth + 2 * kPadding, kStemInset + kStemWidth + kRadius),
                         headerHeight + gap + textBounds.height() + 2 * kPadding);

    // Below the anchor with the stem pointing up, unless the screen ends first; the body moves
    // left to stay on screen while the stem keeps touching the anchor.
    QRect screenArea(-100000, -100000, 200000, 200000);
    // If no screen contains the anchor, the huge default area leaves the position unclamped.
    if (QScreen *screen = QGuiApplication::screenAt(m_anchor))
        screenArea = screen->availableGeometry();
    // If the balloon does not fit below, it goes above, without checking that it fits there.
    const bool below = m_anchor.y() + kStemHeight + bodySize.height() <= screenArea.bottom() + 1;
    // By default the stem's middle sits 18 + 8 = 26 pixels right of the body's left edge.
    int bodyLeft = m_anchor.x() - kStemInset - kStemWidth / 2;
    bodyLeft = qMin(bodyLeft, screenArea.right() + 1 - bodySize.width());
    bodyLeft = qMax(bodyLeft, screenArea.left());
    // These last two clamps run after the screen clamps and so win over them: the anchor stays at
    // least 7 pixels inside the body's left and right edges, clear of the rounded corners.
    bodyLeft = qMin(bodyLeft, m_anchor.x() - kRadius - 1);
    bodyLeft = qMax(bodyLeft, m_anchor.x() - bodySize.width() + kRadius + 1);

    // Below the anchor the window's top is the anchor itself, so the stem's tip is at y 0 in
    // widget coordinates.
    const int windowTop = below ? m_anchor.y() : m_anchor.y() - kStemHeight - bodySize.height();
    const QPoint origin(bodyLeft, windowTop);
    m_body = QRect(QPoint(0, below ? kStemHeight : 0), bodySize);
    const int tipX = m_anchor.x() - origin.x();
    // The stem's base is kept on the straight part of the edge: for a 40-pixel body, baseX stays
    // within 6 to 18.
    const int baseX = qBound(kRadius, tipX - kStemWidth / 2, bodySize.width() - kRadius - kStemWidth);
    // The base reaches one pixel into the body, so the united outline has no seam.
    if (below)
        m_stem = QPolygon({QPoint(tipX, 0), QPoint(baseX, kStemHeight + 1), QPoint(baseX + kStemWidth, kStemHeight + 1)});
    else
        m_stem = QPolygon({QPoint(tipX, kStemHeight + bodySize.height()),
                           QPoint(baseX, bodySize.height() - 1), QPoint(baseX + kStemWidth, bodySize.height() - 1)});

    const QPoint content = m_body.topLeft() + QPoint(kPadding, kPadding);
    m_iconRect = m_icon == 0 ? QRect() : QRect(content, QSize(kIconSize, kIconSize));
    // When the icon is taller than the title, the title is centred vertically in the header.
    m_titleRect = QRect(content + QPoint(iconWidth, (headerHeight - titleBounds.height()) / 2),
                        titleBounds.size());
    m_textRect = QRect(content + QPoint(0, headerHeight + gap), textBounds.size());

    setGeometry(QRect(origin, QSize(bodySize.width(), bodySize.height() + kStemHeight)));
    // The mask cuts the window to the balloon's shape, so the corners and the area around the stem
    // stay see-through.
    setMask(QRegion(balloonPath(m_body, m_stem).toFillPolygon().toPolygon()));
}

void BalloonTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border is a darker shade of the background colour.
    painter.setPen(QPen(m_backColor.darker(220), 1));
    painter.setBrush(m_backColor);
    painter.drawPath(balloonPath(m_body, m_stem));

    if (m_icon != 0)
        painter.drawPixmap(m_iconRect, style()->standardIcon(iconPixmap(m_icon)).pixmap(kIconSize, kIconSize));

    painter.setPen(m_textColor);
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(m_titleRect, Qt::TextSingleLine, m_title);
    painter.setFont(font());
    painter.drawText(m_textRect, Qt::TextWordWrap, m_text);
}
