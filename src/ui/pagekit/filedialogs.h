#pragma once

#include <QString>
#include <QStringList>

#include <utility>

class IniFile;
class QWidget;

// The file and folder dialogs of the main window. The pages ask through this interface so that
// tests can answer in place of a person. An empty answer means the user cancelled.
//
// Filters are written as "description|*.EXT;*.EXT"; on case-sensitive file systems the patterns
// also match the lower-case extension, so "*.PDF" finds report.pdf as well.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // "OpenDialog1": one existing file, the file name box cleared.
    virtual QString openFile(QWidget *parent, const QString &filter) = 0;

    // "OpenPictureDialog1": existing pictures, the file name box cleared. Several files may be
    // picked while several-files mode is on; the mode stays as the last caller left it.
    virtual QStringList openPictures(QWidget *parent, const QString &filter) = 0;
    virtual void setPictureMultiSelect(bool several) = 0;
    virtual bool pictureMultiSelect() const = 0;

    // A folder, without a trailing separator.
    virtual QString pickFolder(QWidget *parent) = 0;

    // Where the next dialog opens: a chooser calls this right before asking, with the current
    // value of its field and a key naming the chooser (its field's object name). Only the next
    // dialog uses it.
    void startNextAt(const QString &current, const QString &chooserKey)
    {
        m_nextCurrent = current;
        m_nextKey = chooserKey;
    }

protected:
    // The place set by startNextAt, cleared for the dialog after.
    std::pair<QString, QString> takeNextPlace()
    {
        return {std::exchange(m_nextCurrent, {}), std::exchange(m_nextKey, {})};
    }

private:
    QString m_nextCurrent;
    QString m_nextKey;
};

// The real dialogs of the desktop. Each opens in the folder of its field's current value, else
// in the folder its chooser last used (section Folders of setup.ini, once a settings file is
// set), else in the home folder.
class QtFileDialogs final : public FileDialogs
{
public:
    // Where the choosers' folders are remembered; nothing is remembered until one is set. The
    // settings file must outlive the dialogs' use.
    void rememberFoldersIn(IniFile *settings) { m_settings = settings; }

    // The folder a chooser's dialog opens in, as described above.
    QString startFolder(const QString &current, const QString &chooserKey) const;
    // Remembers the folder of chosen (a file, or a folder itself) for the chooser.
    void remember(const QString &chooserKey, const QString &chosen);

    QString openFile(QWidget *parent, const QString &filter) override;
    QStringList openPictures(QWidget *parent, const QString &filter) override;
    void setPictureMultiSelect(bool several) override { m_pictureMultiSelect = several; }
    bool pictureMultiSelect() const override { return m_pictureMultiSelect; }
    QString pickFolder(QWidget *parent) override;

    // "所有PDF文档|*.PDF" becomes "所有PDF文档 (*.PDF *.pdf)".
    static QString qtFilter(const QString &filter);

private:
    // The start folder of the next dialog, and the key to remember its answer under.
    std::pair<QString, QString> nextDialog();

    bool m_pictureMultiSelect = false;
    IniFile *m_settings = nullptr;
};

// The dialogs every page uses unless a test sets others; one instance, so the picture dialog's
// several-files mode is shared by all its users as one dialog would be.
QtFileDialogs &defaultFileDialogs();
