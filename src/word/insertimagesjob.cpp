/*
 * Builds a new document from picture files, appending each through the document's PagesAndPictures
 * capability; progress is reported before the first picture and after each one.
 */
#include "insertimagesjob.h"

#include "pagesandpictures.h"

namespace Word {

void InsertImagesIntoWord(WordProcessor &processor, const QStringList &pictures, const JobProgress &progress,
                          const QString &saveAs)
{
    const std::unique_ptr<WordDocument> document = processor.create();
    PagesAndPictures &pages = document->require<PagesAndPictures>();
    const int total = static_cast<int>(pictures.size());
    if (progress)
        progress(0, total);
    int done = 0;
    for (const QString &picture : pictures) {
        pages.appendInlinePicture(picture);
        if (progress)
            progress(++done, total);
    }
    // An empty path skips saving, leaving the new document as the processor holds it.
    if (!saveAs.isEmpty())
        document->saveAs(saveAs);
}

} // namespace Word
