#include "jpegpagewriter.h"

#include "pdfpagerenderer.h"

#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kQuality = 75; // Qt's default, so pictures look as they did through Qt's writer
constexpr size_t kBufferBytes = 256 * 1024;

// What the callbacks share with the writing function. Plain data only: libjpeg reports errors
// through a callback that longjmps, which must not skip destructors.
struct JpegTarget
{
    jpeg_error_mgr errors;   // first, so the error callback finds the target from cinfo->err
    jpeg_destination_mgr destination;
    jmp_buf failed;
    QIODevice *device;
    QRgb *paperRow;          // a row laid on white, for a page that is not yet opaque; or null
    JOCTET buffer[kBufferBytes];
    char error[JMSG_LENGTH_MAX];
};

JpegTarget *targetOf(j_common_ptr cinfo)
{
    return reinterpret_cast<JpegTarget *>(cinfo->err);
}

[[noreturn]] void fail(j_common_ptr cinfo)
{
    JpegTarget *target = targetOf(cinfo);
    if (!target->error[0])
        (*cinfo->err->format_message)(cinfo, target->error);
    longjmp(target->failed, 1);
}

void ignoreMessage(j_common_ptr) {}

void startDestination(j_compress_ptr cinfo)
{
    JpegTarget *target = targetOf(reinterpret_cast<j_common_ptr>(cinfo));
    target->destination.next_output_byte = target->buffer;
    target->destination.free_in_buffer = kBufferBytes;
}

bool writeOut(j_compress_ptr cinfo, size_t length)
{
    JpegTarget *target = targetOf(reinterpret_cast<j_common_ptr>(cinfo));
    if (target->device->write(reinterpret_cast<const char *>(target->buffer), static_cast<qint64>(length))
        == static_cast<qint64>(length))
        return true;
    std::strncpy(target->error, "the file cannot be written", sizeof target->error - 1);
    fail(reinterpret_cast<j_common_ptr>(cinfo));
}

boolean emptyBuffer(j_compress_ptr cinfo)
{
    writeOut(cinfo, kBufferBytes);
    startDestination(cinfo);
    return TRUE;
}

void endDestination(j_compress_ptr cinfo)
{
    writeOut(cinfo, kBufferBytes - targetOf(reinterpret_cast<j_common_ptr>(cinfo))->destination.free_in_buffer);
}

int dotsPerInch(int dotsPerMetre)
{
    return std::max(1, qRound(dotsPerMetre * 0.0254));
}

// The libjpeg calls, apart so that nothing with a destructor lives between setjmp and longjmp.
bool writeRows(JpegTarget &target, const QImage &page)
{
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&target.errors);
    target.errors.error_exit = fail;
    target.errors.output_message = ignoreMessage;
    if (setjmp(target.failed)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    target.destination.init_destination = startDestination;
    target.destination.empty_output_buffer = emptyBuffer;
    target.destination.term_destination = endDestination;
    cinfo.dest = &target.destination;
    cinfo.image_width = static_cast<JDIMENSION>(page.width());
    cinfo.image_height = static_cast<JDIMENSION>(page.height());
    cinfo.input_components = 4;
    // RGB32 rows are B, G, R, 0xff in memory on little-endian machines, A R G B words on big-endian.
    cinfo.in_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kQuality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = static_cast<UINT16>(dotsPerInch(page.dotsPerMeterX()));
    cinfo.Y_density = static_cast<UINT16>(dotsPerInch(page.dotsPerMeterY()));
    jpeg_start_compress(&cinfo, TRUE);
    const uchar *bits = page.constBits();
    const qsizetype stride = page.bytesPerLine();
    while (cinfo.next_scanline < cinfo.image_height) {
        const uchar *const line = bits + stride * cinfo.next_scanline;
        if (target.paperRow)
            PaintRowOnWhite(reinterpret_cast<const QRgb *>(line), target.paperRow, page.width());
        JSAMPROW row = target.paperRow ? reinterpret_cast<JSAMPROW>(target.paperRow) : const_cast<JSAMPROW>(line);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

bool WriteJpegPage(const QImage &page, QIODevice &device, QString &error)
{
    Q_ASSERT(page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32);
    // The encoder's target holds its output buffer: on the heap, not on a worker's stack.
    auto target = std::make_unique<JpegTarget>();
    target->device = &device;
    std::vector<QRgb> paperRow(page.format() == QImage::Format_ARGB32 ? size_t(page.width()) : 0);
    target->paperRow = paperRow.empty() ? nullptr : paperRow.data();
    target->error[0] = '\0';
    if (writeRows(*target, page))
        return true;
    error = QString::fromUtf8(target->error);
    return false;
}
