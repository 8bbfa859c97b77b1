/*
 * Checks the geometry and naming helpers without rendering anything: row bands for rotated text,
 * the transform from an upright view onto a rotated page box, output file names, and font family
 * lookup. Each data function supplies the expected numbers that its paired slot compares, mostly
 * within small tolerances. The slots share no state.
 */
#include "pagegeometry.h"
#include "pdffontmap.h"
#include "pdfwatermarkjob.h"
#include "textrowlayout.h"

#include <QTest>

class TestPdfLayout : public QObject
{
    Q_OBJECT

private slots:
    void rowBands_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QSizeF>("line");
        QTest::addColumn<QSizeF>("extent");
        // The expected y values come from four equal gaps, above, between and below the rows. At 0
        // degrees, (297 - 3 * 10) / 4 = 66.75, so the rows start at 66.75, 143.5 and 220.25.
        QTest::addColumn<QList<double>>("bottoms");
        // A4 height 297 mm, three rows.
        QTest::newRow("0 degrees") << 0.0 << QSizeF(100, 10) << QSizeF(100, 10) << QList<double>{66.75, 143.5, 220.25};
        // At 90 degrees the band is the turned text's 10 by 100 box, and (297 - 300) / 4 = -0.75
        // makes every gap slightly negative.
        QTest::newRow("90 degrees: spaced by the text width")
            << 90.0 << QSizeF(100, 10) << QSizeF(10, 100) << QList<double>{-0.75, 98.5, 197.75};
        // Text turned 45 degrees has an extent of (100 + 10) * cos 45 = 77.7817 each way; the gap
        // is (297 - 3 * 77.7817) / 4 = 15.9137.
        QTest::newRow("45 degrees") << 45.0 << QSizeF(100, 10) << QSizeF(77.7817, 77.7817)
                                    << QList<double>{15.9137, 109.6091, 203.3046};
        // Rows taller than a third of the page give a gap of (297 - 450) / 4 = -38.25.
        // Neighbouring bands then overlap by 38.25, and the first one starts above y 0.
        QTest::newRow("rows overlap below the page")
            << 0.0 << QSizeF(100, 150) << QSizeF(100, 150) << QList<double>{-38.25, 73.5, 185.25};
    }

    void rowBands()
    {
        QFETCH(double, angle);
        QFETCH(QSizeF, line);
        QFETCH(QSizeF, extent);
        QFETCH(QList<double>, bottoms);
        // An A4 page in millimetres, with three rows.
        const QList<QRectF> bands = TextRowLayout::bands(QSizeF(210, 297), line, angle, 3);
        QCOMPARE(bands.size(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY2(qAbs(bands.at(row).y() - bottoms.at(row)) < 1e-4, qPrintable(QString::number(bands.at(row).y())));
            QVERIFY(qAbs(bands.at(row).width() - extent.width()) < 1e-4);
            QVERIFY(qAbs(bands.at(row).height() - extent.height()) < 1e-4);
            // Every band is centred horizontally at half of 210.
            QCOMPARE(bands.at(row).center().x(), 105.0);
        }
    }

    // /Rotate turns the page clockwise on screen; the view's lower-left corner and axes must
    // land on the matching corner and edges of the visible box.
    void placementMapsTheViewOntoTheBox_data()
    {
        QTest::addColumn<int>("rotate");
        QTest::addColumn<QSizeF>("viewSize");
        QTest::addColumn<QPointF>("lowerLeft");
        QTest::addColumn<QPointF>("lowerRight");
        QTest::addColumn<QPointF>("upperLeft");
        const QRectF box(QPointF(10, 20), QPointF(110, 220)); // 100 wide, 200 high
        QTest::newRow("0") << 0 << QSizeF(100, 200) << QPointF(10, 20) << QPointF(110, 20) << QPointF(10, 220);
        // At 90 the view is 200 wide and 100 high. Its origin lands on the box's lower-right
        // corner, and its x axis runs up the right edge.
        QTest::newRow("90") << 90 << QSizeF(200, 100) << QPointF(110, 20) << QPointF(110, 220) << QPointF(10, 20);
        QTest::newRow("180") << 180 << QSizeF(100, 200) << QPointF(110, 220) << QPointF(10, 220) << QPointF(110, 20);
        QTest::newRow("270") << 270 << QSizeF(200, 100) << QPointF(10, 220) << QPointF(10, 20) << QPointF(110, 220);
        // Rotations are reduced modulo 360, negative ones included.
        QTest::newRow("-90 is 270") << -90 << QSizeF(200, 100) << QPointF(10, 220) << QPointF(10, 20) << QPointF(110, 220);
        QTest::newRow("450 is 90") << 450 << QSizeF(200, 100) << QPointF(110, 20) << QPointF(110, 220) << QPointF(10, 20);
        // An angle that is not a multiple of 90 is treated as 0.
        QTest::newRow("45 is ignored") << 45 << QSizeF(100, 200) << QPointF(10, 20) << QPointF(110, 20) << QPointF(10, 220);
    }

    void placementMapsTheViewOntoTheBox()
    {
        QFETCH(int, rotate);
        QFETCH(QSizeF, viewSize);
        QFETCH(QPointF, lowerLeft);
        QFETCH(QPointF, lowerRight);
        QFETCH(QPointF, upperLeft);
        // Given upside down, as a PDF may write it.
        const PageGeometry page(QRectF(QPointF(110, 220), QPointF(10, 20)), rotate);
        QCOMPARE(page.viewSize(), viewSize);
        const QTransform placement = page.placement();
        // Three corners fix an affine map, so these three checks pin down the whole placement.
        QCOMPARE(placement.map(QPointF(0, 0)), lowerLeft);
        QCOMPARE(placement.map(QPointF(viewSize.width(), 0)), lowerRight);
        QCOMPARE(placement.map(QPointF(0, viewSize.height())), upperLeft);
    }

    void stampedFileName_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        // A name is the base name, an underscore, the date digits, an underscore, the time digits,
        // then the original suffix; a trailing separator on the folder is not doubled.
        QTest::newRow("example") << "/docs/report.pdf" << "/out" << "/out/report_20241111_173530.pdf";
        QTest::newRow("folder with separator") << "/docs/report.pdf" << "/out/" << "/out/report_20241111_173530.pdf";
        // Only the last suffix counts as the extension, and its case is kept; earlier dots stay in
        // the base name.
        QTest::newRow("extension kept as it was") << "/docs/投标文件.v2.PDF" << "/out" << "/out/投标文件.v2_20241111_173530.PDF";
        // With no extension, nothing follows the time digits.
        QTest::newRow("no extension") << "/docs/scan" << "/out" << "/out/scan_20241111_173530";
    }

    void stampedFileName()
    {
        QFETCH(QString, source);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        // A fixed time, so the expected names are exact.
        const QDateTime when(QDate(2024, 11, 11), QTime(17, 35, 30));
        QCOMPARE(MakeStampedFileName(source, folder, when), expected);
    }

    // Table names resolve to installed fonts; none is a Noto CJK family, whose subsets extract
    // some characters as Kangxi radicals.
    void fontTableNamesResolveToInstalledFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        // Each row gives the family expected first; later candidates are checked only against the
        // Noto rule.
        QTest::newRow("SimSun") << "SimSun" << "AR PL UMing CN";
        QTest::newRow("SimHei") << "SimHei" << "WenQuanYi Zen Hei";
        QTest::newRow("KaiTi") << "KaiTi" << "LXGW WenKai";
        // Lookup ignores case, as the lower-case name shows.
        QTest::newRow("fangsong, lower case") << "fangsong" << "cwTeXFangSong";
        QTest::newRow("Microsoft YaHei") << "Microsoft YaHei" << "WenQuanYi Micro Hei";
        QTest::newRow("Arial") << "Arial" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Calibri") << "Calibri" << "Carlito";
        // A name that is missing from the table but installed resolves to itself.
        QTest::newRow("installed, not in the table") << "DejaVu Sans" << "DejaVu Sans";
        // An unknown name falls back to the same first family as SimSun.
        QTest::newRow("unknown") << "No Such Font" << "AR PL UMing CN";
    }

    void fontTableNamesResolveToInstalledFonts()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        const QStringList families = PdfFontMap::candidateFamilies(name);
        // value(0) gives an empty string for an empty list, so an empty result fails the compare
        // instead of crashing.
        QCOMPARE(families.value(0), first);
        for (const QString &family : families)
            QVERIFY2(!family.startsWith(QLatin1String("Noto")), qPrintable(family));
    }

    // cwTeX FangSong lacks simplified characters such as 仅; one font must still carry the text.
    void watermarkFontCoversTheTextWithOneFamily()
    {
        // The whole text decides: a family that lacks even one character is passed over, even when
        // it is the named font's own mapping.
        QCOMPARE(PdfFontMap::watermarkFont(QStringLiteral("fangsong"), QStringLiteral("仅用来XXXX项目投标使用，它用无效")).families(),
                 QStringList{QStringLiteral("AR PL UKai CN")});
        // A family that covers the text is kept, whichever case the name is written in.
        QCOMPARE(PdfFontMap::watermarkFont(QStringLiteral("FangSong"), QStringLiteral("用目使")).families(),
                 QStringList{QStringLiteral("cwTeXFangSong")});
        QCOMPARE(PdfFontMap::watermarkFont(QStringLiteral("Arial"), QStringLiteral("Tender")).families(),
                 QStringList{QStringLiteral("Liberation Sans")});
        // For mixed Latin and CJK text only the first family is pinned; more may follow it.
        QCOMPARE(PdfFontMap::watermarkFont(QStringLiteral("Arial"), QStringLiteral("Tender 投标")).families().value(0),
                 QStringLiteral("Liberation Sans"));
    }
};

QTEST_MAIN(TestPdfLayout)
#include "tst_pdflayout.moc"
