#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr int kMaxValueLength = 2048;

struct Line
{
    QByteArray bytes;    // the line as it stands in the file, with its line end; empty once changed
    QString text;        // the line as text
    QString section;     // set on section header lines
    QString key;         // set on key lines
    bool isSection = false;
    bool isKey = false;
};

// Each line keeps its bytes, so a write changes only the lines it means to: a file copied from
// another system may hold text in another encoding (GBK paths from a Chinese Windows), which
// would not survive decoding and encoding again.
QList<Line> parse(const QByteArray &bytes)
{
    QList<Line> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
        Line line;
        line.bytes = bytes.mid(start, next - start);
        start = next;
        QByteArray content = line.bytes;
        if (content.endsWith('\n'))
            content.chop(1);
        if (content.endsWith('\r'))
            content.chop(1);
        const QString s = QString::fromUtf8(content);
        line.text = s;
        const QString trimmed = s.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
            line.isSection = true;
            line.section = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (const qsizetype eq = s.indexOf(QLatin1Char('=')); eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.isKey = true;
            line.key = s.left(eq).trimmed();
        }
        lines.append(line);
    }
    return lines;
}

QList<Line> load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString valueOf(const Line &line)
{
    const qsizetype eq = line.text.indexOf(QLatin1Char('='));
    return line.text.mid(eq + 1).trimmed().left(kMaxValueLength);
}

// Index of the first line of the section's body and one past its last line, or -1 when absent.
std::pair<qsizetype, qsizetype> findSection(const QList<Line> &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isSection && sameName(lines.at(i).section, section)) {
            qsizetype end = i + 1;
            while (end < lines.size() && !lines.at(end).isSection)
                ++end;
            return {i + 1, end};
        }
    }
    return {-1, -1};
}

} // namespace

IniFile::WriteError::WriteError(const QString &path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)).toStdString())
{
}

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::readString(const QString &section, const QString &key, const QString &fallback) const
{
    const QList<Line> lines = load(m_path);
    const auto [begin, end] = findSection(lines, section);
    for (qsizetype i = begin; i >= 0 && i < end; ++i) {
        if (lines.at(i).isKey && sameName(lines.at(i).key, key))
            return valueOf(lines.at(i));
    }
    return fallback;
}

int IniFile::readInteger(const QString &section, const QString &key, int fallback) const
{
    bool ok = false;
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : fallback;
}

QList<IniFile::Entry> IniFile::readSection(const QString &section) const
{
    QList<Entry> entries;
    const QList<Line> lines = load(m_path);
    const auto [begin, end] = findSection(lines, section);
    for (qsizetype i = begin; i >= 0 && i < end; ++i) {
        if (lines.at(i).isKey)
            entries.append({lines.at(i).key, valueOf(lines.at(i))});
    }
    return entries;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QList<Line> lines = load(m_path);
    Line keyLine;
    keyLine.isKey = true;
    keyLine.key = key;
    keyLine.text = key + QLatin1Char('=') + value;

    auto [begin, end] = findSection(lines, section);
    if (begin < 0) {
        Line header;
        header.isSection = true;
        header.section = section;
        header.text = QLatin1Char('[') + section + QLatin1Char(']');
        lines.append(header);
        lines.append(keyLine);
    } else {
        bool replaced = false;
        for (qsizetype i = begin; i < end; ++i) {
            if (lines.at(i).isKey && sameName(lines.at(i).key, key)) {
                lines[i].text = lines.at(i).key + QLatin1Char('=') + value;
                lines[i].bytes.clear();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // After the section's last key, before any blank lines that separate it from the next.
            qsizetype at = end;
            while (at > begin && lines.at(at - 1).text.trimmed().isEmpty())
                --at;
            lines.insert(at, keyLine);
        }
    }

    QByteArray bytes;
    for (const Line &line : std::as_const(lines)) {
        if (line.bytes.isEmpty()) {
            bytes += line.text.toUtf8() + "\r\n";
        } else {
            bytes += line.bytes;
            if (!line.bytes.endsWith('\n'))
                bytes += "\r\n"; // the file's last line, now followed by others
        }
    }

    QSaveFile file(m_path);
    // Profile files may live in a folder where a sibling temporary file cannot be made.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw WriteError(QFileInfo(m_path).absoluteFilePath());
}

QString IniFile::defaultPath()
{
    return defaultPath(QCoreApplication::applicationDirPath());
}

QString IniFile::defaultPath(const QString &programFolder)
{
    const QFileInfo folder(programFolder);
    const QString installed = QFileInfo(QStringLiteral(MARVESSA_INSTALL_BINDIR)).canonicalFilePath();
    const bool isInstalled = !installed.isEmpty() && folder.canonicalFilePath() == installed;
    if (!isInstalled && folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(QStringLiteral("setup.ini"));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    return QDir(config).filePath(QStringLiteral("setup.ini"));
}
