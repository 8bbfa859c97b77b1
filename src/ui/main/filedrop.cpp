#include "filedrop.h"

#include "pdfpage.h"
#include "wordbatchpage.h"
#include "wordpicturespage.h"

void DropFiles(const QStringList &paths, const QWidget *shownPage, WordPicturesPage &wordPictures,
               WordBatchPage &wordBatch, PdfPage &pdf)
{
    Q_UNUSED(paths) Q_UNUSED(shownPage) Q_UNUSED(wordPictures) Q_UNUSED(wordBatch) Q_UNUSED(pdf)
}
