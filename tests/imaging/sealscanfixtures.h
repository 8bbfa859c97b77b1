#pragma once

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <cmath>

// Scans and phone photos of a seal stamped on paper, made the way they come to be: paper of a
// colour with grain, printed black text, the seal's ink absorbing light over both (multiplied,
// with uneven pressure), a soft shadow, and a JPEG round trip that adds its artefacts. Masks of
// where ink and text were drawn let the tests judge every pixel of the result.
namespace SealScans {

constexpr double kMmPerInch = 25.4;

struct Setup
{
    QColor paper = QColor(250, 250, 247);
    int noise = 0;           // standard deviation of the paper's grain, per channel
    bool shadow = false;     // a soft shadow darkening the left side by up to 22 %
    bool text = false;       // rows of black text running under the seal and off the edges
    double pixelsPerInch = 300; // the density the seal is drawn at (a camera's own, for photos)
    double recordedDpi = 300;   // what the file says (72 or 96 for a phone photo)
    QSizeF sealMm = QSizeF(40, 40); // a round seal; wider than tall makes an oval one
    QColor ink = QColor(212, 32, 44);
    int jpegQuality = 80;    // 0: no JPEG round trip
};

struct Scan
{
    QImage picture;  // what a reader gives (after the JPEG round trip)
    QImage inkMask;  // Grayscale8 coverage of the seal's ink
    QImage textMask; // Grayscale8 coverage of the black text
    QRect inkBox;    // pixels of inkMask at least half covered
};

inline int pixels(double mm, double pixelsPerInch)
{
    return int(std::lround(mm / kMmPerInch * pixelsPerInch));
}

// The seal's shapes in a box: the ring, a five-pointed star, a name around the upper rim and a
// line of text under the star.
inline void drawSeal(QPainter &painter, const QRectF &box, double pixelsPerMm, const QColor &ink)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double ringWidth = 1.2 * pixelsPerMm;
    painter.setPen(QPen(ink, ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));

    const QPointF centre = box.center();
    const double star = 0.2 * std::min(box.width(), box.height());
    QPainterPath starPath;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? star : star * 0.382;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        i == 0 ? starPath.moveTo(point) : starPath.lineTo(point);
    }
    starPath.closeSubpath();
    painter.fillPath(starPath, ink);

    QFont font;
    font.setBold(true);
    font.setPixelSize(int(4.5 * pixelsPerMm));
    painter.setFont(font);
    painter.setPen(ink);
    const QString name = QStringLiteral("MARVESSA TENDER SEAL");
    const double spread = 200.0;
    for (int i = 0; i < name.size(); ++i) {
        const double angle = -90.0 - spread / 2 + spread * (i + 0.5) / name.size();
        painter.save();
        painter.translate(centre);
        painter.rotate(angle + 90.0);
        painter.translate(0, -(box.height() / 2 - ringWidth - 5.0 * pixelsPerMm));
        painter.drawText(QRectF(-3 * pixelsPerMm, -3 * pixelsPerMm, 6 * pixelsPerMm, 6 * pixelsPerMm), Qt::AlignCenter, name.mid(i, 1));
        painter.restore();
    }
    font.setPixelSize(int(3.5 * pixelsPerMm));
    painter.setFont(font);
    painter.drawText(QRectF(box.left(), centre.y() + star * 1.1, box.width(), 5 * pixelsPerMm), Qt::AlignCenter,
                     QStringLiteral("CONTRACT"));
}

inline QImage grayscale(const QImage &coverage)
{
    QImage mask(coverage.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < coverage.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(coverage.constScanLine(y));
        uchar *out = mask.scanLine(y);
        for (int x = 0; x < coverage.width(); ++x)
            out[x] = uchar(qAlpha(in[x]));
    }
    return mask;
}

inline QRect halfCoveredBox(const QImage &mask)
{
    QRect box;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *line = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            if (line[x] >= 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

inline QImage jpegRoundTrip(const QImage &picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(picture);
    QImage decoded = QImage::fromData(bytes, "jpeg");
    decoded.setDotsPerMeterX(picture.dotsPerMeterX());
    decoded.setDotsPerMeterY(picture.dotsPerMeterY());
    return decoded;
}

inline Scan make(const Setup &setup)
{
    const double perMm = setup.pixelsPerInch / kMmPerInch;
    const QSize seal(pixels(setup.sealMm.width(), setup.pixelsPerInch), pixels(setup.sealMm.height(), setup.pixelsPerInch));
    const int border = pixels(14, setup.pixelsPerInch);
    const QSize size = seal + QSize(2 * border, 2 * border);
    QRandomGenerator random(20241111);

    QImage picture(size, QImage::Format_RGB32);
    picture.fill(setup.paper);

    QImage text(size, QImage::Format_ARGB32);
    text.fill(Qt::transparent);
    if (setup.text) {
        QPainter painter(&text);
        QFont font;
        font.setPixelSize(int(3.2 * perMm));
        painter.setFont(font);
        painter.setPen(QColor(28, 28, 30));
        const QString line = QStringLiteral("The tenderer undertakes to keep this offer valid for ninety days and signs below.");
        for (double y = border + seal.height() * 0.3; y < border + seal.height() * 0.9; y += 7.0 * perMm)
            painter.drawText(QPointF(-2 * perMm, y), line);
    }

    QImage ink(size, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    {
        QPainter painter(&ink);
        drawSeal(painter, QRectF(QPointF(border, border), QSizeF(seal)), perMm, setup.ink);
    }

    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, text);
        // Stamp pressure is uneven: the ink is a little lighter towards one side.
        QImage pressed = ink;
        for (int y = 0; y < pressed.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(pressed.scanLine(y));
            const double pressure = 0.88 + 0.12 * double(y) / pressed.height();
            for (int x = 0; x < pressed.width(); ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), int(qAlpha(line[x]) * pressure));
        }
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.drawImage(0, 0, pressed);
    }

    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            double shade = 1.0;
            if (setup.shadow) {
                // Darkest at the left edge, fading out smoothly over the first third.
                const double t = std::clamp(double(x) / (size.width() / 3.0), 0.0, 1.0);
                shade = 1.0 - 0.22 * (1.0 - t * t * (3 - 2 * t));
            }
            const auto channel = [&](int value) {
                const double grain = setup.noise > 0 ? random.bounded(2.0 * setup.noise) - setup.noise : 0.0;
                return std::clamp(int(std::lround(value * shade + grain * 1.7)), 0, 255);
            };
            line[x] = qRgb(channel(qRed(line[x])), channel(qGreen(line[x])), channel(qBlue(line[x])));
        }
    }
    const int dpm = int(std::lround(setup.recordedDpi / 0.0254));
    picture.setDotsPerMeterX(dpm);
    picture.setDotsPerMeterY(dpm);

    Scan scan;
    scan.picture = setup.jpegQuality > 0 ? jpegRoundTrip(picture, setup.jpegQuality) : picture;
    scan.inkMask = grayscale(ink);
    scan.textMask = grayscale(text);
    scan.inkBox = halfCoveredBox(scan.inkMask);
    return scan;
}

// The seal alone on a transparent background, trimmed to its ring: a picture already cut out.
inline QImage cutOutSeal(double pixelsPerInch = 300)
{
    const double perMm = pixelsPerInch / kMmPerInch;
    const int side = pixels(40, pixelsPerInch);
    QImage seal(side, side, QImage::Format_ARGB32);
    seal.fill(Qt::transparent);
    {
        QPainter painter(&seal);
        drawSeal(painter, QRectF(0, 0, side, side), perMm, QColor(212, 32, 44));
    }
    const int dpm = int(std::lround(pixelsPerInch / 0.0254));
    seal.setDotsPerMeterX(dpm);
    seal.setDotsPerMeterY(dpm);
    return seal;
}

// Coverage at least `level` after shrinking by `by` pixels: the pixels well inside a mask.
inline bool inside(const QImage &mask, int x, int y, int by, int level = 200)
{
    for (int dy = -by; dy <= by; ++dy) {
        for (int dx = -by; dx <= by; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (!mask.rect().contains(p) || mask.constScanLine(p.y())[p.x()] < level)
                return false;
        }
    }
    return true;
}

// Any coverage within `by` pixels.
inline bool near(const QImage &mask, int x, int y, int by)
{
    for (int dy = -by; dy <= by; ++dy) {
        for (int dx = -by; dx <= by; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (mask.rect().contains(p) && mask.constScanLine(p.y())[p.x()] > 0)
                return true;
        }
    }
    return false;
}

// Writes a fixture picture (JPEG at the given quality); ends the test program when it cannot.
inline QString save(const QImage &picture, const QString &path, int quality = 80)
{
    if (!picture.save(path, nullptr, quality))
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

// The file's bytes, to show a source was never changed.
inline QByteArray digest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A phone photo's worst case: yellowish paper with grain and a shadow, with or without text.
inline Setup yellowPaper(bool text)
{
    Setup setup;
    setup.paper = QColor(238, 226, 186);
    setup.noise = 6;
    setup.shadow = true;
    setup.text = text;
    return setup;
}

// Pixels at least half opaque and neutral dark: black text left in a seal.
inline int darkNeutralPixels(const QImage &seal)
{
    int count = 0;
    for (int y = 0; y < seal.height(); ++y) {
        for (int x = 0; x < seal.width(); ++x) {
            const QRgb pixel = seal.pixel(x, y);
            count += qAlpha(pixel) >= 128 && qRed(pixel) < 90 && std::abs(qRed(pixel) - qGreen(pixel)) < 30;
        }
    }
    return count;
}

} // namespace SealScans
