#pragma once

#include "connectwordprocessor.h"
#include "worddocument.h"
#include "wordprocessor.h"

#include <QString>

// The document as the visible office with the given profile has it open, saved to copyPath:
// what the user sees there after a job that leaves the document changed and unsaved.
inline QString openDocumentCopy(const QString &profileFolder, const QString &document, const QString &copyPath)
{
    Word::ConnectOptions options;
    options.visible = true;
    options.profileFolder = profileFolder;
    const auto shown = Word::ConnectWordProcessor(options);
    shown->open(document)->saveAs(copyPath);
    return copyPath;
}
