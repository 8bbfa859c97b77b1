// The file and folder choosers of the Word batch page.

#include "wordbatchpage.h"

#include "jobs/mainwindowservices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/fileinput.h"

#include <QLineEdit>

void WordBatchPage::dropFile(const QString &path)
{
    // Only a .docx path replaces the document; any other dropped file leaves documentPathEdit as
    // it was.
    if (HasFileExtension(path, {QStringLiteral(".docx")}))
        documentPathEdit->setText(path);
}

void WordBatchPage::chooseDocument()
{
    // Each chooser gives the dialogs its edit's current text and object name before opening, then
    // writes back only a non-empty answer, so a cancelled dialog leaves the old path in place.
    m_dialogs->startNextAt(documentPathEdit->text(), documentPathEdit->objectName());
    const QString file = m_dialogs->openFile(
        this, m_services.IsChineseUi() ? QStringLiteral("所有Word文档|*.DOCX") : QStringLiteral("All Word documents|*.DOCX"));
    if (!file.isEmpty())
        documentPathEdit->setText(file);
}

void WordBatchPage::choosePicture()
{
    m_dialogs->startNextAt(picturePathEdit->text(), picturePathEdit->objectName());
    const QStringList files = m_dialogs->openPictures(
        this, m_services.IsChineseUi() ? QStringLiteral("所有图片文件|*.JPG;*.BMP;*.PNG")
                                       : QStringLiteral("All image files|*.JPG;*.BMP;*.PNG"));
    // Several pictures may be chosen, but only the first one fills picturePathEdit.
    if (!files.isEmpty())
        picturePathEdit->setText(files.first());
}

void WordBatchPage::chooseReplaceFolder()
{
    m_dialogs->startNextAt(replaceFolderEdit->text(), replaceFolderEdit->objectName());
    // The folder chosen here is what startReplace later checks for emptiness.
    const QString folder = m_dialogs->pickFolder(this);
    if (!folder.isEmpty())
        replaceFolderEdit->setText(folder);
}
