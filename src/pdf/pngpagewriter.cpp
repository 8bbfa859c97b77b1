#include "pngpagewriter.h"

#include "pdfpagerenderer.h"

#include <QIODevice>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// Rendered pages compress well without row filters; level 3 keeps deflate quick.
constexpr int kCompressionLevel = 3;

// What the callbacks share with the writing function. Plain data only: libpng reports errors
// with longjmp, which must not skip destructors.
struct PngTarget
{
    QIODevice *device;
    QRgb *paperRow; // a row laid on white, for a page that is not yet opaque; or null
    char error[256];
};

void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *target = static_cast<PngTarget *>(png_get_io_ptr(png));
    if (target->device->write(reinterpret_cast<const char *>(data), static_cast<qint64>(length))
        != static_cast<qint64>(length))
        png_error(png, "the file cannot be written");
}

void flushBytes(png_structp) {}

[[noreturn]] void fail(png_structp png, png_const_charp message)
{
    auto *target = static_cast<PngTarget *>(png_get_error_ptr(png));
    std::strncpy(target->error, message, sizeof target->error - 1);
    longjmp(png_jmpbuf(png), 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The libpng calls, apart so that nothing with a destructor lives between setjmp and longjmp.
bool writeRows(PngTarget &target, const QImage &page)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, fail, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &target, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(page.width()), static_cast<png_uint_32>(page.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(page.dotsPerMeterX()),
                 static_cast<png_uint_32>(page.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // RGB32 rows are B, G, R, 0xff in memory on little-endian machines, A R G B words on big-endian.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < page.height(); ++y) {
        const uchar *const line = page.constScanLine(y);
        if (target.paperRow)
            PaintRowOnWhite(reinterpret_cast<const QRgb *>(line), target.paperRow, page.width());
        png_write_row(png, target.paperRow ? reinterpret_cast<png_bytep>(target.paperRow) : const_cast<png_bytep>(line));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePngPage(const QImage &page, QIODevice &device, QString &error)
{
    Q_ASSERT(page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32);
    std::vector<QRgb> paperRow(page.format() == QImage::Format_ARGB32 ? size_t(page.width()) : 0);
    PngTarget target{&device, paperRow.empty() ? nullptr : paperRow.data(), {}};
    if (writeRows(target, page))
        return true;
    error = target.error[0] ? QString::fromUtf8(target.error) : QStringLiteral("PNG encoder failed");
    return false;
}
