#include "sealextraction.h"

#include "pictureio.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace SealExtraction {

namespace {

// At or above: a pixel that counts (ink for the box, opaque for the border rule).
constexpr int kHalfAlpha = 128;
constexpr double kMetresPerInch = 0.0254;
constexpr double kMmPerInch = 25.4;

// Tolerance 0 … 100 sets the threshold 0 … 0.6 on the absorption scale below. Well-inked seal
// paste absorbs about 0.7 of the light in its strongest channel; near the top of the scale the
// lightly inked parts of a stamp go with the paper.
constexpr double kThresholdPerTolerance = 0.006;
// Alpha rises from 0 at the threshold to 1 this much above it: the soft rim.
constexpr double kSoftBand = 0.12;

// Ink whose hue lies beyond the tolerance fades out over this many degrees, so the kept colour
// has no hard edge where the hue of a stroke's rim wanders.
constexpr double kHueFalloffDeg = 15.0;
// Below this chroma (share of light, paper-relative) a pixel is neutral: text, shadow, noise;
// above kColouredChroma it is coloured enough for its hue to count.
constexpr double kNeutralChroma = 0.15;
constexpr double kColouredChroma = 0.30;

// One in this many border pixels transparent makes a picture already cut out.
constexpr int kTransparentBorderShare = 10;

struct Rgb
{
    double r = 0;
    double g = 0;
    double b = 0;
};

bool inFrame(int x, int y, int width, int height, int frame)
{
    return y < frame || y >= height - frame || x < frame || x >= width - frame;
}

// The per-channel median of a frame along the border: a shadow, a corner of a desk or a line of
// text at the edge covers less than half of it, so the paper's colour wins.
Rgb estimatePaper(const QImage &picture)
{
    const int frame = std::max(2, std::min(picture.width(), picture.height()) / 50);
    std::array<std::array<qint64, 256>, 3> histogram{};
    qint64 count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (!inFrame(x, y, picture.width(), picture.height(), frame)) {
                x = picture.width() - frame - 1;
                continue;
            }
            ++histogram[0][qRed(line[x])];
            ++histogram[1][qGreen(line[x])];
            ++histogram[2][qBlue(line[x])];
            ++count;
        }
    }
    const auto median = [count](const std::array<qint64, 256> &bins) {
        qint64 seen = 0;
        for (int value = 0; value < 256; ++value) {
            seen += bins[value];
            if (2 * seen >= count)
                return double(value);
        }
        return 255.0;
    };
    return {median(histogram[0]), median(histogram[1]), median(histogram[2])};
}

// How far a hue (degrees, 0 … 360) lies from pure red.
double hueFromRed(double red, double green, double blue, double maximum, double chroma)
{
    double hue = 0;
    if (maximum == red)
        hue = 60.0 * (green - blue) / chroma;
    else if (maximum == green)
        hue = 60.0 * ((blue - red) / chroma + 2.0);
    else
        hue = 60.0 * ((red - green) / chroma + 4.0);
    hue = std::fabs(hue);
    return std::min(hue, 360.0 - hue);
}

double ramp(double value, double from, double to)
{
    return std::clamp((value - from) / (to - from), 0.0, 1.0);
}

// Alpha and colour of one pixel. The pixel is measured as a share of the paper's light in each
// channel (a white balance to the paper, so ink reads as red on yellow paper too): neutral
// absorption is how much darker it is, chroma how unevenly it absorbs. A shadow is neutral and
// light, black text neutral and dark, seal ink strongly coloured.
class PixelRule
{
public:
    PixelRule(const Rgb &paper, const Options &options)
        : m_paper(paper)
        , m_threshold(std::clamp(options.tolerance, 0, kMaxTolerance) * kThresholdPerTolerance)
        , m_keepRed(options.keepColour == KeepColour::Red)
    {
    }

    QRgb apply(QRgb pixel) const
    {
        const double red = share(qRed(pixel), m_paper.r);
        const double green = share(qGreen(pixel), m_paper.g);
        const double blue = share(qBlue(pixel), m_paper.b);
        const double maximum = std::max({red, green, blue});
        const double chroma = maximum - std::min({red, green, blue});
        const double darkness = 1.0 - (red + green + blue) / 3.0;
        const double mixing = ramp(std::max(chroma, darkness), m_threshold, m_threshold + kSoftBand);
        double alpha = mixing * qAlpha(pixel) / 255.0;
        if (m_keepRed && alpha > 0) {
            alpha *= ramp(chroma, kNeutralChroma, kColouredChroma);
            if (alpha > 0) {
                const double hue = hueFromRed(red, green, blue, maximum, chroma);
                alpha *= 1.0 - ramp(hue, kRedHueToleranceDeg, kRedHueToleranceDeg + kHueFalloffDeg);
            }
        }
        const int a = int(std::lround(alpha * 255.0));
        if (a == 0)
            return 0;
        // The rim is a mix of ink and paper; taking the paper back out keeps the ink's colour
        // to its edge instead of a pale fringe.
        const auto unmix = [mixing](int value, double paper) {
            return int(std::lround(std::clamp(paper + (value - paper) / mixing, 0.0, 255.0)));
        };
        return qRgba(unmix(qRed(pixel), m_paper.r), unmix(qGreen(pixel), m_paper.g), unmix(qBlue(pixel), m_paper.b), a);
    }

private:
    static double share(int value, double paper) { return std::clamp(value / std::max(paper, 1.0), 0.0, 1.0); }

    Rgb m_paper;
    double m_threshold;
    bool m_keepRed;
};

// The box of the pixels at least half opaque, and their mean colour.
QRect inkBox(const QImage &mask, QRgb *meanColour)
{
    int left = mask.width(), top = mask.height(), right = -1, bottom = -1;
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) < kHalfAlpha)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
            ++count;
        }
    }
    if (count == 0)
        return {};
    *meanColour = qRgba(int(red / count), int(green / count), int(blue / count), 0);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int dotsPerMetre(double dpi)
{
    return int(std::lround(dpi / kMetresPerInch));
}

long wholeDpi(int dotsPerMetre)
{
    return std::lround(dotsPerMetre * kMetresPerInch);
}

} // namespace

bool HasTransparentBorder(const QImage &picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return false;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    qint64 border = 0;
    qint64 transparent = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (!inFrame(x, y, argb.width(), argb.height(), 1)) {
                x = argb.width() - 2;
                continue;
            }
            ++border;
            if (qAlpha(line[x]) < kHalfAlpha)
                ++transparent;
        }
    }
    return transparent * kTransparentBorderShare >= border;
}

bool HasRealResolution(const QImage &picture)
{
    const auto real = [](int dotsPerMetre) {
        const long dpi = wholeDpi(dotsPerMetre);
        return dpi > 0 && dpi != 72 && dpi != 96;
    };
    return real(picture.dotsPerMeterX()) && real(picture.dotsPerMeterY());
}

bool NeedsRealWidth(const QImage &picture)
{
    return !HasTransparentBorder(picture) && !HasRealResolution(picture);
}

Result ExtractSeal(const QImage &picture, const Options &options)
{
    Result result;
    if (picture.isNull())
        return result;
    if (HasTransparentBorder(picture)) {
        result.seal = picture.convertToFormat(QImage::Format_ARGB32);
        QRgb unused = 0;
        result.inkBox = inkBox(result.seal, &unused);
        result.alreadyTransparent = true;
        return result;
    }

    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const Rgb paper = estimatePaper(source);
    result.paper = QColor::fromRgbF(float(paper.r / 255), float(paper.g / 255), float(paper.b / 255));
    const PixelRule rule(paper, options);
    QImage extracted(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(extracted.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = rule.apply(in[x]);
    }

    QRgb inkColour = 0;
    result.inkBox = inkBox(extracted, &inkColour);
    if (result.inkBox.isEmpty())
        return result;
    const int margin = std::max(0, options.marginPx);
    QImage seal = extracted.copy(result.inkBox.adjusted(-margin, -margin, margin, margin) & extracted.rect());
    // A scaler that filters straight alpha without premultiplying mixes in the colour of
    // transparent neighbours; the ink's own colour there leaves no dark fringe.
    for (int y = 0; y < seal.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(seal.scanLine(y));
        for (int x = 0; x < seal.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                line[x] = inkColour;
        }
    }
    if (options.widthMm > 0) {
        const int dpm = dotsPerMetre(result.inkBox.width() / options.widthMm * kMmPerInch);
        seal.setDotsPerMeterX(dpm);
        seal.setDotsPerMeterY(dpm);
    } else {
        seal.setDotsPerMeterX(picture.dotsPerMeterX());
        seal.setDotsPerMeterY(picture.dotsPerMeterY());
    }
    result.seal = std::move(seal);
    return result;
}

void WriteSeal(const QImage &seal, const QString &path)
{
    PictureIo::writeSurface(seal, path, "png", -1);
}

QString TransparentSealPath(const QString &picturePath)
{
    const QFileInfo picture(picturePath);
    const QDir folder = picture.absoluteDir();
    const QString stem = picture.completeBaseName() + QStringLiteral("_透明");
    QString candidate = folder.filePath(stem + QStringLiteral(".png"));
    for (int number = 2; QFileInfo(candidate).exists() || QFileInfo(candidate).isSymLink(); ++number)
        candidate = folder.filePath(stem + QStringLiteral("_%1.png").arg(number));
    return candidate;
}

} // namespace SealExtraction
