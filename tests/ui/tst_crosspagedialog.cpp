#include "crosspage/crosspagedialog.h"
#include "crosspage/crosspagesettingsbutton.h"
#include "crosspage/crosspagesettingsfile.h"
#include "crosspage/sealmillimetresbox.h"
#include "fakeservices.h"
#include "inifile.h"
#include "mainwindow/uilanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

CrossPageSettings everythingChanged()
{
    CrossPageSettings settings;
    settings.pages = CrossPagePages::List;
    settings.pageList = QStringLiteral("1-3,7,10-");
    settings.skip = 2;
    settings.edge = CrossPageEdge::Bottom;
    settings.atPercent = 35;
    settings.maxStrips = 5;
    settings.minStripMm = 7.5;
    return settings;
}

} // namespace

// "骑缝章设置…": its setup.ini section, the dialog, the button that opens it, and the seal size
// box of the flexible-stamping window.
class TestCrossPageDialog : public QObject
{
    Q_OBJECT

private slots:
    // A file without the section gives today's seal; what is written is read back; values that
    // cannot be used read as their defaults.
    void settingsFile()
    {
        QTemporaryDir folder;
        IniFile file(folder.filePath(QStringLiteral("setup.ini")));
        QCOMPARE(CrossPageSettingsFile::read(file), CrossPageSettings{});
        CrossPageSettingsFile::write(file, everythingChanged());
        QCOMPARE(CrossPageSettingsFile::read(file), everythingChanged());
        QCOMPARE(file.readString(QStringLiteral("CrossPage"), QStringLiteral("Edge")), QStringLiteral("bottom"));
        CrossPageSettingsFile::write(file, CrossPageSettings{});
        QCOMPARE(CrossPageSettingsFile::read(file), CrossPageSettings{});
        QCOMPARE(file.readString(QStringLiteral("CrossPage"), QStringLiteral("At")), QString());

        for (const auto &[key, value] : {std::pair{"Pages", "list"}, {"Edge", "middle"}, {"At", "120"}, {"MaxStrips", "-3"},
                                         {"MinStripMm", "nan"}, {"Skip", "x"}})
            file.writeString(QStringLiteral("CrossPage"), QString::fromLatin1(key), QString::fromLatin1(value));
        QCOMPARE(CrossPageSettingsFile::read(file), CrossPageSettings{});
    }

    void dialogShowsAndGivesTheSettings()
    {
        CrossPageDialog dialog(everythingChanged());
        QCOMPARE(dialog.settings(), everythingChanged());
        QVERIFY(dialog.pageListEdit->isEnabled());
        dialog.findChild<QPushButton *>(QStringLiteral("crossPageReset"))->click();
        QCOMPARE(dialog.settings(), CrossPageSettings{});
        QVERIFY(!dialog.pageListEdit->isEnabled());
        QVERIFY(dialog.atDefaultBox->isChecked());
        // Choosing a place turns its default off.
        dialog.atEdit->setValue(80);
        QVERIFY(!dialog.atDefaultBox->isChecked());
        QCOMPARE(dialog.settings().atPercent, std::optional<double>(80));
    }

    // A page list that cannot be read keeps the dialog open and says what is wanted.
    void dialogRefusesABadList()
    {
        CrossPageDialog dialog({});
        dialog.pagesList->setCurrentIndex(static_cast<int>(CrossPagePages::List));
        dialog.pageListEdit->setText(QStringLiteral("3-1"));
        dialog.show();
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.problemLabel->isVisible());
        QCOMPARE(dialog.problemLabel->text(), QStringLiteral("请输入页码列表，如 1-3,7,10-。"));
        dialog.pageListEdit->setText(QStringLiteral("2, 4-6"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The button opens the dialog with setup.ini's settings and writes what was accepted; a
    // cancel writes nothing.
    void buttonKeepsTheSettingsInSetupIni()
    {
        FakeServices services;
        QWidget page;
        CrossPageSettingsButton button(services, &page);
        QCOMPARE(button.text(), QStringLiteral("骑缝章设置…"));
        int changes = 0;
        connect(&button, &CrossPageSettingsButton::changed, this, [&] { ++changes; });

        answerDialog([](CrossPageDialog &dialog) {
            dialog.edgeList->setCurrentIndex(static_cast<int>(CrossPageEdge::Left));
            dialog.maxEdit->setValue(4);
            dialog.findChild<QPushButton *>(QStringLiteral("crossPageOk"))->click();
        });
        QVERIFY(button.editSettings());
        QCOMPARE(changes, 1);
        CrossPageSettings expected;
        expected.edge = CrossPageEdge::Left;
        expected.maxStrips = 4;
        QCOMPARE(CrossPageSettingsFile::read(services.settings()), expected);

        answerDialog([&](CrossPageDialog &dialog) {
            QCOMPARE(dialog.settings(), expected);
            dialog.edgeList->setCurrentIndex(static_cast<int>(CrossPageEdge::Top));
            dialog.findChild<QPushButton *>(QStringLiteral("crossPageCancel"))->click();
        });
        QVERIFY(!button.editSettings());
        QCOMPARE(changes, 1);
        QCOMPARE(button.settings(), expected);
    }

    // In English the button, the dialog and the size box read English; back in Chinese, Chinese.
    void textsFollowTheLanguage()
    {
        FakeServices services;
        CrossPageSettingsButton button(services);
        SealMillimetresBox box;
        UiLanguage::activate(UiLanguage::kEnglish);
        QCOMPARE(button.text(), QStringLiteral("Cross-page settings…"));
        QCOMPARE(box.ownSizeBox->text(), QStringLiteral("Own size"));
        {
            CrossPageDialog dialog({});
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Cross-page settings"));
            QCOMPARE(dialog.edgeList->itemText(3), QStringLiteral("Bottom edge"));
        }
        UiLanguage::activate(UiLanguage::kChinese);
        QCOMPARE(button.text(), QStringLiteral("骑缝章设置…"));
        QCOMPARE(box.ownSizeBox->text(), QStringLiteral("原始尺寸"));
        CrossPageDialog dialog({});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("骑缝章设置"));
    }

    // Own size by default; a number typed in turns it off and gives the size.
    void sealSizeBox()
    {
        SealMillimetresBox box;
        QVERIFY(box.sizeMm().isEmpty());
        int changes = 0;
        connect(&box, &SealMillimetresBox::changed, this, [&] { ++changes; });
        box.widthEdit->setValue(42);
        QVERIFY(!box.ownSizeBox->isChecked());
        QCOMPARE(box.sizeMm(), QSizeF(42, 40));
        QVERIFY(changes >= 1);
        box.ownSizeBox->setChecked(true);
        QVERIFY(box.sizeMm().isEmpty());
    }

private:
    // Acts on the cross-page dialog once it is shown modally.
    void answerDialog(const std::function<void(CrossPageDialog &)> &act)
    {
        QTimer::singleShot(0, this, [act] {
            auto *dialog = qobject_cast<CrossPageDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            act(*dialog);
        });
    }
};

QTEST_MAIN(TestCrossPageDialog)
#include "tst_crosspagedialog.moc"
