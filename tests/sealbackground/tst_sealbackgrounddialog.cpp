/*
 * Drives the seal-background dialog offscreen against seal pictures generated by the SealScans
 * fixtures and written into one temporary folder, checking its preview, controls, save target and
 * texts. Each slot writes a picture with write(), then either constructs the dialog directly or
 * goes through its static entry points with FakeServices. Widgets are reached only by object name
 * through child(). Modal runs are answered by a zero-delay timer that clicks a button on the
 * active modal widget once the dialog's event loop is running. The capturing notices then show
 * which balloons, errors and questions appeared.
 */
#include "../imaging/sealscanfixtures.h"
#include "../ui/fakeservices.h"

#include "pdfpage/pdfpage.h"
#include "sealbackground/checkerboardview.h"
#include "sealbackground/sealbackgrounddialog.h"
#include "wordbatchpage/wordbatchpage.h"
#include "wordpicturespage/wordpicturespage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

// The "去除背景…" dialog: before and after over a checkerboard, the tolerance and colour
// controls acting on the after picture, the real width asked for a photo, the save beside the
// original under a free name, and its texts in both languages.
class TestSealBackgroundDialog : public QObject
{
    Q_OBJECT

private:
    // Shared by every slot and kept for the whole run, so each slot writes under its own file
    // names and never collides with an earlier slot's output.
    QTemporaryDir m_dir;

    // Returns the path SealScans::save reports, which the slots then use as the dialog's source.
    QString write(const QImage &picture, const QString &name)
    {
        return SealScans::save(picture, m_dir.filePath(name));
    }

    // Looks a widget up by object name; qFatal ends the whole test binary rather than failing one
    // slot, so a renamed widget shows up as "no <name>".
    template <typename T>
    static T *child(const QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

private slots:
    // A file already sits at 公章_透明.png, so the dialog must pick the next free name with _2 and
    // leave that file's bytes untouched.
    void savesBesideTheOriginalAndNeverOverwrites()
    {
        const QString source = write(SealScans::make(SealScans::yellowPaper(false)).picture, QStringLiteral("公章.jpg"));
        // Digest of the source taken before the dialog exists, compared after saving to prove the
        // original is never rewritten.
        const QByteArray before = SealScans::digest(source);
        const QString first = m_dir.filePath(QStringLiteral("公章_透明.png"));
        QFile earlier(first);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier seal");
        earlier.close();

        FakeServices services;
        SealBackgroundDialog dialog(services, source, QImage(source));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!child<QDoubleSpinBox>(dialog, "sealWidthMm")->isVisible()); // a scan records 300 dpi
        // The target label already names the free file before anything is saved.
        QVERIFY(child<QLabel>(dialog, "sealTarget")->text().endsWith(QStringLiteral("公章_透明_2.png")));
        // The after view shows exactly the preview's seal, and its top-left pixel is fully
        // transparent.
        QCOMPARE(child<CheckerboardView>(dialog, "sealAfter")->picture(), dialog.preview().seal);
        QCOMPARE(qAlpha(dialog.preview().seal.pixel(0, 0)), 0);
        QVERIFY(child<QLabel>(dialog, "sealOutcome")->text().contains(QStringLiteral("毫米")));

        QTest::mouseClick(child<QPushButton>(dialog, "sealSave"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.savedPath(), m_dir.filePath(QStringLiteral("公章_透明_2.png")));
        const QImage saved(dialog.savedPath());
        QVERIFY(saved.hasAlphaChannel());
        // dotsPerMeterX times 0.0254 gives dots per inch: 300 dpi is about 11811 dots per metre,
        // 11811 × 0.0254 = 299.99, which rounds to 300.
        QCOMPARE(std::lround(saved.dotsPerMeterX() * 0.0254), 300L);
        QCOMPARE(qAlpha(saved.pixel(0, 0)), 0);
        QCOMPARE(SealScans::digest(source), before);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier seal"));
        // A successful save shows no notice of any kind.
        QVERIFY(static_cast<CapturingNotices &>(services.notices()).nothingShown());
    }

    // With yellowPaper(true) the default preview still holds more than 1000 dark neutral pixels;
    // keeping only red must remove every one of them from the after view.
    void colourOptionDropsTheText()
    {
        const QString source = write(SealScans::make(SealScans::yellowPaper(true)).picture, QStringLiteral("text.jpg"));
        FakeServices services;
        SealBackgroundDialog dialog(services, source, QImage(source));
        QVERIFY(SealScans::darkNeutralPixels(dialog.preview().seal) > 1000);
        child<QCheckBox>(dialog, "sealKeepRed")->click();
        QCOMPARE(dialog.options().keepColour, SealExtraction::KeepColour::Red);
        QCOMPARE(SealScans::darkNeutralPixels(child<CheckerboardView>(dialog, "sealAfter")->picture()), 0);
    }

    // At tolerance 0 the soft shadow on the left stays as part of the seal, so the picture is
    // not trimmed on that side; at a high tolerance the seal alone stays. The preview follows once
    // the slider rests.
    void toleranceChangesTheAfterPicture()
    {
        const QString source = write(SealScans::make(SealScans::yellowPaper(false)).picture, QStringLiteral("grain.jpg"));
        FakeServices services;
        SealBackgroundDialog dialog(services, source, QImage(source));
        // Size of the preview at the default tolerance, which is already trimmed narrower than the
        // source.
        const QSize trimmed = dialog.preview().seal.size();
        QVERIFY(trimmed.width() < QImage(source).width());
        // The options change at once, but the preview catches up later, hence the QTRY waits.
        child<QSlider>(dialog, "sealTolerance")->setValue(0);
        QCOMPARE(dialog.options().tolerance, 0);
        QTRY_COMPARE(dialog.preview().inkBox.left(), 0);
        // The shadow kept at tolerance 0 widens the seal by more than 100 pixels over the default
        // trim.
        QVERIFY(dialog.preview().seal.width() > trimmed.width() + 100);
        child<QSlider>(dialog, "sealTolerance")->setValue(80);
        QTRY_VERIFY(dialog.options().tolerance == 80 && dialog.preview().inkBox.left() > 0);
        // At tolerance 80 the trim lands within 2 pixels of the default one in both directions.
        QVERIFY(std::abs(dialog.preview().seal.width() - trimmed.width()) <= 2);
        QVERIFY(std::abs(dialog.preview().seal.height() - trimmed.height()) <= 2);
    }

    // A phone photo records 72 dpi: its real width is asked before anything is saved, and the
    // saved seal records the density that gives it.
    void photoAsksForTheRealWidth()
    {
        // Drawn at 200 pixels per inch but recording 72 dpi, so the file's own density cannot give
        // the real size.
        SealScans::Setup setup = SealScans::yellowPaper(false);
        setup.pixelsPerInch = 200;
        setup.recordedDpi = 72;
        const QString source = write(SealScans::make(setup).picture, QStringLiteral("photo.jpg"));
        FakeServices services;
        auto &notices = static_cast<CapturingNotices &>(services.notices());
        SealBackgroundDialog dialog(services, source, QImage(source));
        dialog.show();
        QVERIFY(child<QDoubleSpinBox>(dialog, "sealWidthMm")->isVisible());
        // Saving with no width entered raises a balloon on the width box and writes nothing.
        QTest::mouseClick(child<QPushButton>(dialog, "sealSave"), Qt::LeftButton);
        verifyInputBalloon(notices, QStringLiteral("sealWidthMm"), QStringLiteral("提示"), QStringLiteral("请输入印章的实际宽度（毫米）。"));
        QVERIFY(dialog.savedPath().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("photo_透明.png"))));

        // With 40 mm entered the outcome label reads 40.0 × 40.0, so the seal is square.
        child<QDoubleSpinBox>(dialog, "sealWidthMm")->setValue(40);
        QVERIFY(child<QLabel>(dialog, "sealOutcome")->text().contains(QStringLiteral("40.0 × 40.0 毫米")));
        QTest::mouseClick(child<QPushButton>(dialog, "sealSave"), Qt::LeftButton);
        QCOMPARE(dialog.savedPath(), m_dir.filePath(QStringLiteral("photo_透明.png")));
        // A 40 mm seal drawn at 200 pixels per inch is about 315 pixels wide; 315 / (40 / 25.4) ≈
        // 200 dpi, allowed within 3.
        const double dpi = QImage(dialog.savedPath()).dotsPerMeterX() * 0.0254;
        QVERIFY2(std::abs(dpi - 200) < 3, qPrintable(QString::number(dpi)));
    }

    // Keeping only red of a blue stamp leaves nothing: Save is disabled and the dialog says why.
    void nothingLeftCannotBeSaved()
    {
        SealScans::Setup setup;
        // A default Setup with blue ink, so the seal has no red for the keep-red option to keep.
        setup.ink = QColor(30, 50, 170);
        const QString source = write(SealScans::make(setup).picture, QStringLiteral("blue.jpg"));
        FakeServices services;
        SealBackgroundDialog dialog(services, source, QImage(source));
        QVERIFY(child<QPushButton>(dialog, "sealSave")->isEnabled());
        child<QCheckBox>(dialog, "sealKeepRed")->click();
        // Save is disabled while the outcome is empty.
        QVERIFY(!child<QPushButton>(dialog, "sealSave")->isEnabled());
        QVERIFY(child<QLabel>(dialog, "sealOutcome")->text().contains(QStringLiteral("没有留下印章")));
    }

    void cancelWritesNothing()
    {
        const QString source = write(SealScans::make(SealScans::yellowPaper(false)).picture, QStringLiteral("cancelled.jpg"));
        FakeServices services;
        // Runs only after removeBackground has entered the dialog's modal loop, so
        // activeModalWidget is the dialog when Cancel is clicked.
        QTimer::singleShot(0, [] { QTest::mouseClick(child<QPushButton>(*QApplication::activeModalWidget(), "sealCancel"), Qt::LeftButton); });
        // A cancelled run returns an empty path.
        QCOMPARE(SealBackgroundDialog::removeBackground(services, source, nullptr), QString());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("cancelled_透明.png"))));
    }

    // The stamping window's question: no runs nothing; yes opens the dialog, whose save is
    // returned.
    void askedBeforeTheDialog()
    {
        const QString source = write(SealScans::make(SealScans::yellowPaper(false)).picture, QStringLiteral("asked.jpg"));
        FakeServices services;
        auto &notices = static_cast<CapturingNotices &>(services.notices());
        // The captured question is answered no: one question is asked, the empty string comes back
        // and no modal window is left open.
        notices.answer = false;
        QCOMPARE(SealBackgroundDialog::askToRemoveBackground(services, source, nullptr), QString());
        QCOMPARE(notices.questions.size(), 1);
        QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());

        notices.answer = true;
        // Answered yes, the dialog opens and Save is clicked; no earlier file exists, so the plain
        // asked_透明.png name is returned.
        QTimer::singleShot(0, [] { QTest::mouseClick(child<QPushButton>(*QApplication::activeModalWidget(), "sealSave"), Qt::LeftButton); });
        QCOMPARE(SealBackgroundDialog::askToRemoveBackground(services, source, nullptr), m_dir.filePath(QStringLiteral("asked_透明.png")));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("asked_透明.png"))));
    }

    void unreadablePictureShowsItsError()
    {
        const QString source = m_dir.filePath(QStringLiteral("notes.jpg"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A .jpg name with text content, so the picture cannot be read.
        file.write("not a picture");
        file.close();
        FakeServices services;
        // The failure is reported as exactly one error notice and an empty result, and offeredFor
        // refuses the same file.
        QCOMPARE(SealBackgroundDialog::removeBackground(services, source, nullptr), QString());
        QCOMPARE(static_cast<CapturingNotices &>(services.notices()).errors.size(), 1);
        QVERIFY(!SealBackgroundDialog::offeredFor(source));
    }

    void offeredOnlyWithoutTransparentBorder()
    {
        // An opaque scan is offered; a cut-out PNG and a path that does not exist are not.
        QVERIFY(SealBackgroundDialog::offeredFor(write(SealScans::make(SealScans::yellowPaper(false)).picture, QStringLiteral("offered.jpg"))));
        QVERIFY(!SealBackgroundDialog::offeredFor(write(SealScans::cutOutSeal(), QStringLiteral("cut.png"))));
        QVERIFY(!SealBackgroundDialog::offeredFor(m_dir.filePath(QStringLiteral("missing.png"))));
    }

    // Beside every seal picture field: shown while the field names a picture that is not cut out,
    // and pressing it puts the cut-out seal in the field and among the recent pictures.
    void offerBesideTheSealFields_data()
    {
        // Each row gives a page kind and the object name of its seal picture field.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::newRow("Word batch page") << QStringLiteral("wordbatch") << QStringLiteral("scEdit2");
        QTest::newRow("Word pictures page") << QStringLiteral("wordpictures") << QStringLiteral("scEdit8");
        QTest::newRow("PDF page") << QStringLiteral("pdf") << QStringLiteral("scEdit12");
    }

    void offerBesideTheSealFields()
    {
        QFETCH(QString, page);
        QFETCH(QString, field);
        FakeServices services;
        // Owns whichever page the row builds, through the common QWidget base.
        std::unique_ptr<QWidget> shown;
        if (page == QLatin1String("wordbatch"))
            shown = std::make_unique<WordBatchPage>(services);
        else if (page == QLatin1String("wordpictures"))
            shown = std::make_unique<WordPicturesPage>(services);
        else
            shown = std::make_unique<PdfPage>(services);
        shown->show();
        auto *edit = child<QLineEdit>(*shown, qPrintable(field));
        QPushButton *offer = nullptr;
        // Every page may hold several offer buttons; the one kept is the last sharing the field's
        // parent widget.
        const QList<QPushButton *> offers = shown->findChildren<QPushButton *>(QStringLiteral("sealBackgroundOffer"));
        for (QPushButton *candidate : offers) {
            if (candidate->parentWidget() == edit->parentWidget())
                offer = candidate;
        }
        QVERIFY(offer);
        // With the field empty the offer stays hidden.
        QVERIFY(offer->isHidden());

        const QString source = write(SealScans::make(SealScans::yellowPaper(false)).picture, page + QStringLiteral(".jpg"));
        edit->setText(source);
        QVERIFY(!offer->isHidden());
        QCOMPARE(offer->text(), QStringLiteral("去除背景…"));
        // A cut-out picture in the field hides the offer again.
        edit->setText(write(SealScans::cutOutSeal(), page + QStringLiteral("-cut.png")));
        QVERIFY(offer->isHidden());

        edit->setText(source);
        // The timer clicks Save in the dialog that the offer click opens; the offer click returns
        // only after that dialog closes.
        QTimer::singleShot(0, [] { QTest::mouseClick(child<QPushButton>(*QApplication::activeModalWidget(), "sealSave"), Qt::LeftButton); });
        QTest::mouseClick(offer, Qt::LeftButton);
        const QString cutOut = m_dir.filePath(page + QStringLiteral("_透明.png"));
        // The field now names the cut-out, which in turn hides the offer.
        QCOMPARE(edit->text(), cutOut);
        QVERIFY(offer->isHidden());
        // Reading the settings with IMG and the cut-out path gives "#", the mark of a recent
        // picture.
        QCOMPARE(services.settings().readString(QStringLiteral("IMG"), cutOut), QStringLiteral("#"));
    }

    void englishTexts()
    {
        QTranslator english;
        // Loads the English catalogue from resources and tells the services not to use Chinese.
        QVERIFY(english.load(QStringLiteral(":/i18n/marvessa_sealbackground_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&english));
        SealScans::Setup setup = SealScans::yellowPaper(false);
        // Records 96 dpi, and the width is then set by hand so the outcome label carries
        // millimetres.
        setup.recordedDpi = 96;
        const QString source = write(SealScans::make(setup).picture, QStringLiteral("english.jpg"));
        FakeServices services;
        services.chinese = false;
        SealBackgroundDialog dialog(services, source, QImage(source));
        // offerText is static, so it takes its text from the installed translator and needs no
        // dialog.
        QCOMPARE(SealBackgroundDialog::offerText(), QStringLiteral("Remove background…"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Remove background - english.jpg"));
        QCOMPARE(child<QPushButton>(dialog, "sealSave")->text(), QStringLiteral("Save as PNG"));
        QCOMPARE(child<QPushButton>(dialog, "sealCancel")->text(), QStringLiteral("Cancel"));
        QVERIFY(child<QCheckBox>(dialog, "sealKeepRed")->text().startsWith(QStringLiteral("Keep only the seal colour")));
        QCOMPARE(child<QDoubleSpinBox>(dialog, "sealWidthMm")->suffix(), QStringLiteral(" mm"));
        child<QDoubleSpinBox>(dialog, "sealWidthMm")->setValue(42);
        QVERIFY(child<QLabel>(dialog, "sealOutcome")->text().endsWith(QStringLiteral(", 42.0 × 42.0 mm")));
        // Removing the translator makes the open dialog retranslate; QTRY waits for that, after
        // which the outcome ends with a full-width comma and 毫米.
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE(child<QPushButton>(dialog, "sealSave")->text(), QStringLiteral("另存为PNG"));
        QVERIFY(child<QLabel>(dialog, "sealOutcome")->text().endsWith(QStringLiteral("，42.0 × 42.0 毫米")));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn; the .moc include
// is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestSealBackgroundDialog)
#include "tst_sealbackgrounddialog.moc"
