/*
 * Paints the caption buttons and assembles the bar that holds them. Each TitleBarButton draws one
 * white glyph centred in its rectangle, over a background that appears only while the mouse is
 * over it or it is pressed; enter and leave events keep m_hot current. TitleBar creates the
 * buttons, names them, styles the title label, hands the label to dragsWindow and lays everything
 * out in one row with no spacing. The bar's owner reaches the buttons through its accessors.
 */
#include "titlebar.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kCloseHot(232, 17, 35);
}

TitleBarButton::TitleBarButton(Glyph glyph, QWidget *parent)
    : QAbstractButton(parent)
    , m_glyph(glyph)
{
    // NoFocus keeps a click on a caption button from taking keyboard focus away from the window's
    // controls.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

QSize TitleBarButton::sizeHint() const
{
    // Every caption button is as tall as the bar, CaptionBar::kHeight, and 40 pixels wide unless
    // its width is fixed.
    return {40, CaptionBar::kHeight};
}

// Repaints at once, so a changed glyph shows without waiting for another event.
void TitleBarButton::setGlyph(Glyph glyph)
{
    m_glyph = glyph;
    update();
}

QColor TitleBarButton::hotColor() const
{
    // The close button's hover fill is opaque red; the others get white at alpha 48, which
    // lightens the bar beneath.
    return m_glyph == Glyph::Close ? kCloseHot : QColor(255, 255, 255, 48);
}

void TitleBarButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TitleBarButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TitleBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The share glyph never gets a background; the other glyphs are filled while hovered or
    // pressed, and pressing darkens the fill to 120 %.
    if (m_glyph != Glyph::Share && (m_hot || isDown())) {
        QColor fill = hotColor();
        if (isDown())
            fill = fill.darker(120);
        painter.fillRect(rect(), fill);
    }

    // Every glyph is drawn as offsets from the button's centre, so it stays centred at any button
    // size.
    const QPointF c = QRectF(rect()).center();
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (m_glyph) {
    case Glyph::Share: {
        // Three joined nodes, the usual "share" symbol.
        const QPointF a = c + QPointF(-6, 0), b = c + QPointF(5, -6), d = c + QPointF(5, 6);
        painter.drawLine(a, b);
        painter.drawLine(a, d);
        // The lines are drawn first and the nodes, filled white, are drawn over their ends.
        painter.setBrush(Qt::white);
        for (const QPointF &p : {a, b, d})
            painter.drawEllipse(p, 2.6, 2.6);
        break;
    }
    case Glyph::Details:
        for (int dy : {-5, 0, 5})
            painter.drawLine(c + QPointF(-7, dy), c + QPointF(7, dy));
        break;
    case Glyph::Minimize:
        painter.drawLine(c + QPointF(-6, 0.5), c + QPointF(6, 0.5));
        break;
    case Glyph::Maximize:
        painter.drawRect(QRectF(c.x() - 5.5, c.y() - 5.5, 11, 11));
        break;
    case Glyph::Restore:
        // Restore is a 9-pixel front square shifted down and left, plus an open outline of the
        // square behind it.
        painter.drawRect(QRectF(c.x() - 5.5, c.y() - 3.5, 9, 9));
        painter.drawPolyline(QList<QPointF>{c + QPointF(-3.5, -3.5), c + QPointF(-3.5, -5.5), c + QPointF(5.5, -5.5),
                                            c + QPointF(5.5, 3.5), c + QPointF(3.5, 3.5)});
        break;
    case Glyph::Close:
        painter.drawLine(c + QPointF(-5.5, -5.5), c + QPointF(5.5, 5.5));
        painter.drawLine(c + QPointF(-5.5, 5.5), c + QPointF(5.5, -5.5));
        break;
    }
}

TitleBar::TitleBar(const QString &title, QWidget *parent)
    : CaptionBar(parent)
    , m_titleLabel(new QLabel(title, this))
    , m_menuButton(new TitleBarButton(TitleBarButton::Glyph::Details, this))
    , m_minButton(new TitleBarButton(TitleBarButton::Glyph::Minimize, this))
    , m_closeButton(new TitleBarButton(TitleBarButton::Glyph::Close, this))
{
    setObjectName(QStringLiteral("TitleBar"));

    // The share button is not stored as a member and has no handler here; its fixed width of 36
    // overrides the 40 from sizeHint.
    auto *share = new TitleBarButton(TitleBarButton::Glyph::Share, this);
    share->setObjectName(QStringLiteral("scGPGlyphButton1"));
    share->setFixedWidth(36);
    m_titleLabel->setObjectName(QStringLiteral("scLabel1"));
    m_menuButton->setObjectName(QStringLiteral("scGPGlyphButton4"));
    m_minButton->setObjectName(QStringLiteral("MinButton"));
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));

    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(16);
    m_titleLabel->setFont(titleFont);
    // The label's own palette makes its text white over the bar.
    QPalette labelPalette = m_titleLabel->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    m_titleLabel->setPalette(labelPalette);
    // An expanding label takes all the spare width, which pushes the three buttons to the right
    // end.
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The label is the area the user drags the window by.
    dragsWindow(m_titleLabel);

    auto *layout = new QHBoxLayout(this);
    // Only a 4-pixel left margin; the close button reaches the right edge.
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(share);
    layout->addSpacing(2);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_menuButton);
    layout->addWidget(m_minButton);
    layout->addWidget(m_closeButton);
}
