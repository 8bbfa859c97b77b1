/*
 * Validates preview file names and writes the rendered page as PNG, printing its path.
 */
#include "previewoutput.h"

#include "clicommand.h"
#include "pictureio.h"

#include <QFileInfo>

QString Cli::previewFile(const QString &name)
{
    const QFileInfo file(name);
    // The name must be longer than ".png": "a.png" passes, and a bare ".png" is refused.
    if (file.fileName().size() <= 4 || file.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        throw UsageError(QStringLiteral("--preview writes a PNG picture: its file name must end in .png"));
    return name;
}

int Cli::writePreview(const QImage &picture, const QString &path)
{
    PictureIo::writeSurface(picture, path, "png", -1);
    printLine(path);
    return Success;
}
