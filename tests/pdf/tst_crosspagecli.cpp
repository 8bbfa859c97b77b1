#include "clirun.h"
#include "pdffixtures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(PdfFixtures::Page)

using namespace PdfFixtures;

namespace {

constexpr double kMmPerPoint = 25.4 / 72;

// Ten bands of distinct colours, so that a strip shows which part of the seal it carries.
const QList<QColor> kBands = {Qt::red,     Qt::green,     Qt::blue,     Qt::black,    Qt::magenta,
                              Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkCyan, Qt::darkYellow};

bool near(QRgb pixel, const QColor &color, int slack = 40)
{
    return qAbs(qRed(pixel) - color.red()) <= slack && qAbs(qGreen(pixel) - color.green()) <= slack
           && qAbs(qBlue(pixel) - color.blue()) <= slack;
}

QString describe(const QRectF &box)
{
    return QStringLiteral("%1,%2 %3×%4").arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height());
}

} // namespace

// The cross-page settings of marvessa-cli pdf-watermark and pdf-place-seals, checked on the
// saved files: mutool's trace of the drawn strips and the pages as QtPdf renders them.
class TestCrossPageCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_seal; // 500 × 200 px at 127 dpi: 100 × 40 mm, ten bands of 10 mm
    QString m_rowSeal; // 200 × 500 px, the ten bands from top to bottom

    QString stamp(const QString &pdf, const QStringList &settings, const QString &command = QStringLiteral("pdf-watermark"))
    {
        const QString out = QDir(m_dir.path()).filePath(QStringLiteral("out-%1").arg(++m_runs));
        QDir().mkpath(out);
        QStringList arguments{command, QStringLiteral("--seal"), m_seal, QStringLiteral("--cross-page"), QStringLiteral("--out"), out};
        // A later --seal takes the place of this one.
        if (command == QLatin1String("pdf-watermark"))
            arguments << QStringLiteral("--mode") << QStringLiteral("seal") << QStringLiteral("--cross-page-only");
        const CliRun::Result outcome = CliRun::run(arguments + settings + QStringList{pdf});
        if (outcome.exitCode != 0)
            qWarning("%s", qPrintable(outcome.err));
        return outcome.exitCode == 0 ? outcome.out.trimmed() : QString();
    }

    QString pdfOf(int pages, const Page &page = {})
    {
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("source-%1.pdf").arg(++m_runs));
        writePdf(path, QList<Page>(pages, page));
        return path;
    }

    int m_runs = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_seal = writeSeal(m_dir.filePath(QStringLiteral("seal.png")), 500, 200, 127, kBands);
        // The same bands from top to bottom, for the strips of the top and bottom edges.
        QImage rows = QImage(m_seal).transformed(QTransform().rotate(90));
        rows.setDotsPerMeterX(qRound(127 / 0.0254));
        rows.setDotsPerMeterY(qRound(127 / 0.0254));
        m_rowSeal = m_dir.filePath(QStringLiteral("rows.png"));
        QVERIFY(rows.save(m_rowSeal));
    }

    // The strips as the user sees them: the fanned stack shows the top sheet's strip farthest
    // from the edge and each sheet below it further out. Laid out so, the rendered strips make up
    // the seal band by band, upright and not mirrored. Odd pages of a 9-page file: the even
    // pages stay clean.
    void fannedStripsShowTheSeal_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("pageCount");
        QTest::newRow("right, odd pages of 9") << QStringLiteral("right") << QStringLiteral("odd") << 9;
        QTest::newRow("left") << QStringLiteral("left") << QStringLiteral("all") << 4;
        QTest::newRow("top") << QStringLiteral("top") << QStringLiteral("all") << 4;
        QTest::newRow("bottom") << QStringLiteral("bottom") << QStringLiteral("all") << 4;
        QTest::newRow("left, even pages of 7: turned over") << QStringLiteral("left") << QStringLiteral("even") << 7;
    }

    void fannedStripsShowTheSeal()
    {
        QFETCH(QString, edge);
        QFETCH(QString, pages);
        QFETCH(int, pageCount);
        const bool rows = edge == QLatin1String("top") || edge == QLatin1String("bottom");
        const QString output = stamp(pdfOf(pageCount), {QStringLiteral("--seal"), rows ? m_rowSeal : m_seal,
                                                        QStringLiteral("--cross-page-edge"), edge,
                                                        QStringLiteral("--cross-page-pages"), pages});
        QVERIFY(!output.isEmpty());
        constexpr double dpi = 127; // one seal pixel per rendered pixel
        QList<QImage> stack; // top sheet first
        for (int page = 1; page <= pageCount; ++page) {
            const QList<PlacedImage> images = placedImages(output, page, kA4.height());
            const bool chosen = pages == QLatin1String("all") || (page % 2 == 1) == (pages == QLatin1String("odd"));
            if (!chosen) {
                QVERIFY2(images.isEmpty(), qPrintable(QStringLiteral("page %1 has a strip").arg(page)));
                continue;
            }
            QCOMPARE(images.size(), 1);
            const QRectF clip = images.at(0).clip;
            const QImage rendered = render(output, page, dpi);
            const QRect pixels(qRound(clip.left() / 72 * dpi), qRound((kA4.height() - clip.bottom()) / 72 * dpi),
                               qRound(clip.width() / 72 * dpi), qRound(clip.height() / 72 * dpi));
            stack.append(rendered.copy(pixels));
        }
        // Backs are seen with the stack turned over: the last page on top.
        if (pages == QLatin1String("even"))
            std::reverse(stack.begin(), stack.end());
        // Outwards from the top sheet: rightwards, leftwards, upwards or downwards.
        if (edge == QLatin1String("left") || edge == QLatin1String("top"))
            std::reverse(stack.begin(), stack.end());
        QImage joined(rows ? QSize(200, 520) : QSize(520, 200), QImage::Format_RGB32);
        joined.fill(Qt::white);
        QPainter painter(&joined);
        int along = 0;
        for (const QImage &strip : std::as_const(stack)) {
            painter.drawImage(rows ? QPoint(0, along) : QPoint(along, 0), strip);
            along += rows ? strip.height() : strip.width();
        }
        painter.end();
        QVERIFY2(qAbs(along - 500) <= 2, qPrintable(QString::number(along)));
        for (int band = 0; band < kBands.size(); ++band) {
            for (int at : {band * 50 + 6, band * 50 + 25, band * 50 + 44}) {
                const QRgb shown = rows ? joined.pixel(100, at) : joined.pixel(at, 100);
                QVERIFY2(near(shown, kBands.at(band)), qPrintable(QStringLiteral("%1 should show band %2").arg(at).arg(band)));
            }
        }
    }

    // At most five pages per seal on 23 pages: groups of 5, 5, 5, 5, 3, each group's strips
    // adding up to the seal's width, its first page carrying the left half.
    void maximumGroupsWholeSeals()
    {
        const QString output = stamp(pdfOf(23), {QStringLiteral("--cross-page-max"), QStringLiteral("5")});
        QVERIFY(!output.isEmpty());
        QList<double> widthsMm;
        for (int page = 1; page <= 23; ++page) {
            const QList<PlacedImage> images = placedImages(output, page, kA4.height());
            QCOMPARE(images.size(), 1);
            widthsMm.append(images.at(0).clip.width() * kMmPerPoint);
        }
        int first = 0;
        for (int size : {5, 5, 5, 5, 3}) {
            double sum = 0;
            for (int page = first; page < first + size; ++page)
                sum += widthsMm.at(page);
            QVERIFY2(qAbs(sum - 100) < 0.01, qPrintable(QStringLiteral("group from page %1: %2 mm").arg(first + 1).arg(sum)));
            QVERIFY2(qAbs(widthsMm.at(first) - 50) < 0.01, qPrintable(QString::number(widthsMm.at(first))));
            first += size;
        }
    }

    // Every edge on portrait, landscape, turned and cropped pages: the strip inside the page as
    // shown and flush with the edge, at the design's place or a percentage along the edge; the
    // rendered page shows the seal's ink against that edge.
    void edgesStayInsideAndFlush_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QString>("at");
        QTest::addColumn<Page>("page");
        const Page portrait;
        const Page landscape{QRectF(0, 0, 841.89, 595.276), {}, 0};
        const Page turned{kA4, {}, 90};
        const Page cropped{kA4, QRectF(50, 60, 400, 500), 270};
        for (const char *edge : {"right", "left", "top", "bottom"}) {
            for (const char *at : {"", "0", "100", "35"}) {
                const QString name = QStringLiteral("%1 %2").arg(QLatin1String(edge), *at ? QLatin1String(at) : QLatin1String("design"));
                QTest::newRow(qPrintable(name + QStringLiteral(" portrait"))) << QString::fromLatin1(edge) << QString::fromLatin1(at) << portrait;
                QTest::newRow(qPrintable(name + QStringLiteral(" landscape"))) << QString::fromLatin1(edge) << QString::fromLatin1(at) << landscape;
                QTest::newRow(qPrintable(name + QStringLiteral(" turned"))) << QString::fromLatin1(edge) << QString::fromLatin1(at) << turned;
                QTest::newRow(qPrintable(name + QStringLiteral(" cropped"))) << QString::fromLatin1(edge) << QString::fromLatin1(at) << cropped;
            }
        }
    }

    void edgesStayInsideAndFlush()
    {
        QFETCH(QString, edge);
        QFETCH(QString, at);
        QFETCH(Page, page);
        QStringList settings{QStringLiteral("--cross-page-edge"), edge};
        if (!at.isEmpty())
            settings << QStringLiteral("--cross-page-at") << at;
        const QString output = stamp(pdfOf(3, page), settings);
        QVERIFY(!output.isEmpty());
        const QRectF box = page.cropBox.isNull() ? page.mediaBox : page.cropBox;
        const QSizeF view = page.rotate % 180 ? box.size().transposed() : box.size();
        const QRectF inside(QPointF(0, 0), view);
        constexpr double dpi = 72;
        for (int number = 1; number <= 3; ++number) {
            const QList<PlacedImage> images = placedImages(output, number, view.height());
            QCOMPARE(images.size(), 1);
            const QRectF clip = images.at(0).clip;
            QVERIFY2(inside.adjusted(-0.01, -0.01, 0.01, 0.01).contains(clip), qPrintable(describe(clip)));
            const double gap = edge == QLatin1String("right")  ? view.width() - clip.right()
                               : edge == QLatin1String("left") ? clip.left()
                               : edge == QLatin1String("top")  ? view.height() - clip.bottom()
                                                               : clip.top();
            QVERIFY2(qAbs(gap) < 0.01, qPrintable(QStringLiteral("%1 from the edge: %2").arg(gap).arg(describe(clip))));
            // The ink the user sees touches that edge of the rendered page.
            const QImage rendered = render(output, number, dpi);
            const QPoint centre(qRound(clip.center().x()), rendered.height() - qRound(clip.center().y()));
            const QPoint atEdge = edge == QLatin1String("right")  ? QPoint(rendered.width() - 1, centre.y())
                                  : edge == QLatin1String("left") ? QPoint(0, centre.y())
                                  : edge == QLatin1String("top")  ? QPoint(centre.x(), 0)
                                                                  : QPoint(centre.x(), rendered.height() - 1);
            QVERIFY2(!near(rendered.pixel(atEdge), Qt::white, 10),
                     qPrintable(QStringLiteral("page %1: no ink at %2,%3").arg(number).arg(atEdge.x()).arg(atEdge.y())));
        }
    }

    // The skip comes first: pages 1 and 2 stay clean, the others share the seal.
    void skipLeavesTheFirstPagesClean()
    {
        const QString output = stamp(pdfOf(5), {QStringLiteral("--cross-page-skip"), QStringLiteral("2")});
        QVERIFY(!output.isEmpty());
        QVERIFY(placedImages(output, 1, kA4.height()).isEmpty());
        QVERIFY(placedImages(output, 2, kA4.height()).isEmpty());
        double sum = 0;
        for (int page = 3; page <= 5; ++page) {
            const QList<PlacedImage> images = placedImages(output, page, kA4.height());
            QCOMPARE(images.size(), 1);
            sum += images.at(0).clip.width() * kMmPerPoint;
        }
        QVERIFY2(qAbs(sum - 100) < 0.01, qPrintable(QString::number(sum)));
        const QImage first = render(output, 1, 72);
        for (int y = 0; y < first.height(); y += 4)
            QVERIFY(near(first.pixel(first.width() - 2, y), Qt::white, 5));
    }

    // A minimum the seal cannot give is refused before anything is written, naming the seal
    // width it would need.
    void minimumThatCannotBeMetIsRefused()
    {
        for (const QString &command : {QStringLiteral("pdf-watermark"), QStringLiteral("pdf-place-seals")}) {
            const QString out = QDir(m_dir.path()).filePath(QStringLiteral("refused-") + command);
            QDir().mkpath(out);
            QStringList arguments{command, QStringLiteral("--seal"), m_seal, QStringLiteral("--cross-page"),
                                  QStringLiteral("--cross-page-min-mm"), QStringLiteral("60"), QStringLiteral("--out"), out};
            if (command == QLatin1String("pdf-watermark"))
                arguments << QStringLiteral("--mode") << QStringLiteral("seal");
            const CliRun::Result outcome = CliRun::run(arguments + QStringList{pdfOf(4)});
            QCOMPARE(outcome.exitCode, 1);
            QVERIFY2(outcome.lastErrLine().contains(QStringLiteral("at least 60 mm need a seal at least 120.0 mm wide")),
                     qPrintable(outcome.lastErrLine()));
            QVERIFY(QDir(out).isEmpty());
        }
    }

    // pdf-place-seals sizes every seal in millimetres: the placed one and the cross-page seal.
    void placeSealsInMillimetres()
    {
        const QString output = stamp(pdfOf(3), {QStringLiteral("--seal-mm"), QStringLiteral("40:30"), QStringLiteral("--at"),
                                                QStringLiteral("1:100:100"), QStringLiteral("--cross-page-edge"), QStringLiteral("top")},
                                     QStringLiteral("pdf-place-seals"));
        QVERIFY(!output.isEmpty());
        const QList<PlacedImage> page1 = placedImages(output, 1, kA4.height());
        QCOMPARE(page1.size(), 2);
        QVERIFY2(qAbs(page1.at(0).box.width() * kMmPerPoint - 40) < 0.01 && qAbs(page1.at(0).box.height() * kMmPerPoint - 30) < 0.01,
                 qPrintable(describe(page1.at(0).box)));
        QVERIFY(qAbs(page1.at(0).box.left() - 100) < 0.01);
        double sum = 0;
        for (int page = 1; page <= 3; ++page) {
            const QRectF clip = placedImages(output, page, kA4.height()).last().clip;
            QVERIFY2(qAbs(clip.width() * kMmPerPoint - 40) < 0.01 && qAbs(clip.bottom() - kA4.height()) < 0.01, qPrintable(describe(clip)));
            sum += clip.height() * kMmPerPoint;
        }
        QVERIFY2(qAbs(sum - 30) < 0.1, qPrintable(QString::number(sum)));
    }

    void argumentsThatCannotBeUsed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("pages") << QStringList{QStringLiteral("--cross-page-pages"), QStringLiteral("3-1")};
        QTest::newRow("edge") << QStringList{QStringLiteral("--cross-page-edge"), QStringLiteral("middle")};
        QTest::newRow("at") << QStringList{QStringLiteral("--cross-page-at"), QStringLiteral("101")};
        QTest::newRow("max") << QStringList{QStringLiteral("--cross-page-max"), QStringLiteral("0")};
        QTest::newRow("skip") << QStringList{QStringLiteral("--cross-page-skip"), QStringLiteral("-1")};
        QTest::newRow("min") << QStringList{QStringLiteral("--cross-page-min-mm"), QStringLiteral("nan")};
    }

    void argumentsThatCannotBeUsed()
    {
        QFETCH(QStringList, arguments);
        const CliRun::Result outcome = CliRun::run(QStringList{QStringLiteral("pdf-watermark"), QStringLiteral("--mode"),
                                                               QStringLiteral("seal"), QStringLiteral("--seal"), m_seal,
                                                               QStringLiteral("--cross-page")}
                                                   + arguments + QStringList{pdfOf(2)});
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.lastErrLine().contains(arguments.first()), qPrintable(outcome.lastErrLine()));
    }

    // The options at their default values give the file that no option gives, byte for byte.
    void defaultsAreTheDesignsSeal()
    {
        const QString pdf = pdfOf(8);
        const QString plain = stamp(pdf, {});
        const QString spelled = stamp(pdf, {QStringLiteral("--cross-page-pages"), QStringLiteral("all"), QStringLiteral("--cross-page-skip"),
                                            QStringLiteral("0"), QStringLiteral("--cross-page-edge"), QStringLiteral("right"),
                                            QStringLiteral("--cross-page-min-mm"), QStringLiteral("0")});
        QFile a(plain), b(spelled);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // The file identifier is made anew for every file written; everything else must match.
        static const QRegularExpression identifier(QStringLiteral("/ID \\[<[0-9a-f]*><[0-9a-f]*>\\]"));
        QCOMPARE(QString::fromLatin1(a.readAll()).remove(identifier), QString::fromLatin1(b.readAll()).remove(identifier));
    }
};

QTEST_GUILESS_MAIN(TestCrossPageCli)
#include "tst_crosspagecli.moc"
