#include "textwatermark.h"

#include "fontsubstitutes.h"
#include "joberror.h"
#include "pictureio.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QTextLayout>

namespace {

const QColor kShadowColor = QColor::fromRgba(0x50000000);
const QColor kDefaultTextColor = QColor::fromRgba(0x50ffffff);
constexpr int kChosenColorAlpha = 128;
constexpr int kJpegQuality = 90;

// Qt's own unit for the surface's resolution: a QImage converts points to pixels with its
// dots per metre rounded to whole dots per inch, so 3780 dots per metre reads as exactly 96 dpi.
constexpr int kSurfaceDotsPerMetre = 3780;

// The family (its stand-ins come through Qt's substitutions), then the Hei stand-ins, so Chinese
// characters in a Latin family get a Hei face too, instead of whatever the locale's fallback
// would pick.
QStringList fontFamilies(const QString &family)
{
    return QStringList{family} + FontStandIns(QStringLiteral("SimHei"));
}

QByteArray qtFormatForMime(const QString &mime)
{
    if (mime == QLatin1String("image/jpeg"))
        return "jpeg";
    if (mime == QLatin1String("image/png"))
        return "png";
    return "bmp";
}

// Lays the text out centred and wrapped at the picture's width, the way the row boxes show it:
// words move to the next line, and a word longer than a line breaks where it must. Returns the
// bounding size (widest line × all lines).
QSizeF layOut(QTextLayout &layout, double width)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, height};
}

// The encoder for a picture by its extension; refuses the picture, by name, when there is none.
QByteArray encoderFormat(const QString &picture)
{
    const QString suffix = QFileInfo(picture).suffix();
    try {
        return qtFormatForMime(GetMimeTypeFromExt(suffix.isEmpty() ? QString() : u'.' + suffix));
    } catch (const JobError &) {
        throw JobError(JobError::Kind::UnsupportedFormat, JobError::Subject::Picture, picture);
    }
}

} // namespace

QString DefaultWatermarkFont(bool chineseDefaults)
{
    return chineseDefaults ? QStringLiteral("黑体") : QStringLiteral("Arial");
}

void DrawTextWatermark(QPainter &painter, QSize picture, const QString &text, int rows, const TextWatermarkStyle &style)
{
    const int width = picture.width();
    const int height = picture.height();
    QFont font;
    font.setFamilies(fontFamilies(style.fontFamily.isEmpty() ? DefaultWatermarkFont(style.chineseDefaults)
                                                             : style.fontFamily));
    font.setPointSizeF(width / 40.0);

    // Laid out for a surface of the watermark's resolution, whatever the device painted on.
    QImage metrics(1, 1, QImage::Format_ARGB32_Premultiplied);
    metrics.setDotsPerMeterX(kSurfaceDotsPerMetre);
    metrics.setDotsPerMeterY(kSurfaceDotsPerMetre);
    QTextLayout layout(text, font, &metrics);
    const QSizeF textSize = layOut(layout, width);
    const TextWatermarkLayout geometry = ComputeTextWatermarkLayout(picture, textSize, rows, style.angle);

    QColor textColor = kDefaultTextColor;
    if (style.color) {
        textColor = *style.color;
        textColor.setAlpha(kChosenColorAlpha);
    }

    painter.save();
    painter.setTransform(geometry.transform, true);
    // Each line is centred in the picture's full width, which puts it where centring it in the
    // row's box (left edge x0 = (W − tw) / 2, width tw) would, without wrapping it a second time.
    const double left = -width / 2.0;
    for (const double top : geometry.rowTops) {
        const QPointF origin(left, top - height / 2.0);
        painter.setPen(kShadowColor);
        layout.draw(&painter, origin);
        painter.setPen(textColor);
        layout.draw(&painter, origin + QPointF(-1, -1));
    }
    painter.restore();
}

TextWatermarkLayout ComputeTextWatermarkLayout(QSize picture, QSizeF text, int rows, double angle)
{
    TextWatermarkLayout layout;
    const double width = picture.width();
    const double height = picture.height();
    layout.emPoints = width / 40.0;
    layout.x0 = (width - text.width()) / 2;
    if (rows >= 1) {
        layout.gap = (height - rows * text.height()) / (rows + 1);
        for (int i = 0; i < rows; ++i)
            layout.rowTops.append(layout.gap + i * (text.height() + layout.gap));
    }
    layout.transform.translate(width / 2, height / 2);
    layout.transform.rotate(-angle);
    return layout;
}

QString GetMimeTypeFromExt(const QString &ext)
{
    const QString lower = ext.toLower();
    if (lower == QLatin1String(".jpg") || lower == QLatin1String(".jpeg"))
        return QStringLiteral("image/jpeg");
    if (lower == QLatin1String(".png"))
        return QStringLiteral("image/png");
    if (lower == QLatin1String(".bmp"))
        return QStringLiteral("image/bmp");
    throw JobError(JobError::Kind::UnsupportedFormat, JobError::Subject::Picture);
}

void SaveJpg88(const QString &sname, const QString &Dname, const QString &waterstr, int Rows,
               const TextWatermarkStyle &style)
{
    const QByteArray format = encoderFormat(sname);

    // The output keeps the resolution the source records, so it prints at the same size.
    QImage surface = PictureIo::readSurface(sname);
    {
        QPainter painter(&surface);
        DrawTextWatermark(painter, surface.size(), waterstr, Rows, style);
    }
    PictureIo::writeSurface(surface, Dname, format, format == "jpeg" ? kJpegQuality : -1);
}
