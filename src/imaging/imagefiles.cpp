/*
 * Decides which file names count as pictures by their extension, and builds the output paths of
 * the jobs from a folder, a source name and a time stamp.
 */
#include "imagefiles.h"

#include "filehelpers.h"

#include <QFileInfo>

bool IsProcessedImageName(const QString &fileName)
{
    // The suffix after the last dot, compared in upper case: "a.b.Png" counts, a bare "png" with
    // no dot does not.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    return suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG") || suffix == QLatin1String("PNG");
}

QList<FolderFile> ListImageFiles(const QString &FolderName)
{
    QList<FolderFile> pictures = ListFolderFiles(FolderName);
    pictures.removeIf([](const FolderFile &file) { return !IsProcessedImageName(file.name); });
    return pictures;
}

int CountImageFiles(const QString &FolderName)
{
    return static_cast<int>(ListImageFiles(FolderName).size());
}

QString DocxOutputName(const QString &outputFolder, const QString &docxPath, bool chineseDefaults,
                       const QDateTime &when)
{
    const QString prefix = chineseDefaults ? QStringLiteral("[水印]_") : QStringLiteral("[watermark]_");
    // E.g. "report.v2.docx" keeps "report.v2", and the prefix and the stamp follow it.
    return FileHelpers::withTrailingSeparator(outputFolder) + QFileInfo(docxPath).completeBaseName()
        + prefix + FileHelpers::stampWithUnderscore(when) + QStringLiteral(".docx");
}

QString FolderOutputName(const QString &targetFolder, const QString &picturePath)
{
    return FileHelpers::withTrailingSeparator(targetFolder) + QFileInfo(picturePath).fileName();
}

QString PictureOutputName(const QString &picturePath, const QDateTime &when)
{
    const QFileInfo source(picturePath);
    const QString suffix = source.suffix();
    // A name without an extension gets no trailing dot.
    return FileHelpers::withTrailingSeparator(source.path()) + source.completeBaseName() + u'_'
        + FileHelpers::stampCompact(when) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}
