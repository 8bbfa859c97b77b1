// The file and folder choosers of the Word pictures page.

#include "wordpicturespage.h"

#include "filehelpers.h"
#include "jobs/mainwindowservices.h"
#include "pagekit/filedialogs.h"
#include "pagekit/fileinput.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// The folder mode writes its results into a "Temp" folder inside the chosen folder.
QString tempFolderIn(const QString &folder)
{
    // A separator is ensured after the chosen folder so "Temp" joins as a child folder, and again
    // after "Temp" so the result ends in a separator like the other output paths.
    return FileHelpers::withTrailingSeparator(FileHelpers::withTrailingSeparator(folder) + QStringLiteral("Temp"));
}
} // namespace

// A PNG fills the seal path only while seal type is checked. In text mode it falls through to the
// .docx test, fails it, and the drop changes nothing. A .docx fills the source path and its own
// folder as output, even in folder mode.
void WordPicturesPage::dropFile(const QString &path)
{
    if (HasFileExtension(path, {QStringLiteral(".png")}) && sealTypeButton->isChecked()) {
        sealPathEdit->setText(path);
    } else if (HasFileExtension(path, {QStringLiteral(".docx")})) {
        sourcePathEdit->setText(path);
        outputFolderEdit->setText(FileHelpers::withTrailingSeparator(QFileInfo(path).absolutePath()));
    }
}

void WordPicturesPage::pickSource()
{
    // The dialog opens at the current path, keyed by the edit's object name. In Word mode the
    // output defaults to the document's folder; in folder mode it defaults to a Temp folder inside
    // the chosen folder. Cancelling returns an empty result and leaves both edits unchanged.
    m_dialogs->startNextAt(sourcePathEdit->text(), sourcePathEdit->objectName());
    if (wordModeButton->isChecked()) {
        const QString file = m_dialogs->openFile(this, m_services.IsChineseUi() ? QStringLiteral("所有Word文档|*.DOCX")
                                                                                : QStringLiteral("All Word documents|*.DOCX"));
        if (file.isEmpty())
            return;
        sourcePathEdit->setText(file);
        outputFolderEdit->setText(FileHelpers::withTrailingSeparator(QFileInfo(file).absolutePath()));
    } else {
        const QString folder = m_dialogs->pickFolder(this);
        if (folder.isEmpty())
            return;
        sourcePathEdit->setText(folder);
        outputFolderEdit->setText(tempFolderIn(folder));
    }
}

// In either mode, the chosen output folder gets a Temp folder appended.
void WordPicturesPage::pickOutputFolder()
{
    m_dialogs->startNextAt(outputFolderEdit->text(), outputFolderEdit->objectName());
    const QString folder = m_dialogs->pickFolder(this);
    if (!folder.isEmpty())
        outputFolderEdit->setText(tempFolderIn(folder));
}

void WordPicturesPage::pickSeal()
{
    m_dialogs->startNextAt(sealPathEdit->text(), sealPathEdit->objectName());
    const QStringList files = m_dialogs->openPictures(
        this, m_services.IsChineseUi() ? QStringLiteral("PNG图片文件|*.PNG") : QStringLiteral("PNG image files|*.PNG"));
    // Only the first picture is used if the dialog returns several.
    if (!files.isEmpty())
        sealPathEdit->setText(files.first());
}
