// The picture reader: any bytes as a seal or a picture to watermark, read with the program's
// allocation limit into the drawing surface the watermarks paint on.
#include "fuzzapplication.h"
#include "fuzzinput.h"

#include "joberror.h"
#include "pictureio.h"

#include <QImage>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const QImage surface = PictureIo::readSurface(WriteFuzzInput(data, size, QStringLiteral("picture")));
        if (surface.isNull()
            || (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32_Premultiplied))
            std::abort();
    } catch (const JobError &) {
    }
    return 0;
}
