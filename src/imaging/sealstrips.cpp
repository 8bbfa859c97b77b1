#include "sealstrips.h"

#include "joberror.h"
#include "pictureio.h"
#include "sealmeasure.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace SealStrips {

namespace {

constexpr double kMmPerInch = 25.4;

// PNG quality as the two cuts hand it to the encoder (Qt reads it as the compression level).
constexpr int kSplitQuality = 0;
constexpr int kFilesQuality = 100;

void appendEvenCut(QList<Span> &spans, int x, int width, int n)
{
    const int step = width / n;
    for (int i = 0; i < n; ++i)
        spans.append({x + i * step, i == n - 1 ? width - (n - 1) * step : step});
}

// A group of consecutive pages that carries one whole seal: its left half, then the right
// part (one pixel wider when the width is odd) cut into `rest` strips.
void appendHalfFirstGroup(QList<Span> &spans, int width, int rest)
{
    const int half = width / 2;
    spans.append({0, half});
    appendEvenCut(spans, half, width - half, rest);
}

// From seven pages on, both rules cut six-page groups and put the remainder in one last seal.
QList<Span> groupedSpans(int width, int n)
{
    QList<Span> spans;
    for (int group = 0; group < n / 6; ++group)
        appendHalfFirstGroup(spans, width, 5);
    if (n % 6 > 0)
        appendEvenCut(spans, 0, width, n % 6);
    return spans;
}

QImage readSeal(const QString &sealPath)
{
    // Strips keep straight alpha, as the seal's own pixels are copied unchanged.
    return PictureIo::readPicture(sealPath, JobError::Subject::Seal).convertToFormat(QImage::Format_ARGB32);
}

// Writes the strips of `spans` as Part_1.png, Part_2.png, … in workFolder and calls
// onStrip(k, path, strip) after each; the paths go into `written` as they are made so that the
// caller can remove them whatever happens.
template<typename OnStrip>
void writeStrips(const QImage &seal, const QString &sealPath, const QList<Span> &spans, const QString &workFolder,
                 int quality, QStringList &written, OnStrip onStrip)
{
    requireWholeStrips(spans, seal.width(), sealPath);
    for (qsizetype k = 1; k <= spans.size(); ++k) {
        const Span &span = spans.at(k - 1);
        // copy() keeps the seal's resolution, so every strip measures as part of the seal.
        const QImage strip = seal.copy(span.x, 0, span.width, seal.height());
        const QString path = QDir(workFolder).filePath(QStringLiteral("Part_%1.png").arg(k));
        QImageWriter writer(path, "png");
        writer.setQuality(quality);
        if (!writer.write(strip))
            throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Seal, path, writer.errorString());
        written.append(path);
        onStrip(static_cast<int>(k), path, strip);
    }
}

// Deletes what an interrupted cut has written; the first error is the one the user sees.
void deleteQuietly(const QStringList &files)
{
    for (const QString &file : files)
        QFile::remove(file);
}

} // namespace

void requireWholeStrips(const QList<Span> &spans, int sealWidth, const QString &sealPath)
{
    for (const Span &span : spans) {
        if (span.width < 1) {
            throw JobError(JobError::Kind::SealTooNarrow, JobError::Subject::Seal, sealPath,
                           QStringLiteral("%1 px, %2 strips").arg(sealWidth).arg(spans.size()));
        }
    }
}

QList<Span> halfFirstSpans(int width, int n)
{
    if (n <= 0)
        return {};
    return n <= 6 ? halfFirstGroupSpans(width, n) : groupedSpans(width, n);
}

QList<Span> halfFirstGroupSpans(int width, int n)
{
    if (n <= 0)
        return {};
    if (n == 1)
        return {{0, width}};
    QList<Span> spans;
    appendHalfFirstGroup(spans, width, n - 1);
    return spans;
}

QList<Span> evenSpans(int width, int n)
{
    if (n <= 0)
        return {};
    if (n <= 6) {
        QList<Span> spans;
        appendEvenCut(spans, 0, width, n);
        return spans;
    }
    return groupedSpans(width, n);
}

QList<SealStrip> SplitSealImage(const QString &sealPath, int n, const QString &workFolder, const AddImage &addImage,
                                double *stripHeightMm)
{
    if (n <= 0)
        throw JobError(JobError::Kind::Other, JobError::Subject::Seal, sealPath, QStringLiteral("N must be greater than 0."));
    const QImage seal = readSeal(sealPath);
    const SealMeasure::Resolution dpi = SealMeasure::GetImageResolution(sealPath);
    const auto toMm = [](int pixels, float perInch) { return perInch > 0 ? pixels / double(perInch) * kMmPerInch : 0.0; };

    QList<SealStrip> strips(n);
    QStringList written;
    try {
        writeStrips(seal, sealPath, halfFirstSpans(seal.width(), n), workFolder, kSplitQuality, written,
                    [&](int k, const QString &path, const QImage &strip) {
                        strips[k - 1] = {addImage(path), toMm(strip.width(), dpi.x)};
                        if (stripHeightMm)
                            *stripHeightMm = toMm(strip.height(), dpi.y);
                    });
    } catch (...) {
        deleteQuietly(written);
        throw;
    }
    DeleteStripFiles(written);
    return strips;
}

QStringList SplitSealImageToFiles(const QString &sealPath, int n, const QString &workFolder)
{
    if (n <= 0)
        return {};
    const QImage seal = readSeal(sealPath);
    QStringList written;
    try {
        writeStrips(seal, sealPath, evenSpans(seal.width(), n), workFolder, kFilesQuality, written,
                    [](int, const QString &, const QImage &) {});
    } catch (...) {
        deleteQuietly(written);
        throw;
    }
    return written;
}

void DeleteStripFiles(const QStringList &files)
{
    for (const QString &path : files) {
        QFile file(path);
        if (file.exists() && !file.remove())
            throw JobError(JobError::Kind::CannotWrite, JobError::Subject::Seal, path, file.errorString());
    }
}

} // namespace SealStrips
