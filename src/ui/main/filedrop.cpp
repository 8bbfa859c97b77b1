/*
 * Routes the first dropped file to the edits of the shown page by its extension; a file whose
 * extension or page matches no case is ignored.
 */
#include "filedrop.h"

#include "fileinput.h"
#include "filehelpers.h"
#include "pdfpage.h"
#include "wordbatchpage.h"
#include "wordpicturespage.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

void DropFiles(const QStringList &paths, const QWidget *shownPage, WordPicturesPage &wordPictures,
               WordBatchPage &wordBatch, PdfPage &pdf)
{
    if (paths.isEmpty())
        return;
    const QString &path = paths.first();
    // The file's absolute folder with a trailing separator, which goes into scEdit6 for a .docx on
    // the pictures page or into scEdit10 for a .pdf on the PDF page.
    const QString folder = FileHelpers::withTrailingSeparator(QFileInfo(path).absolutePath());

    if (HasFileExtension(path, {QStringLiteral(".png")})) {
        // A picture is taken only while scRadioButton12 is checked, or on the PDF page while
        // scPageControl2 shows its second tab (index 1).
        if (shownPage == &wordPictures && wordPictures.scRadioButton12->isChecked())
            wordPictures.scEdit8->setText(path);
        else if (shownPage == &pdf && pdf.scPageControl2->currentIndex() == 1)
            pdf.scEdit12->setText(path);
    } else if (HasFileExtension(path, {QStringLiteral(".docx")})) {
        if (shownPage == &wordPictures) {
            wordPictures.scEdit5->setText(path);
            wordPictures.scEdit6->setText(folder);
        } else if (shownPage == &wordBatch) {
            wordBatch.scEdit1->setText(path);
        }
    } else if (HasFileExtension(path, {QStringLiteral(".pdf")})) {
        // Unlike the chooser, a drop leaves the page range as it is.
        if (shownPage == &pdf) {
            pdf.scEdit9->setText(path);
            pdf.scEdit10->setText(folder);
        }
    }
}
