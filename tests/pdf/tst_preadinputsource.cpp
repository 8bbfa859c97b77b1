#include "pdffixtures.h"
#include "preadinputsource.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// qpdf reading large sources through PreadInputSource sees exactly what it sees reading the same
// bytes from memory: every object, every stream's raw data, the trailer and the warnings of a
// repair, on files whose objects straddle the cache's 64 KB blocks.
class TestPreadInputSource : public QObject
{
    Q_OBJECT

private slots:
    void readsAsFromMemory_data();
    void readsAsFromMemory();

private:
    QTemporaryDir m_dir;
};

namespace {

// Three pages, each with a picture of noise that does not compress: about 600 KB.
QString writeScans(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter(&writer);
    QRandomGenerator random(7);
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            writer.newPage();
        QImage scan(300, 220, QImage::Format_RGB32);
        for (int y = 0; y < scan.height(); ++y) {
            for (int x = 0; x < scan.width(); ++x)
                scan.setPixel(x, y, random.generate());
        }
        painter.drawImage(QRectF(20, 20, 400, 300), scan);
        painter.drawText(QPointF(40, 400), QStringLiteral("Page %1").arg(page + 1));
    }
    return path;
}

// Every object of the file as qpdf reads it, with the raw data of streams, the trailer and the
// warnings, in one text.
QByteArray everything(QPDF &pdf, qsizetype *warnings)
{
    QByteArray text = QByteArray::fromStdString(pdf.getTrailer().unparseResolved()) + '\n';
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
        text += QByteArray::fromStdString(object.unparse() + " = " + object.unparseResolved()) + '\n';
        if (object.isStream()) {
            text += QByteArray::fromStdString(object.getDict().unparse()) + '\n';
            const std::shared_ptr<Buffer> data = object.getRawStreamData();
            text += QByteArray(reinterpret_cast<const char *>(data->getBuffer()), static_cast<qsizetype>(data->getSize())).toHex() + '\n';
        }
    }
    const std::vector<QPDFExc> found = pdf.getWarnings();
    *warnings = static_cast<qsizetype>(found.size());
    for (const QPDFExc &warning : found)
        text += QByteArray::fromStdString(warning.getMessageDetail()) + '\n';
    return text;
}

} // namespace

void TestPreadInputSource::readsAsFromMemory_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("classic cross-reference table") << QStringLiteral("classic");
    QTest::newRow("object and cross-reference streams") << QStringLiteral("streams");
    QTest::newRow("startxref off, repaired by scanning") << QStringLiteral("damaged");
    QTest::newRow("line ends CR only") << QStringLiteral("cr");
}

void TestPreadInputSource::readsAsFromMemory()
{
    QFETCH(QString, form);
    QVERIFY(m_dir.isValid());
    QString path = writeScans(m_dir.filePath(form + QStringLiteral(".pdf")));
    if (form == QLatin1String("streams") || form == QLatin1String("cr")) {
        const QString rewritten = m_dir.filePath(form + QStringLiteral("-rewritten.pdf"));
        QStringList arguments{QStringLiteral("--object-streams=generate"), path, rewritten};
        if (form == QLatin1String("cr"))
            arguments = {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), path, rewritten};
        QVERIFY(PdfFixtures::runs(QStringLiteral("qpdf"), arguments));
        path = rewritten;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 3 * 64 * 1024);
    if (form == QLatin1String("damaged")) {
        const qsizetype at = bytes.lastIndexOf("startxref") + 10;
        const qsizetype end = bytes.indexOf('\n', at);
        bytes.replace(at, end - at, QByteArray::number(bytes.mid(at, end - at).trimmed().toLongLong() + 7));
    } else if (form == QLatin1String("cr")) {
        // QDF keeps offsets in the cross-reference table exact after a one-for-one change.
        bytes.replace('\n', '\r');
    }
    file.close();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    QPDF fromMemory;
    fromMemory.setSuppressWarnings(true);
    fromMemory.processMemoryFile("source", bytes.constData(), static_cast<size_t>(bytes.size()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QPDF fromFile;
    fromFile.setSuppressWarnings(true);
    fromFile.processInputSource(std::make_shared<PreadInputSource>(file.handle(), file.size(), "source"));

    qsizetype warnings = 0;
    qsizetype warningsFromFile = 0;
    const QByteArray expected = everything(fromMemory, &warnings);
    QVERIFY(expected.contains("/Subtype /Image"));
    QCOMPARE(everything(fromFile, &warningsFromFile), expected);
    QCOMPARE(warningsFromFile, warnings);
    // The repair scanned the file for objects, line by line.
    if (form == QLatin1String("damaged"))
        QVERIFY(warnings > 0);
}

QTEST_MAIN(TestPreadInputSource)
#include "tst_preadinputsource.moc"
