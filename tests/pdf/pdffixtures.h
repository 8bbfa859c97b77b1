#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

// Small PDFs, seals and tool runs for the PDF tests. PDFs are written with qpdf; the checks read
// results back with the real tools (mutool, pdftotext, pdffonts, pdfimages) and with QtPdf.
namespace PdfFixtures {

constexpr double kPointsPerMm = 72 / 25.4;
const QRectF kA4(0, 0, 595.276, 841.89);

struct Page
{
    QRectF mediaBox = kA4;
    QRectF cropBox; // none when null
    int rotate = 0;
};

// A PDF whose pages each say "Page n" in Helvetica near their top-left corner.
void writePdf(const QString &path, const QList<Page> &pages);

// Damaged PDFs, each a few hundred bytes: page trees that loop back to one of their own nodes
// (QtPdf never returns from opening some of them), a truncated file, one that is not a PDF, an
// empty one, a catalog without /Pages. Written into folder; name → path, in a fixed order.
QList<std::pair<QString, QString>> writeDamagedPdfs(const QString &folder);

// While it lives, files of this process cannot grow past `bytes`: a write past it fails as on a
// full disk (EFBIG instead of ENOSPC, through the same write call) without filling a real disk.
// SIGXFSZ, which would end the process, is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

// Marks that make a PDF one that stamping would break (a signature, a certification, PDF/A
// conformance), and look-alikes that must not count.
enum class Mark {
    SignedField,          // a signature field holding a signature dictionary
    InheritedSignature,   // /FT /Sig on the parent field, the signature on its kid
    UnsignedField,        // a signature field waiting to be signed (no /V): not signed
    DocMdp,               // a certification: /Perms << /DocMDP ... >> in the catalog
    PdfA,                 // XMP metadata with pdfaid:part, compressed
    PlainXmp,             // XMP metadata without a PDF/A identification: not PDF/A
};

// Adds the mark to the PDF at path, in place, with qpdf.
void markPdf(const QString &path, Mark mark);

// An opaque seal of width × height pixels at dpi, cut into `colors.size()` vertical bands of
// equal width, each filled with its colour, so that strips can be told apart.
QString writeSeal(const QString &path, int width, int height, double dpi, const QList<QColor> &colors);

// Runs a program and gives its standard output; empty, with a warning, when it fails.
QByteArray run(const QString &program, const QStringList &arguments);

// Runs a program for its effect; false, with a warning, when it fails.
bool runs(const QString &program, const QStringList &arguments);

// The page rendered by QtPdf at dpi, on white.
QImage render(const QString &pdfPath, int page, double dpi);

// The page as PDF readers show it, rendered by pdftoppm at dpi: with the appearances of its
// annotations (a signature's seal), which render() leaves out. Null when pdftoppm fails.
QImage renderShown(const QString &pdfPath, int page, double dpi);

// One placed image as mutool traces it: its box in view space (points, y upwards), the clip
// box in effect around it, if any.
struct PlacedImage
{
    QRectF box;
    QRectF clip;
};
QList<PlacedImage> placedImages(const QString &pdfPath, int page, double pageHeight);

// First glyph of each text line as mutool extracts it: baseline origin in view space (points,
// y upwards), writing direction (y upwards), the line's text.
struct TextLine
{
    QPointF origin;
    QPointF direction;
    QString text;
};
QList<TextLine> textLines(const QString &pdfPath, int page, double pageHeight);

} // namespace PdfFixtures
