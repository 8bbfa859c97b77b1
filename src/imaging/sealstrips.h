#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Cutting a seal picture into vertical strips for a cross-page seal: strip k goes on the right
// edge of page k, so the stacked pages show whole seals. The strip files carry fixed names
// ("Part_1.png", "Part_2.png", ...) inside a work folder that belongs to one job.
namespace SealStrips {

// One strip as a column range of the seal, in pixels.
struct Span
{
    int x = 0;
    int width = 0;

    bool operator==(const Span &other) const = default;
};

// The strips of the half-first rule, which every PDF cross-page seal uses: n = 1 is the whole
// seal; n = 2 … 6 the left half (width / 2), then the rest evenly cut into n − 1 strips; n ≥ 7
// groups of six (left half, rest cut into five), then the whole seal evenly cut into n mod 6
// strips. An even cut gives the remainder to its last strip. Empty for n ≤ 0.
QList<Span> halfFirstSpans(int width, int n);

// One whole seal on n pages, halved first: the left half (width / 2), then the rest evenly cut
// into n − 1 strips; the whole seal for n = 1. Empty for n ≤ 0.
QList<Span> halfFirstGroupSpans(int width, int n);

// The strips of the even rule used for on-screen cross-page seals: like halfFirstSpans except
// that n = 2 … 6 cuts the whole seal evenly into n strips.
QList<Span> evenSpans(int width, int n);

// Throws JobError SealTooNarrow about the seal at sealPath (detail "W px, N strips") when a
// strip of spans would be less than one pixel wide: it would silently vanish from its page.
void requireWholeStrips(const QList<Span> &spans, int sealWidth, const QString &sealPath);

// What SplitSealImage hands back for strip k (k = 1 … n, in page order).
struct SealStrip
{
    int imageId = 0;      // what addImage returned for the strip
    double widthMm = 0;   // strip width at the seal's resolution, not rounded
};

// Receives the path of a strip file that exists for the length of the call and returns the
// caller's id for it (the PDF adapter's image id).
using AddImage = std::function<int(const QString &stripPath)>;

// Cuts the seal by the half-first rule into n strips, saves each as "Part_k.png" in workFolder
// with the seal's resolution, hands each to addImage and measures its width (and height, into
// *stripHeightMm when asked) in millimetres at the seal's resolution. The strip files are gone
// when the call returns, also after an error. Throws JobError of kind Other "N must be greater
// than 0." for n ≤ 0 (writing nothing), as PictureIo::readPicture when the seal cannot be read,
// SealTooNarrow when it is too narrow for n strips (requireWholeStrips), CannotWrite when a strip
// cannot be written or deleted.
QList<SealStrip> SplitSealImage(const QString &sealPath, int n, const QString &workFolder,
                                const AddImage &addImage, double *stripHeightMm = nullptr);

// Cuts the seal by the even rule into n strips saved as "Part_k.png" in workFolder and returns
// their paths in order (none for n ≤ 0). The caller removes them with DeleteStripFiles. Throws
// JobError as SplitSealImage does.
QStringList SplitSealImageToFiles(const QString &sealPath, int n, const QString &workFolder);

// Deletes each listed file that exists. Throws JobError CannotWrite with the system's reason when one
// exists but cannot be deleted.
void DeleteStripFiles(const QStringList &files);

} // namespace SealStrips
