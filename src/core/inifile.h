#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

// A settings file with the semantics of Windows profile files, which Marvessa's settings rely on:
// section and key names compare without regard to case, keys may be whole paths (backslashes,
// colons, CJK), sections and keys keep the order of their first write, and every write goes
// straight to disk. QSettings cannot stand in: it treats '/' and '\' in keys as groups.
//
// The file is read again for every call, so two windows (or two processes) see each other's
// writes, as profile files do. A missing or unreadable file reads as empty.
class IniFile
{
public:
    struct Entry
    {
        QString key;
        QString value;
    };

    // Thrown when a write cannot reach the disk; what() is "Unable to write to <full path>".
    class WriteError : public std::runtime_error
    {
    public:
        explicit WriteError(const QString &path);
        QString message() const { return QString::fromUtf8(what()); }
    };

    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    // The value of key in section, at most 2048 characters, or fallback when either is missing.
    QString readString(const QString &section, const QString &key, const QString &fallback = {}) const;

    // The value read as a decimal integer; fallback when missing or not a number.
    int readInteger(const QString &section, const QString &key, int fallback) const;

    // Sets key to value. A new key goes to the end of its section (a new section to the end of
    // the file); an existing key keeps its place and the spelling of its name. Throws WriteError.
    void writeString(const QString &section, const QString &key, const QString &value);

    // All key/value lines of the section, in file order.
    QList<Entry> readSection(const QString &section) const;

    // The settings file of this installation: setup.ini beside the executable when that folder is
    // writable (portable use), else in the per-user configuration folder. An installed program
    // (in the folder the build installs programs to) always uses the per-user folder: that folder
    // is shared by every user, and writable by root alone.
    static QString defaultPath();
    static QString defaultPath(const QString &programFolder);

private:
    QString m_path;
};
