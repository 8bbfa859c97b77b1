#pragma once

#include <QString>

class QUrl;

// The notice shown when the desktop cannot open a result (no file manager or launcher): it names
// the file or folder, so the user can still find what the job wrote.
QString ShellOpenFailedText(const QUrl &url, bool chineseUi);
