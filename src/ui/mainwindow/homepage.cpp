/*
 * Draws the home page: an SVG background scaled to cover the whole widget, a fixed-size picture
 * label and a slogan label. The constructor renders the picture once into a pixmap and colours the
 * slogan, then retranslateUi sets the slogan's text and font for the active language and places
 * both children. resizeEvent places them again on every resize, and a LanguageChange event reruns
 * retranslateUi, so the slogan's position always follows its current font.
 */
#include "homepage.h"

#include "uilanguage.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Renders the SVG at the screen's pixel ratio so the picture stays sharp on high-DPI screens.
QPixmap renderPicture(const QString &resource, QSize size, qreal pixelRatio)
{
    QSvgRenderer renderer(resource);
    // The pixmap holds size times the ratio in device pixels and, with the ratio set on it, lays
    // out at size in logical pixels; 477 × 173 at ratio 2 holds 954 × 346 pixels.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // Filled transparent first so areas the SVG leaves unpainted do not show the pixmap's
    // uninitialised contents.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The target rectangle is in logical units because the painter already applies the pixmap's
    // device pixel ratio.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

HomePage::HomePage(QWidget *parent)
    : QWidget(parent)
    , m_background(new QSvgRenderer(QStringLiteral(":/home/background.svg"), this))
    , m_picture(new QLabel(this))
    , m_slogan(new QLabel(this))
{
    setObjectName(QStringLiteral("scGPToolPagerPage1"));
    m_picture->setObjectName(QStringLiteral("Image3"));
    m_picture->setFixedSize(477, 173);
    m_picture->setPixmap(renderPicture(QStringLiteral(":/home/image3.svg"), m_picture->size(), devicePixelRatioF()));

    m_slogan->setObjectName(QStringLiteral("scLabel25"));
    m_slogan->setAlignment(Qt::AlignCenter);
    QPalette sloganPalette = m_slogan->palette();
    sloganPalette.setColor(QPalette::WindowText, QColor(0x33, 0x3d, 0x4d));
    m_slogan->setPalette(sloganPalette);
    retranslateUi();
}

void HomePage::retranslateUi()
{
    m_slogan->setText(tr("加强风险意识，重视风险防控，保护资源安全。"));
    // The Song face has poor Latin letters, so the English slogan is set in a Latin serif face.
    QFont sloganFont(UiLanguage::active() == UiLanguage::kEnglish ? QStringLiteral("Times New Roman") : QStringLiteral("宋体"));
    sloganFont.setPixelSize(21);
    m_slogan->setFont(sloganFont);
    // Placing comes after the font change because the slogan's height is taken from its size hint,
    // which depends on the font.
    placeChildren();
}

void HomePage::placeChildren()
{
    const QRect area = rect();
    QRect picture(QPoint(0, 0), m_picture->size());
    // Horizontally centred; the vertical centre sits at a quarter of the height plus 8, e.g. 108
    // for a 400-pixel page.
    picture.moveCenter(QPoint(area.center().x(), area.height() / 4 + 8));
    m_picture->setGeometry(picture);

    // The slogan spans the width less 20 pixels on each side, and is 8 pixels taller than its
    // hint.
    const QSize sloganSize(area.width() - 40, m_slogan->sizeHint().height() + 8);
    QRect slogan(QPoint(0, 0), sloganSize);
    // Its vertical centre is at five eighths of the height, e.g. 250 for a 400-pixel page.
    slogan.moveCenter(QPoint(area.center().x(), area.height() * 5 / 8));
    m_slogan->setGeometry(slogan);
}

void HomePage::paintEvent(QPaintEvent *)
{
    // The background covers the page whatever its size: scaled to fill, cropped at the edges.
    QPainter painter(this);
    const QSizeF picture = m_background->defaultSize();
    // The larger factor makes both sides at least as big as the widget; an 800 × 600 picture in a
    // 400 × 400 page gets max(0.5, 0.667), becomes about 533 × 400 and starts at x ≈ −67, cropping
    // evenly left and right.
    const qreal scale = qMax(width() / picture.width(), height() / picture.height());
    const QSizeF scaled = picture * scale;
    m_background->render(&painter, QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled));
}

void HomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void HomePage::changeEvent(QEvent *event)
{
    // The new texts are set before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
