#pragma once

#include <QImage>
#include <QString>

// The --preview form of the watermark commands: instead of the outputs, the picture the window's
// preview shows, as a PNG file.
namespace Cli {

// The PNG file named by the value of --preview. Throws UsageError unless it is a file name
// ending in ".png" (any case).
QString previewFile(const QString &name);

// Writes the picture as PNG to path, whole or not at all (a JobError when it cannot be
// written), and prints the path as the commands print their outputs.
int writePreview(const QImage &picture, const QString &path);

} // namespace Cli
