#include "openwith.h"

#include "mainwindow.h"
#include "pagekit/fileinput.h"
#include "pdfpage/pdfpage.h"
#include "stamping/flexiblestamping.h"
#include "stamping/stampingwindow.h"
#include "widgets/toolpager.h"
#include "wordbatchpage/wordbatchpage.h"

#include <QLineEdit>
#include <QRadioButton>

void OpenFiles(MainWindow &window, const QStringList &paths)
{
    for (const QString &path : paths) {
        if (HasFileExtension(path, {QStringLiteral(".pdf")})) {
            OpenPdfFile(window, path);
            return;
        }
        if (HasFileExtension(path, {QStringLiteral(".docx")})) {
            OpenWordFile(window, path);
            return;
        }
    }
}

void OpenPdfFile(MainWindow &window, const QString &path)
{
    PdfPage &page = *window.pdfPage();
    page.singlePdfButton->setChecked(true);
    page.choosePdf(path);
    window.toolPager()->setActivePage(&page);
    // A file opened from outside is most often a bid to stamp by hand; a window already open
    // (the file came with a second start) shows the new PDF instead of stacking another.
    if (StampingWindow *open = OpenedFlexibleStamping(&window))
        open->openPdf(path);
    else
        OpenFlexibleStamping(window, &window, path);
}

void OpenWordFile(MainWindow &window, const QString &path)
{
    WordBatchPage &page = *window.wordBatchPage();
    page.documentPathEdit->setText(path);
    window.toolPager()->setActivePage(&page);
}
