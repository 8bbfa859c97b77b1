/*
 * Tests the path and file helpers that jobs rely on: timestamp strings for output names, adding a
 * trailing separator, picking the first unused output name, and deciding whether a document is in
 * use. The in-use checks set up real situations in a temporary folder and call
 * FileHelpers::IsFileInUse after each one: a held flock, an office lock file and an owner file
 * beside the document. Because each step leaves its state behind, the steps inside fileInUse must
 * run in the order written. The stale-lock rows show that the in-use check also deletes a lock
 * file left by one of the program's own ended office profiles.
 */
#include "filehelpers.h"
#include "officelocks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class TestFileHelpers : public QObject
{
    Q_OBJECT

private slots:
    void stamps()
    {
        const QDateTime when(QDate(2024, 11, 11), QTime(17, 35, 30));
        // The underscore form puts a separator between the date and the time, and the compact form
        // joins them into fourteen digits.
        QCOMPARE(FileHelpers::stampWithUnderscore(when), QStringLiteral("20241111_173530"));
        QCOMPARE(FileHelpers::stampCompact(when), QStringLiteral("20241111173530"));
        // A single-digit month, day, hour, minute or second is zero-padded, so the compact stamp
        // stays fourteen characters long.
        QCOMPARE(FileHelpers::stampCompact(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))), QStringLiteral("20250102030405"));
    }

    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "/a/b" << "/a/b/";
        QTest::newRow("one") << "/a/b/" << "/a/b/";
        // An empty folder stays empty instead of becoming a lone separator.
        QTest::newRow("empty") << "" << "";
    }

    void trailingSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(FileHelpers::withTrailingSeparator(folder), expected);
    }

    // An output of the same second, a folder or a numbered one already there are never replaced.
    void firstFreeName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{QStringLiteral("other.pdf")} << "a_20241111_173530.pdf" << "a_20241111_173530.pdf";
        // The suffix goes before the extension and starts at _2, because the unsuffixed name
        // counts as the first.
        QTest::newRow("same second") << QStringList{QStringLiteral("a_20241111_173530.pdf")} << "a_20241111_173530.pdf"
                                     << "a_20241111_173530_2.pdf";
        // Every numbered name already taken is skipped, so the next number is 3 here, and the
        // extension keeps the case it was given.
        QTest::newRow("third") << QStringList{QStringLiteral("a_20241111_173530.PDF"), QStringLiteral("a_20241111_173530_2.PDF")}
                               << "a_20241111_173530.PDF" << "a_20241111_173530_3.PDF";
        // A folder with the wanted name blocks it just as a file does.
        QTest::newRow("a folder of that name") << QStringList{QStringLiteral("a_20241111_173530.pdf/")} << "a_20241111_173530.pdf"
                                               << "a_20241111_173530_2.pdf";
        // A name without an extension gets the suffix at its end, and non-ASCII names are used as
        // they are.
        QTest::newRow("no extension") << QStringList{QStringLiteral("报价")} << "报价" << "报价_2";
        // Only the last dot starts the extension, so the dot in "v1.2" stays in the stem.
        QTest::newRow("dots in the name") << QStringList{QStringLiteral("v1.2 标书.pdf")} << "v1.2 标书.pdf" << "v1.2 标书_2.pdf";
    }

    void firstFreeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, wanted);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &name : existing) {
            // A trailing slash in the data marks a folder to create instead of an empty file.
            if (name.endsWith(u'/')) {
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
                continue;
            }
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The helper takes and returns full paths, so both sides are joined to the temporary
        // folder.
        QCOMPARE(FileHelpers::FirstFreeName(dir.filePath(wanted)), dir.filePath(expected));
    }

    void fileInUse()
    {
        QTemporaryDir dir;
        const QString doc = dir.filePath(QStringLiteral("标书.docx"));
        QFile file(doc);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();

        // A folder does not count as in use, but a missing file does.
        QVERIFY(!FileHelpers::IsFileInUse(dir.path()));
        QVERIFY(FileHelpers::IsFileInUse(dir.filePath(QStringLiteral("missing.pdf"))));
        QVERIFY(!FileHelpers::IsFileInUse(doc));

        // A file the user keeps read-only is free to be read.
        QVERIFY(QFile::setPermissions(doc, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Taking away write permission alone does not make the file count as in use.
        QVERIFY(!FileHelpers::IsFileInUse(doc));

        // Another program holding an exclusive lock.
        const int fd = ::open(QFile::encodeName(doc).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // An exclusive flock through a separate descriptor makes the document count as in use
        // until that descriptor is closed.
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        QVERIFY(FileHelpers::IsFileInUse(doc));
        ::close(fd);
        QVERIFY(!FileHelpers::IsFileInUse(doc));

        // LibreOffice's lock file beside the document.
        QFile lock(dir.filePath(QStringLiteral(".~lock.标书.docx#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        // An empty file named ".~lock.<name>#" beside the document is enough. It is removed
        // afterwards so that the next check sees only the owner file.
        QVERIFY(FileHelpers::IsFileInUse(doc));
        QVERIFY(lock.remove());

        // Word's owner file.
        QFile owner(dir.filePath(QStringLiteral("~$标书.docx")));
        QVERIFY(owner.open(QIODevice::WriteOnly));
        owner.close();
        // A "~$<name>" file in the same folder also marks the document as in use.
        QVERIFY(FileHelpers::IsFileInUse(doc));
    }

    void staleLockFiles_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("stale");
        // The current time makes the lock lines look freshly written. The rows then differ mainly
        // in the profile URL that ends each line.
        const QByteArray when = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toUtf8();
        // An office of ours whose profile no office runs with any more: a command's, or the
        // window's; the lock file is all that is left of it.
        QTest::newRow("a command's office that has ended")
            << ",Zhang San,zhang,pc," + when + ",file:///tmp/" + QByteArray(OfficeLocks::kTemporaryProfilePrefix) + "gone/user;\n"
            << true;
        QTest::newRow("the window's office, ended")
            << ",Zhang San,pc," + when + "," + QUrl::fromLocalFile(OfficeLocks::DefaultProfileFolder()).toEncoded() + "/user;\n"
            << true;
        // Any other office may still have the document open.
        QTest::newRow("the user's own office")
            << ",Zhang San,pc," + when + ",file:///home/zhang/.config/libreoffice/4/user;\n" << false;
        // An empty lock file names no profile, so it is treated as a live lock and kept.
        QTest::newRow("no profile named") << QByteArray() << false;
    }

    void staleLockFiles()
    {
        QFETCH(QByteArray, lock);
        QFETCH(bool, stale);
        QTemporaryDir dir;
        const QString doc = dir.filePath(QStringLiteral("标书.docx"));
        QFile file(doc);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        QFile lockFile(OfficeLocks::LibreOfficeLockPath(doc));
        // The lock path is the document's folder plus ".~lock." plus the file name plus "#".
        QCOMPARE(lockFile.fileName(), dir.filePath(QStringLiteral(".~lock.标书.docx#")));
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        lockFile.write(lock);
        lockFile.close();

        // Every job asks whether the document is in use; a stale lock file goes on the way.
        QCOMPARE(FileHelpers::IsFileInUse(doc), !stale);
        // A stale lock file is deleted as a side effect of the in-use check, and a live one is
        // left where it is.
        QCOMPARE(lockFile.exists(), !stale);
    }
};

QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
