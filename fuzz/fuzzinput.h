#pragma once

#include <QColor>
#include <QString>

#include <cstddef>
#include <cstdint>

// The readers under test take files, as the program gives them: each input is written to a file
// of this name in a private folder that lives as long as the process.
QString WriteFuzzInput(const uint8_t *data, size_t size, const QString &fileName);

// A folder of the process's own for the outputs of a target; emptied by the caller.
QString FuzzWorkFolder();

// A square PNG of one colour in the work folder, for the pictures a target needs besides its input.
QString WriteFuzzPicture(const QString &fileName, int side, const QColor &color);
