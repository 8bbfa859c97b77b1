// The tool pages in both interface languages at the window's 892 × 574: every label, button and
// group title reads whole, nothing leaves the window, and a prompt too long for its field shows
// whole as the field's hint.

#include "capturingnotices.h"

#include "inifile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/uilanguage.h"
#include "pagekit/pagekit.h"
#include "shell.h"
#include "widgets/glyphbutton.h"
#include "widgets/listgrouppanel.h"
#include "widgets/toolpager.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

// Each test function builds its own window from shownForm; the temporary folder, the captured
// notices and the recording shell are shared across all of them.
class TestToolPageLayout : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    CapturingNotices m_notices;
    RecordingShell m_shell;

    // Builds the main window over a fresh ini file whose Language/Default value is "1" for Chinese
    // and "2" for English, then shows it at the size the layout checks are made for.
    std::unique_ptr<MainWindow> shownForm(bool chinese)
    {
        auto settings = std::make_unique<IniFile>(m_dir.filePath(chinese ? QStringLiteral("zh.ini") : QStringLiteral("en.ini")));
        settings->writeString(QStringLiteral("Language"), QStringLiteral("Default"), chinese ? QStringLiteral("1") : QStringLiteral("2"));
        // The window is built on a reference to the settings, so they are kept in the member
        // rather than in a local that would be destroyed when this method returns.
        m_settings = std::move(settings);
        auto form = std::make_unique<MainWindow>(*m_settings, m_notices, m_shell);
        form->show();
        form->resize(892, 574);
        return form;
    }

    std::unique_ptr<IniFile> m_settings;

    static QString describe(const QWidget *widget, const QString &text)
    {
        return widget->objectName() + QStringLiteral(": ") + text;
    }

private slots:
    void everyTextReadsWhole_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<int>("page");
        // Three pages in two languages give six rows, each checked in a window of its own.
        for (int page = 1; page <= 3; ++page) {
            QTest::addRow("Chinese, page %d", page) << true << page;
            QTest::addRow("English, page %d", page) << false << page;
        }
    }

    void everyTextReadsWhole()
    {
        QFETCH(bool, chinese);
        QFETCH(int, page);
        auto form = shownForm(chinese);
        QCOMPARE(form->IsChineseUi(), chinese);
        form->toolPager()->setActivePage(form->toolPager()->page(page));
        QWidget *shown = form->toolPager()->activePage();
        // Waiting for the window to be exposed and then running the event loop once lets the
        // layouts settle before any geometry is read.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        const QRect window = form->rect();

        for (QWidget *widget : shown->findChildren<QWidget *>()) {
            // Hidden widgets are skipped, since their geometry says nothing about what the user
            // sees.
            if (!widget->isVisible())
                continue;
            // mapTo gives the widget's top-left corner in the window's coordinates; with the
            // widget's size, this rectangle must lie wholly inside the window.
            const QRect inWindow(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
            QVERIFY2(window.contains(inWindow), qPrintable(widget->objectName()));

            const QFontMetrics metrics = widget->fontMetrics();
            // Word-wrapping labels are left out, since they may break their text onto several
            // lines; a single-line label must fit its whole advance into its contents width.
            if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap()) {
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                         qPrintable(describe(label, label->text())));
            } else if (auto *glyph = qobject_cast<GlyphButton *>(widget); glyph && !glyph->text().isEmpty()) {
                // The text wraps in the button's width less the disc and 7 pixels. For example, a
                // 150-pixel button with a 32-pixel disc wraps its text in 111 pixels, and the
                // wrapped height must not exceed the button's height.
                const QRect room(0, 0, glyph->width() - GlyphButton::discSize - 7, 0);
                const int needed = metrics.boundingRect(room, Qt::TextWordWrap, glyph->text()).height();
                QVERIFY2(needed <= glyph->height(), qPrintable(describe(glyph, glyph->text())));
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !button->text().isEmpty()) {
                // Other buttons with text compare their preferred width against the width they
                // were given.
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(describe(button, button->text())));
            } else if (auto *group = qobject_cast<ListGroupPanel *>(widget)) {
                // The title wraps in the panel's width less 16. Its wrapped height plus 4 must fit
                // within the top contents margin, where the title is expected to be drawn.
                const QRect room(0, 0, group->width() - 16, 0);
                const int needed = metrics.boundingRect(room, Qt::TextWordWrap, group->title()).height();
                QVERIFY2(needed + 4 <= group->contentsMargins().top(), qPrintable(describe(group, group->title())));
            }
        }
    }

    void cutPromptShowsWholeAsHint()
    {
        auto form = shownForm(false);
        form->toolPager()->setActivePage(form->toolPager()->page(2));
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        int cut = 0;
        for (QLineEdit *field : form->toolPager()->activePage()->findChildren<QLineEdit *>()) {
            // Only visible fields with a prompt that PageKit reports as cut count towards the
            // test.
            if (!field->isVisible() || field->placeholderText().isEmpty() || !PageKit::PromptIsCut(field))
                continue;
            ++cut;
            // The tooltip event is sent at (5, 5) inside the field, with the matching global
            // position, as a hover would deliver it.
            QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(field, &hint);
            // QTRY_COMPARE keeps running the event loop until the tooltip shows the field's whole
            // prompt, or until it times out.
            QTRY_COMPARE(QToolTip::text(), field->placeholderText());
            // Hiding the tooltip stops the next field's comparison from seeing this field's text.
            QToolTip::hideText();
        }
        // The English Word batch page has such prompts (the picture and folder fields).
        QVERIFY(cut > 0);
        // This puts the interface language back to Chinese for whatever runs after this test.
        UiLanguage::activate(UiLanguage::kChinese);
    }
};

QTEST_MAIN(TestToolPageLayout)
#include "tst_toolpagelayout.moc"
