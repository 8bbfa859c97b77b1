/*
 * Puts each fuzz input and each helper picture into one temporary folder made on first use and
 * kept for the whole process, so a file written under a name replaces the one written before it.
 */
#include "fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir &workFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort(); // nothing can be fuzzed without a place for the inputs
    return folder;
}

} // namespace

QString WriteFuzzInput(const uint8_t *data, size_t size, const QString &fileName)
{
    const QString path = QDir(workFolder().path()).filePath(fileName);
    QFile file(path);
    // Truncate keeps a shorter input from ending in the tail of a longer earlier one; a short
    // write aborts the run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

QString FuzzWorkFolder()
{
    return workFolder().path();
}

QString WriteFuzzPicture(const QString &fileName, int side, const QColor &color)
{
    const QString path = QDir(workFolder().path()).filePath(fileName);
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(color);
    if (!picture.save(path))
        std::abort();
    return path;
}
