#pragma once

#include <QStringList>

class MainWindow;

// Files the program was started with, or that a later start handed over: what "Open with" in a
// file manager passes. The first PDF or .docx among them is opened on its page as if chosen there;
// other files change nothing.
void OpenFiles(MainWindow &window, const QStringList &paths);

// Where a PDF opened from outside goes: the single-file mode of the PDF page, with the file chosen,
// and the flexible-stamping window showing it.
void OpenPdfFile(MainWindow &window, const QString &path);

// Where a .docx opened from outside goes: the Word batch page, with the file chosen.
void OpenWordFile(MainWindow &window, const QString &path);
