#include "clirun.h"
#include "insertimagesjob.h"
#include "pdffixtures.h"
#include "pdftoimagesjob.h"
#include "wordfixtures.h"
#include "connectwordprocessor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

// The Word step of PDF to pictures against a real headless LibreOffice: the pictures of a real
// PDF put into a new document, saved and read back from the package.

namespace {

constexpr qint64 kEmuPerTwip = 635;

// One inline picture of a .docx: its shown size and the picture stored for it. Attributes are
// read by their qualified names, as the office writes them.
struct InlinePicture
{
    qint64 width = 0, height = 0; // EMU
    QImage image;
};

struct TextArea
{
    qint64 width = 0, height = 0; // EMU
};

QString attribute(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

QMap<QString, QString> relationshipTargets(const QString &docx)
{
    QMap<QString, QString> targets;
    QXmlStreamReader xml(WordFixtures::zipEntry(docx, QStringLiteral("word/_rels/document.xml.rels")));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship"))
            targets.insert(attribute(xml, "Id"), attribute(xml, "Target"));
    }
    return targets;
}

// The inline pictures in document order, and the text area of the (one) section.
QList<InlinePicture> inlinePictures(const QString &docx, TextArea &area)
{
    const QMap<QString, QString> targets = relationshipTargets(docx);
    QList<InlinePicture> pictures;
    QXmlStreamReader xml(WordFixtures::zipEntry(docx, QStringLiteral("word/document.xml")));
    qint64 pageWidth = 0, pageHeight = 0, left = 0, right = 0, top = 0, bottom = 0;
    bool inInline = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("inline"))
            inInline = false;
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("inline")) {
            inInline = true;
            pictures.append(InlinePicture());
        } else if (inInline && name == QLatin1String("extent")) {
            pictures.last().width = attribute(xml, "cx").toLongLong();
            pictures.last().height = attribute(xml, "cy").toLongLong();
        } else if (inInline && name == QLatin1String("blip")) {
            const QString target = targets.value(attribute(xml, "r:embed"));
            pictures.last().image = QImage::fromData(WordFixtures::zipEntry(docx, QStringLiteral("word/") + target));
        } else if (name == QLatin1String("pgSz")) {
            pageWidth = attribute(xml, "w:w").toLongLong();
            pageHeight = attribute(xml, "w:h").toLongLong();
        } else if (name == QLatin1String("pgMar")) {
            left = attribute(xml, "w:left").toLongLong();
            right = attribute(xml, "w:right").toLongLong();
            top = attribute(xml, "w:top").toLongLong();
            bottom = attribute(xml, "w:bottom").toLongLong();
        }
    }
    area = {(pageWidth - left - right) * kEmuPerTwip, (pageHeight - top - bottom) * kEmuPerTwip};
    return pictures;
}

// Pages of three shapes, so that each picture tells which page it is.
QList<PdfFixtures::Page> threeShapes()
{
    PdfFixtures::Page portrait; // A4
    PdfFixtures::Page landscape;
    landscape.rotate = 90;
    PdfFixtures::Page small;
    small.mediaBox = QRectF(0, 0, 144, 72);
    return {portrait, landscape, small};
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestPdfToImagesWord : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImageReader::setAllocationLimit(0);
    }

    // A 600-dpi conversion put into a new document: the pictures in page order, each kept whole
    // (the stored picture is the page's) and shown inside the text area with its aspect ratio.
    void picturesFitTheTextAreaInPageOrder()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("shapes.pdf"));
        PdfFixtures::writePdf(pdf, threeShapes());
        PdfToImagesOptions options;
        options.pdfPath = pdf;
        options.lastPage = 3;
        const PdfToImagesResult result = ConvertPdfToImages(options);
        QCOMPARE(result.pictures.size(), 3);

        QTemporaryDir profile;
        Word::ConnectOptions connect;
        connect.profileFolder = profile.path();
        const std::unique_ptr<Word::WordProcessor> office = Word::ConnectWordProcessor(connect);
        const QString docx = m_dir.filePath(QStringLiteral("shapes.docx"));
        Word::InsertImagesIntoWord(*office, result.pictures, {}, docx);

        TextArea area;
        const QList<InlinePicture> pictures = inlinePictures(docx, area);
        QVERIFY(area.width > 0 && area.height > 0);
        const QList<QSize> pageSizes = {QSize(4961, 7016), QSize(7016, 4961), QSize(1200, 600)};
        QCOMPARE(pictures.size(), pageSizes.size());
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            const InlinePicture &picture = pictures.at(i);
            QCOMPARE(picture.image.size(), pageSizes.at(i));
            QVERIFY2(picture.width <= area.width && picture.height <= area.height,
                     qPrintable(QStringLiteral("picture %1: %2 × %3 EMU in %4 × %5").arg(i + 1).arg(picture.width)
                                    .arg(picture.height).arg(area.width).arg(area.height)));
            const double shown = double(picture.width) / picture.height;
            const double own = double(pageSizes.at(i).width()) / pageSizes.at(i).height();
            QVERIFY2(qAbs(shown / own - 1) < 0.01, qPrintable(QString::number(shown)));
        }
        // The small page is shown at its own size (2 × 1 inches), not blown up to the margins.
        QCOMPARE(qRound(pictures.at(2).width / 9144.0), 200);
        QCOMPARE(qRound(pictures.at(2).height / 9144.0), 100);
    }

    // The command line's Word step: the document saved whole, its pictures rendered in a private
    // temporary folder that is gone afterwards. A picture folder of the same name beside the PDF
    // (an earlier run, the user's own files) is left exactly as it was.
    void commandLineLeavesThePdfsFolderAlone()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("cli.pdf"));
        PdfFixtures::writePdf(pdf, threeShapes());
        const QString userFolder = PictureFolder(pdf, 1);
        QDir().mkpath(userFolder + QStringLiteral("/底稿"));
        const QHash<QString, QByteArray> userFiles = {
            {QStringLiteral("报价底稿.txt"), QByteArrayLiteral("报价 1,000,000")},
            {QStringLiteral("底稿/说明.txt"), QByteArrayLiteral("notes")},
            {QStringLiteral("cli_2.jpg"), QByteArrayLiteral("an earlier picture")},
        };
        for (auto file = userFiles.cbegin(); file != userFiles.cend(); ++file)
            writeFile(userFolder + u'/' + file.key(), file.value());
        const QString temporary = m_dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(temporary);
        QProcessEnvironment environment = CliRun::withoutDisplay();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        // Without a runtime folder Qt makes one of its own inside TMPDIR; give it one elsewhere,
        // so what is left in TMPDIR is only what the job left there.
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        const QString docx = m_dir.filePath(QStringLiteral("out/pages.docx"));
        QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
        const QStringList besidePdf = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const CliRun::Result run = CliRun::run({QStringLiteral("pdf-to-images"), QStringLiteral("--quality"), QStringLiteral("1"),
                                                QStringLiteral("--first"), QStringLiteral("2"), QStringLiteral("--word"), docx, pdf},
                                               environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, docx + u'\n');
        TextArea area;
        const QList<InlinePicture> pictures = inlinePictures(docx, area);
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures.at(0).image.size(), QSize(1754, 1240));
        QCOMPARE(pictures.at(1).image.size(), QSize(300, 150));
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("pages.docx")});

        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), besidePdf);
        QStringList left;
        QDirIterator files(userFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            left.append(QDir(userFolder).relativeFilePath(files.next()));
        left.sort();
        QStringList expected = userFiles.keys();
        expected.sort();
        QCOMPARE(left, expected);
        for (auto file = userFiles.cbegin(); file != userFiles.cend(); ++file)
            QCOMPARE(WordFixtures::fileBytes(userFolder + u'/' + file.key()), file.value());
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // One picture deleted is counted in the singular.
    void onePictureDeleted()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("one.pdf"));
        PdfFixtures::writePdf(pdf, {PdfFixtures::Page()});
        const QString docx = m_dir.filePath(QStringLiteral("one.docx"));
        QCOMPARE(CliRun::run({QStringLiteral("pdf-to-images"), QStringLiteral("--quality"), QStringLiteral("0"),
                              QStringLiteral("--word"), docx, pdf}).exitCode, 0);
        const CliRun::Result run = CliRun::run({QStringLiteral("word-delete-pictures"), docx, QStringLiteral("--out"),
                                                m_dir.filePath(QStringLiteral("none.docx"))});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("1 picture deleted (0 floating shapes, 1 inline picture)\n"));
    }
};

QTEST_MAIN(TestPdfToImagesWord)
#include "tst_pdftoimagesword.moc"
