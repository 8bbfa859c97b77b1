#include "pdffixtures.h"
#include "pdffolderjob.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace PdfFixtures;

namespace {

QByteArray sha256(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Holds an exclusive lock on a file, as an office program holding it open does.
class HeldOpen
{
public:
    explicit HeldOpen(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0)
            qFatal("cannot lock %s", qPrintable(path));
    }
    ~HeldOpen() { ::close(m_fd); }
    HeldOpen(const HeldOpen &) = delete;
    HeldOpen &operator=(const HeldOpen &) = delete;

private:
    int m_fd;
};

} // namespace

// The PDF page's folder mode without the window: which files a folder gives, every file stamped
// or named with its reason, sources untouched, outputs of the run never taken as inputs.
class TestPdfFolderJob : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_tender;       // the folder of a bid, as the tests below build it
    QString m_gbk;          // the shown name of the PDF whose name is not UTF-8
    QHash<QString, QByteArray> m_sources;

    static PdfWatermarkOptions options(const QString &out)
    {
        PdfWatermarkOptions options;
        options.text = QStringLiteral("仅用来XXXX项目投标使用");
        options.angle = 0;
        options.outputFolder = out;
        options.stampTime = QDateTime(QDate(2024, 11, 11), QTime(17, 35, 30));
        return options;
    }

    QString pdf(const QString &name, int pages = 2)
    {
        const QString path = m_tender + u'/' + name;
        writePdf(path, QList<Page>(pages));
        return path;
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }

private slots:
    // A bid folder: two good PDFs (one in capitals), a damaged one, one with an open password,
    // a signed one, one open in another program, a Word lock file, one whose name is GBK bytes,
    // something that is no PDF and a subfolder with a PDF.
    void initTestCase()
    {
        m_tender = m_dir.filePath(QStringLiteral("tender"));
        QDir().mkpath(m_tender + QStringLiteral("/annex"));
        pdf(QStringLiteral("commercial.pdf"));
        pdf(QStringLiteral("TECHNICAL.PDF"), 3);
        write(m_tender + QStringLiteral("/damaged.pdf"), "%PDF-1.4\nnot really\n");
        const QString password = pdf(QStringLiteral("password.pdf"));
        QVERIFY(runs(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
                                              QStringLiteral("256"), QStringLiteral("--"), password, QStringLiteral("--replace-input")}));
        markPdf(pdf(QStringLiteral("signed.pdf")), Mark::SignedField);
        pdf(QStringLiteral("price list.pdf"));
        write(m_tender + QStringLiteral("/~$report.pdf"), "owner"); // left behind by a word processor
        pdf(QStringLiteral("tmp.pdf"));
        const QByteArray gbk = QFile::encodeName(m_tender) + "/\xB1\xEA\xCA\xE9.pdf"; // 标书.pdf in GBK
        QCOMPARE(std::rename(QFile::encodeName(m_tender + QStringLiteral("/tmp.pdf")).constData(), gbk.constData()), 0);
        m_gbk = QFile::decodeName(gbk);
        write(m_tender + QStringLiteral("/notes.txt"), "no PDF");
        pdf(QStringLiteral("annex/inner.pdf"));
        for (const QString &name : QDir(m_tender).entryList(QDir::Files | QDir::Hidden))
            m_sources.insert(name, sha256(m_tender + u'/' + name));
    }

    // Qt cannot delete the file whose name is not UTF-8; the bytes can.
    void cleanupTestCase()
    {
        std::filesystem::remove_all(QFile::encodeName(m_dir.path()).toStdString());
    }

    void listingTakesTopLevelPdfsOnly()
    {
        QStringList names;
        const PdfFolderListing listing = ListPdfFiles(m_tender);
        for (const FolderFile &file : listing.pdfs)
            names.append(file.name);
        QCOMPARE(listing.earlierOutputs, QStringList());
        QCOMPARE(names, (QStringList{QStringLiteral("TECHNICAL.PDF"), QStringLiteral("commercial.pdf"), QStringLiteral("damaged.pdf"),
                                     QStringLiteral("password.pdf"), QStringLiteral("price list.pdf"),
                                     QStringLiteral("signed.pdf"), QFileInfo(m_gbk).fileName()}));
    }

    // Into the sources' own folder: every good file gets its output, every other file is named
    // with its reason, the sources are unchanged and no output of the run is stamped again.
    void everyFileIsStampedOrNamed()
    {
        const HeldOpen priceList(m_tender + QStringLiteral("/price list.pdf"));
        QList<QPair<int, int>> progress;
        const PdfFolderResult result = StampPdfFolder(m_tender, options(m_tender),
                                                      [&](int done, int total) { progress.append({done, total}); });

        QCOMPARE(result.outputs, (QStringList{m_tender + QStringLiteral("/TECHNICAL_20241111_173530.PDF"),
                                              m_tender + QStringLiteral("/commercial_20241111_173530.pdf")}));
        for (const QString &output : result.outputs)
            QVERIFY(QString::fromUtf8(run(QStringLiteral("pdftotext"), {output, QStringLiteral("-")})).contains(QStringLiteral("XXXX")));
        QHash<QString, JobError::Kind> kinds;
        QHash<QString, QString> messages;
        for (const JobFailure &failure : result.failures) {
            kinds.insert(QFileInfo(failure.path).fileName(), failure.error.kind());
            messages.insert(QFileInfo(failure.path).fileName(), failure.error.message());
        }
        QCOMPARE(kinds.size(), 5);
        QVERIFY2(messages.value(QStringLiteral("damaged.pdf")).contains(QLatin1String("damaged")),
                 qPrintable(messages.value(QStringLiteral("damaged.pdf"))));
        QVERIFY(messages.value(QStringLiteral("password.pdf")).contains(QLatin1String("password")));
        QCOMPARE(kinds.value(QStringLiteral("signed.pdf")), JobError::Kind::Signed);
        QCOMPARE(kinds.value(QStringLiteral("price list.pdf")), JobError::Kind::InUse);
        QCOMPARE(kinds.value(QFileInfo(m_gbk).fileName()), JobError::Kind::BadFileName);
        QVERIFY(messages.value(QFileInfo(m_gbk).fileName()).contains(QLatin1String("not valid UTF-8")));

        QCOMPARE(progress.size(), 8);
        QCOMPARE(progress.first(), qMakePair(0, 7));
        QCOMPARE(progress.last(), qMakePair(7, 7));
        for (auto source = m_sources.cbegin(); source != m_sources.cend(); ++source)
            QCOMPARE(sha256(m_tender + u'/' + source.key()), source.value());
        QCOMPARE(QDir(m_tender).entryList({QStringLiteral("*_20241111_173530*")}, QDir::Files).size(), 2);
        for (const QString &output : result.outputs)
            QVERIFY(QFile::remove(output));
    }

    // Stamped into itself again and again: each run takes only the sources, leaving out and
    // naming the outputs of the runs before; a run within the same second as the last numbers
    // its outputs instead of replacing them. A name that only looks like an output (no source
    // of that name beside it) is a source.
    void folderStampedIntoItselfAgain()
    {
        const QString folder = m_dir.filePath(QStringLiteral("again"));
        QDir().mkpath(folder);
        writePdf(folder + QStringLiteral("/commercial.pdf"), QList<Page>(2));
        writePdf(folder + QStringLiteral("/TECHNICAL.PDF"), QList<Page>(1));
        writePdf(folder + QStringLiteral("/offer_20240101_120000.pdf"), QList<Page>(1));
        const auto at = [&](const QString &name) -> QString { return folder + u'/' + name; };
        PdfWatermarkOptions first = options(folder);
        first.stampTime = QDateTime(QDate(2026, 12, 16), QTime(19, 48, 47));
        PdfWatermarkOptions second = options(folder);
        second.stampTime = QDateTime(QDate(2026, 12, 16), QTime(19, 49, 7));

        const PdfFolderResult one = StampPdfFolder(folder, first);
        QVERIFY(one.succeeded());
        QCOMPARE(one.earlierOutputs, QStringList());
        QCOMPARE(one.outputs, (QStringList{at(QStringLiteral("TECHNICAL_20261216_194847.PDF")), at(QStringLiteral("commercial_20261216_194847.pdf")),
                                           at(QStringLiteral("offer_20240101_120000_20261216_194847.pdf"))}));

        const PdfFolderResult two = StampPdfFolder(folder, second);
        QVERIFY(two.succeeded());
        QCOMPARE(two.earlierOutputs, one.outputs);
        QCOMPARE(two.outputs, (QStringList{at(QStringLiteral("TECHNICAL_20261216_194907.PDF")), at(QStringLiteral("commercial_20261216_194907.pdf")),
                                           at(QStringLiteral("offer_20240101_120000_20261216_194907.pdf"))}));

        QHash<QString, QByteArray> written;
        for (const QString &output : one.outputs + two.outputs)
            written.insert(output, sha256(output));
        const PdfFolderResult sameSecond = StampPdfFolder(folder, second);
        QVERIFY(sameSecond.succeeded());
        QCOMPARE(sameSecond.earlierOutputs.size(), 6);
        QCOMPARE(sameSecond.outputs, (QStringList{at(QStringLiteral("TECHNICAL_20261216_194907_2.PDF")), at(QStringLiteral("commercial_20261216_194907_2.pdf")),
                                                  at(QStringLiteral("offer_20240101_120000_20261216_194907_2.pdf"))}));
        for (auto output = written.cbegin(); output != written.cend(); ++output)
            QCOMPARE(sha256(output.key()), output.value());
        // Each output holds one set of rows per page: it was made from a source, not from an output.
        for (const QString &output : sameSecond.outputs) {
            const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), {output, QStringLiteral("-")}));
            const int pages = output.contains(QLatin1String("commercial")) ? 2 : 1;
            QCOMPARE(text.count(QStringLiteral("XXXX")), second.rows * pages);
        }
        QCOMPARE(ListPdfFiles(folder).earlierOutputs.size(), 9);
    }

    // With the user's agreement the signed file is stamped too; a separate output folder.
    void signedFilesWhenAllowed()
    {
        const QString out = m_dir.filePath(QStringLiteral("allowed"));
        QDir().mkpath(out);
        PdfWatermarkOptions allowed = options(out);
        allowed.allowSigned = true;
        const PdfFolderResult result = StampPdfFiles({{m_tender + QStringLiteral("/signed.pdf"), QStringLiteral("signed.pdf")}}, allowed);
        QVERIFY(result.succeeded());
        QCOMPARE(result.outputs, QStringList{out + QStringLiteral("/signed_20241111_173530.pdf")});
    }

    // Problems of the whole run end it before any file is written.
    void runsThatCannotStart()
    {
        QVERIFY_THROWS_EXCEPTION(JobError, StampPdfFolder(m_dir.filePath(QStringLiteral("nowhere")), options(m_tender)));
        QVERIFY_THROWS_EXCEPTION(JobError, StampPdfFolder(m_tender, options(m_dir.filePath(QStringLiteral("nowhere")))));
        PdfWatermarkOptions seal = options(m_tender);
        seal.mode = PdfWatermarkMode::Seal;
        seal.sealPath = m_tender + QStringLiteral("/notes.txt");
        try {
            StampPdfFolder(m_tender, seal);
            QFAIL("stamped with a seal that cannot be read");
        } catch (const JobError &error) {
            QCOMPARE(error.kind(), JobError::Kind::PictureUnreadable);
        }
        QCOMPARE(QDir(m_tender).entryList({QStringLiteral("*_20241111_173530*")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestPdfFolderJob)
#include "tst_pdffolderjob.moc"
