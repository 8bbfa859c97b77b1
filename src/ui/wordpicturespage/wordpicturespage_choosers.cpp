// The file and folder choosers of the Word pictures page.

#include "wordpicturespage.h"

#include "filedialogs.h"
#include "fileinput.h"
#include "filehelpers.h"
#include "mainwindowservices.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// The folder mode writes its results into a "Temp" folder inside the chosen folder.
QString tempFolderIn(const QString &folder)
{
    return FileHelpers::withTrailingSeparator(FileHelpers::withTrailingSeparator(folder) + QStringLiteral("Temp"));
}
} // namespace

void WordPicturesPage::dropFile(const QString &path)
{
    if (HasFileExtension(path, {QStringLiteral(".png")}) && scRadioButton12->isChecked()) {
        scEdit8->setText(path);
    } else if (HasFileExtension(path, {QStringLiteral(".docx")})) {
        scEdit5->setText(path);
        scEdit6->setText(FileHelpers::withTrailingSeparator(QFileInfo(path).absolutePath()));
    }
}

void WordPicturesPage::scGPGlyphButton11Click()
{
    m_dialogs->startNextAt(scEdit5->text(), scEdit5->objectName());
    if (scRadioButton7->isChecked()) {
        const QString file = m_dialogs->openFile(this, m_services.IsChineseUi() ? QStringLiteral("所有Word文档|*.DOCX")
                                                                                : QStringLiteral("All Word documents|*.DOCX"));
        if (file.isEmpty())
            return;
        scEdit5->setText(file);
        scEdit6->setText(FileHelpers::withTrailingSeparator(QFileInfo(file).absolutePath()));
    } else {
        const QString folder = m_dialogs->pickFolder(this);
        if (folder.isEmpty())
            return;
        scEdit5->setText(folder);
        scEdit6->setText(tempFolderIn(folder));
    }
}

void WordPicturesPage::scGPGlyphButton10Click()
{
    m_dialogs->startNextAt(scEdit6->text(), scEdit6->objectName());
    const QString folder = m_dialogs->pickFolder(this);
    if (!folder.isEmpty())
        scEdit6->setText(tempFolderIn(folder));
}

void WordPicturesPage::scGPGlyphButton14Click()
{
    m_dialogs->startNextAt(scEdit8->text(), scEdit8->objectName());
    const QStringList files = m_dialogs->openPictures(
        this, m_services.IsChineseUi() ? QStringLiteral("PNG图片文件|*.PNG") : QStringLiteral("PNG image files|*.PNG"));
    if (!files.isEmpty())
        scEdit8->setText(files.first());
}
