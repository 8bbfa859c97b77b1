/*
 * Tests IniFile, which reads and writes the program's setup.ini, against the raw bytes on disk.
 * Each test starts from a path with no file, because init removes it. It then writes bytes with
 * writeRaw or through IniFile, and either reads them back with a fresh IniFile or compares the
 * exact bytes with readRaw. The cases fix case-insensitive lookup of sections and keys, the order
 * of new sections and keys, untouched lines kept byte for byte even when they are not UTF-8, the
 * 2048-character read limit, where the default file lives, and the error raised when a write
 * fails.
 */
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // Shared by every test, since the temporary folder lives as long as the test object; only
    // setup.ini inside it is reset between tests.
    QTemporaryDir m_dir;
    QString m_path;

    // QVERIFY in a void helper records the failure and returns from this helper only.
    void writeRaw(const QByteArray &bytes)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readRaw() const
    {
        QFile file(m_path);
        // A missing or unreadable file gives empty bytes, and no expected content matches those.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("setup.ini"));
        // Every test starts with setup.ini missing, because m_dir outlives each single test.
        QFile::remove(m_path);
    }

    void missingFileReadsEmpty()
    {
        IniFile ini(m_path);
        QCOMPARE(ini.readString(QStringLiteral("language"), QStringLiteral("default"), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(ini.readInteger(QStringLiteral("language"), QStringLiteral("default"), 1), 1);
        QVERIFY(ini.readSection(QStringLiteral("img")).isEmpty());
        // Reading never creates the file.
        QVERIFY(!QFile::exists(m_path));
    }

    void namesIgnoreCase_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("upper case") << QByteArray("[LANGUAGE]\r\nDEFAULT=2\r\n") << 2;
        QTest::newRow("mixed case") << QByteArray("[Language]\nDefault=2\n") << 2;
        QTest::newRow("seven") << QByteArray("[Language]\r\nDefault=7\r\n") << 7;
        // A value that is not a number falls back to the default, 1. A leading minus sign is read
        // as part of the number.
        QTest::newRow("not a number") << QByteArray("[Language]\r\nDefault=abc\r\n") << 1;
        QTest::newRow("negative") << QByteArray("[Language]\r\nDefault=-1\r\n") << -1;
        // The key must be in the named section, and the same key in another section is ignored.
        QTest::newRow("key in other section") << QByteArray("[Other]\r\nDefault=2\r\n") << 1;
    }

    void namesIgnoreCase()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        writeRaw(content);
        QCOMPARE(IniFile(m_path).readInteger(QStringLiteral("language"), QStringLiteral("default"), 1), expected);
    }

    void pathKeysRoundTripInOrderOfFirstWrite()
    {
        IniFile ini(m_path);
        const QStringList keys = {QStringLiteral("D:\\seal\\a.PNG"), QStringLiteral("/home/张三/印章 1.png"),
                                  QStringLiteral("C:\\投标\\签名.jpg")};
        for (const QString &key : keys)
            ini.writeString(QStringLiteral("IMG"), key, QStringLiteral("#"));
        ini.writeString(QStringLiteral("Language"), QStringLiteral("Default"), QStringLiteral("2"));
        // Writing an existing key again, spelled differently, keeps its place and its spelling.
        ini.writeString(QStringLiteral("img"), keys.first().toLower(), QStringLiteral("#"));

        const QList<IniFile::Entry> entries = IniFile(m_path).readSection(QStringLiteral("img"));
        QCOMPARE(entries.size(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(entries.at(i).key, keys.at(i));
            QCOMPARE(entries.at(i).value, QStringLiteral("#"));
        }
        // Sections and keys come out in the order they were first written, and every line ends in
        // CRLF. Keys with backslashes, spaces or non-ASCII characters are written as plain UTF-8
        // without escaping.
        QCOMPARE(readRaw(), QStringLiteral("[IMG]\r\nD:\\seal\\a.PNG=#\r\n/home/张三/印章 1.png=#\r\nC:\\投标\\签名.jpg=#\r\n"
                                           "[Language]\r\nDefault=2\r\n").toUtf8());
    }

    void newKeyGoesToTheEndOfItsSection()
    {
        // The leading comment and the blank line between the sections must survive the rewrite.
        writeRaw("; kept comment\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
        IniFile ini(m_path);
        ini.writeString(QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3"));
        ini.writeString(QStringLiteral("B"), QStringLiteral("Y"), QStringLiteral("4"));
        // z goes right after x, before the blank line that ends [A]. Writing Y replaces y's value
        // but keeps the key's lower-case spelling.
        QCOMPARE(readRaw(), QByteArray("; kept comment\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=4\r\n"));
    }

    void untouchedLinesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // "D:\投标\章.png" in GBK, as a setup.ini copied from a Chinese Windows holds it.
        const QByteArray gbkKey = "D:\\\xcd\xb6\xb1\xea\\\xd5\xc2.png=#";
        QTest::newRow("GBK key, new key") << QByteArray("[IMG]\r\n" + gbkKey + "\r\n")
                                          << QByteArray("[IMG]\r\n" + gbkKey + "\r\n/new.png=#\r\n");
        QTest::newRow("GBK comment, changed key")
            << QByteArray("; \xd6\xd0\xce\xc4\r\n[Language]\r\nDefault=1\r\n")
            << QByteArray("; \xd6\xd0\xce\xc4\r\n[Language]\r\nDefault=2\r\n[IMG]\r\n/new.png=#\r\n");
        QTest::newRow("LF lines, no final line end") << QByteArray("[IMG]\n/a.png=#\n/b.png=#")
                                                     << QByteArray("[IMG]\n/a.png=#\n/b.png=#\r\n/new.png=#\r\n");
    }

    void untouchedLinesKeepTheirBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        writeRaw(before);
        IniFile ini(m_path);
        // Only the row whose file holds Default=1 changes that value as well, so one table covers
        // both cases.
        if (before.contains("Default=1"))
            ini.writeString(QStringLiteral("Language"), QStringLiteral("Default"), QStringLiteral("2"));
        ini.writeString(QStringLiteral("IMG"), QStringLiteral("/new.png"), QStringLiteral("#"));
        QCOMPARE(readRaw(), after);
    }

    void valueIsReadUpTo2048Characters()
    {
        IniFile ini(m_path);
        ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QString(3000, QLatin1Char('v')));
        // Reading stops at 2048 characters even though 3000 were written.
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("k")).size(), 2048);
    }

    void portableProgramKeepsItsSettingsBesideIt()
    {
        QTemporaryDir programFolder;
        // A temporary folder that is not the install folder gets setup.ini directly inside it.
        QCOMPARE(IniFile::defaultPath(programFolder.path()),
                 QDir(programFolder.path()).filePath(QStringLiteral("setup.ini")));
    }

    void installedProgramUsesTheUsersConfigFolder()
    {
        // Also when the tests run as root, who may write to the installed program's folder.
        const QString installed = QStringLiteral(MARVESSA_INSTALL_BINDIR);
        // MARVESSA_INSTALL_BINDIR comes from the build, and the test is skipped where that folder
        // does not exist.
        if (!QFileInfo(installed).isDir())
            QSKIP("the install folder for programs does not exist here");
        // Test mode points AppConfigLocation at a test location, so the expected path does not
        // depend on the real user configuration.
        QStandardPaths::setTestModeEnabled(true);
        const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QCOMPARE(IniFile::defaultPath(installed), QDir(config).filePath(QStringLiteral("setup.ini")));
        QStandardPaths::setTestModeEnabled(false);
    }

    void failedWriteNamesTheFile()
    {
        // A folder in the file's place cannot be written, whatever rights the tests run with.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.ini"));
        // Creating a subfolder under the path makes setup.ini itself a folder.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/sub")));
        IniFile ini(path);
        try {
            ini.writeString(QStringLiteral("Language"), QStringLiteral("Default"), QStringLiteral("2"));
            QFAIL("a write onto a folder must fail");
        } catch (const IniFile::WriteError &error) {
            // The message carries the full path, which shows which file could not be written.
            QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + path);
        }
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
