#pragma once

#include <QString>
#include <QStringList>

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
};

// The real dialogs of the desktop.
class QtFileDialogs final : public FileDialogs
{
public:
    QString openFile(QWidget *parent, const QString &filter) override;
    QStringList openPictures(QWidget *parent, const QString &filter) override;
    void setPictureMultiSelect(bool several) override { m_pictureMultiSelect = several; }
    bool pictureMultiSelect() const override { return m_pictureMultiSelect; }
    QString pickFolder(QWidget *parent) override;

    // "所有PDF文档|*.PDF" becomes "所有PDF文档 (*.PDF *.pdf)".
    static QString qtFilter(const QString &filter);

private:
    bool m_pictureMultiSelect = false;
};

// The dialogs every page uses unless a test sets others; one instance, so the picture dialog's
// several-files mode is shared by all its users as one dialog would be.
FileDialogs &defaultFileDialogs();
