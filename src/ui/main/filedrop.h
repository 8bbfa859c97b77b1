#pragma once

#include <QStringList>

class QWidget;
class WordPicturesPage;
class WordBatchPage;
class PdfPage;

// Files dropped on the main window: the first file only, routed by its extension to the edits of
// the page that is shown. Anything else changes nothing and shows nothing.
void DropFiles(const QStringList &paths, const QWidget *shownPage, WordPicturesPage &wordPictures,
               WordBatchPage &wordBatch, PdfPage &pdf);
