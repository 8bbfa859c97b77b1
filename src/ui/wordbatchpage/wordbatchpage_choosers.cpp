// The file and folder choosers of the Word batch page.

#include "wordbatchpage.h"

#include "filedialogs.h"
#include "fileinput.h"
#include "mainwindowservices.h"

#include <QLineEdit>

void WordBatchPage::dropFile(const QString &path)
{
    if (HasFileExtension(path, {QStringLiteral(".docx")}))
        scEdit1->setText(path);
}

void WordBatchPage::scGPGlyphButton1Click()
{
    m_dialogs->startNextAt(scEdit1->text(), scEdit1->objectName());
    const QString file = m_dialogs->openFile(
        this, m_services.IsChineseUi() ? QStringLiteral("所有Word文档|*.DOCX") : QStringLiteral("All Word documents|*.DOCX"));
    if (!file.isEmpty())
        scEdit1->setText(file);
}

void WordBatchPage::scGPGlyphButton16Click()
{
    m_dialogs->startNextAt(scEdit2->text(), scEdit2->objectName());
    const QStringList files = m_dialogs->openPictures(
        this, m_services.IsChineseUi() ? QStringLiteral("所有图片文件|*.JPG;*.BMP;*.PNG")
                                       : QStringLiteral("All image files|*.JPG;*.BMP;*.PNG"));
    if (!files.isEmpty())
        scEdit2->setText(files.first());
}

void WordBatchPage::scGPGlyphButton2Click()
{
    m_dialogs->startNextAt(scEdit4->text(), scEdit4->objectName());
    const QString folder = m_dialogs->pickFolder(this);
    if (!folder.isEmpty())
        scEdit4->setText(folder);
}
