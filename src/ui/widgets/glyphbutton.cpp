/*
 * Draws a round button: a coloured disc with a white vector symbol, and optionally a text to its
 * right that wraps when the button is narrow. sizeHint, textRect and heightForWidth share the same
 * arithmetic (disc, gap, text), so the size a layout is told and the place the text is painted
 * agree. Enter and leave events set m_hot for the hover shade. A right press never reaches the
 * base class and is reported only through rightMouseDown.
 */
#include "glyphbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// Pixels between the disc's right edge and the text; both the size hint and the text rectangle add
// it.
constexpr int textGap = 6;
const QColor discColor(0x2d, 0x8c, 0xf0);
} // namespace

GlyphButton::GlyphButton(Glyph glyph, QWidget *parent)
    : QAbstractButton(parent)
    , m_glyph(glyph)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Height-for-width makes layouts call heightForWidth, and the vertical Minimum policy keeps
    // the button from being squeezed below that height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize GlyphButton::sizeHint() const
{
    if (text().isEmpty())
        return {discSize + 2, discSize + 2};
    // The 2 adds the disc's 1-pixel inset on each side; e.g. a text 60 pixels wide gives 26 + 6 +
    // 60 + 4 = 96 by 26.
    return {discSize + 2 + textGap + fontMetrics().horizontalAdvance(text()) + 4, discSize + 2};
}

QRect GlyphButton::textRect(int width) const
{
    // The text starts after the inset, the disc and the gap, 1 + 24 + 6 = 31, so a 100-pixel
    // button leaves 69 for the text; the width never falls below 1, even on a very narrow button.
    const int left = discSize + 1 + textGap;
    return QRect(left, 0, std::max(1, width - left), 0);
}

// A text longer than the button is wide wraps under itself rather than losing its end, and the
// button grows to hold it.
int GlyphButton::heightForWidth(int width) const
{
    if (text().isEmpty())
        return discSize + 2;
    const QRect wrapped = fontMetrics().boundingRect(textRect(width), Qt::TextWordWrap, text());
    // Never less than the disc's 26; e.g. a text wrapped onto two 16-pixel lines needs 32 + 4 =
    // 36.
    return std::max(discSize + 2, wrapped.height() + 4);
}

void GlyphButton::mousePressEvent(QMouseEvent *event)
{
    // A right press is accepted and returned before the base class sees it, so the button neither
    // shows as pressed nor emits clicked.
    if (event->button() == Qt::RightButton) {
        emit rightMouseDown();
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void GlyphButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GlyphButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc keeps a 1-pixel inset on the left and is centred vertically, so it stays in the
    // middle when wrapped text makes the button taller.
    const QRectF disc(1, (height() - discSize) / 2.0, discSize, discSize);
    QColor fill = discColor;
    // Disabled takes precedence over pressed, and pressed over hover.
    if (!isEnabled())
        fill = QColor(0xb0, 0xb8, 0xc0);
    else if (isDown())
        fill = fill.darker(120);
    else if (m_hot)
        fill = fill.lighter(115);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    drawGlyph(painter, disc);

    if (!text().isEmpty()) {
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText)
                                   : palette().color(QPalette::Disabled, QPalette::WindowText));
        // textRect has height 0; stretching it to the full height lets AlignVCenter centre a
        // single line beside the disc, or a wrapped text inside the button.
        painter.drawText(textRect(width()).adjusted(0, 0, 0, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                         text());
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(fill.darker(140), 1, Qt::DotLine));
        // The focus mark is a dotted ring half a pixel outside the disc, drawn in a darker shade
        // of the current fill.
        painter.drawEllipse(disc.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

// The symbols are drawn in a 24 × 24 box centred on the disc.
void GlyphButton::drawGlyph(QPainter &painter, const QRectF &disc) const
{
    // save and restore keep the translation, scale, pen and brush set here from reaching anything
    // paintEvent draws afterwards.
    painter.save();
    painter.translate(disc.topLeft());
    // The symbols' coordinates live in a 24-unit box mapped onto the disc; at the current discSize
    // of 24 the factor is 1, and the 1.4 pen width scales with it.
    painter.scale(disc.width() / 24.0, disc.height() / 24.0);
    const QPen pen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (m_glyph) {
    case Glyph::File: {
        QPainterPath page;
        page.moveTo(8, 5.5);
        page.lineTo(13.5, 5.5);
        page.lineTo(16.5, 8.5);
        page.lineTo(16.5, 18.5);
        page.lineTo(8, 18.5);
        page.closeSubpath();
        painter.drawPath(page);
        painter.drawPolyline(QPolygonF({QPointF(13.5, 5.5), QPointF(13.5, 8.5), QPointF(16.5, 8.5)}));
        painter.drawLine(QPointF(10, 12), QPointF(14.5, 12));
        painter.drawLine(QPointF(10, 15), QPointF(14.5, 15));
        break;
    }
    case Glyph::Folder: {
        QPainterPath folder;
        folder.moveTo(5.5, 7.5);
        folder.lineTo(10, 7.5);
        folder.lineTo(11.5, 9);
        folder.lineTo(18.5, 9);
        folder.lineTo(18.5, 17);
        folder.lineTo(5.5, 17);
        folder.closeSubpath();
        painter.drawPath(folder);
        painter.drawLine(QPointF(5.5, 11), QPointF(18.5, 11));
        break;
    }
    case Glyph::Picture: {
        painter.drawRoundedRect(QRectF(5.5, 6.5, 13, 11), 1, 1);
        painter.drawPolyline(QPolygonF({QPointF(6.5, 16), QPointF(10, 12), QPointF(12.5, 14.5),
                                        QPointF(14.5, 12.5), QPointF(17.5, 16)}));
        // Only the small round dot of the picture symbol is filled; the brush is set after the
        // outlines are drawn, so they stay hollow.
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(15, 9.5), 1.2, 1.2);
        break;
    }
    case Glyph::Arrow: {
        painter.drawLine(QPointF(6.5, 12), QPointF(17, 12));
        painter.drawPolyline(QPolygonF({QPointF(12.5, 7.5), QPointF(17, 12), QPointF(12.5, 16.5)}));
        break;
    }
    }
    painter.restore();
}
