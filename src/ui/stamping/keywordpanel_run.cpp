// What the keyword panel does: search, list, stamp, find and report.
#include "keywordpanel.h"

#include "joberror.h"
#include "jobs/joberrortext.h"
#include "jobs/jobrun.h"
#include "jobs/mainwindowservices.h"
#include "jobs/notices.h"
#include "keywordreport.h"
#include "keywordseal.h"
#include "matchhighlight.h"
#include "pageview.h"
#include "pdfkeywordreport.h"
#include "pdftextlayer.h"
#include "shell.h"
#include "stampingwindow.h"
#include "widgets/glyphbutton.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Compared with m_layerModified to notice a PDF rewritten under the same path.
QDateTime modified(const QString &path)
{
    return QFileInfo(path).lastModified();
}

} // namespace

// Drops everything tied to the shown PDF; the next textLayer call reads the file again.
void KeywordPanel::forgetDocument()
{
    m_layer.reset();
    m_matches.clear();
    m_pagesWithoutText.clear();
    m_found = {};
    matchList->clear();
    statusLabel->clear();
    m_highlight->clear();
}

PdfTextLayer *KeywordPanel::textLayer()
{
    const QString path = m_window.pdfPathEdit->text().trimmed();
    // A kept layer is dropped when the path differs or the file's modification time changed, for
    // example when the same PDF was rewritten.
    if (m_layer && (m_layer->path() != path || modified(path) != m_layerModified))
        forgetDocument();
    if (!m_layer) {
        try {
            // A throwing read is reported and leaves m_layer empty, so the next call tries again.
            m_layer = std::make_unique<PdfTextLayer>(path);
            m_layerModified = modified(path);
        } catch (const std::exception &error) {
            m_window.services().notices().ShowError(JobErrorText(error, m_window.services().IsChineseUi()));
            return nullptr;
        }
    }
    return m_layer.get();
}

bool KeywordPanel::checkKeywords()
{
    if (!QFileInfo(m_window.pdfPathEdit->text().trimmed()).isFile()) {
        m_window.services().notices().showInputBalloon(m_window.pdfChooserButton, QStringLiteral("请选择PDF文件。"), true);
        return false;
    }
    if (keywordEdit->text().isEmpty()) {
        m_window.services().notices().showInputBalloon(keywordEdit, QStringLiteral("请输入要查询的关键字。"), true);
        keywordEdit->setFocus();
        return false;
    }
    return true;
}

bool KeywordPanel::search(KeywordSearchResult &result)
{
    // The search runs as a job over the five action buttons; when the run does not start or an
    // input is missing, nothing is searched.
    JobRun run(m_window.services(), {listButton, stampAllButton, stampTickedButton, reportButton, findNextButton});
    if (!run.started() || !checkKeywords())
        return false;
    run.showBusy();
    PdfTextLayer *layer = textLayer();
    if (!layer)
        return false;
    // The run is ended before the error is shown, so the message appears over a window at rest.
    try {
        result = FindPdfKeywords(*layer, keywordEdit->text());
    } catch (const std::exception &error) {
        run.end();
        m_window.services().notices().ShowError(JobErrorText(error, m_window.services().IsChineseUi()));
        return false;
    }
    return true;
}

QString KeywordPanel::pagesWithoutTextLine(const QList<int> &pages) const
{
    if (pages.isEmpty())
        return {};
    const bool chinese = m_window.services().IsChineseUi();
    // The third argument picks the plural form by page count; pageRanges joins the pages with 、 in
    // Chinese and a comma otherwise.
    return tr("第 %1 页没有文字层（扫描件）", nullptr, static_cast<int>(pages.size()))
        .arg(PdfKeywordReport::pageRanges(pages, chinese ? QStringLiteral("、") : QStringLiteral(", ")));
}

void KeywordPanel::listMatches()
{
    KeywordSearchResult result;
    if (search(result))
        fillList(result);
}

void KeywordPanel::fillList(const KeywordSearchResult &result)
{
    // Listed as the pages are read; the report keeps the keywords' typed order.
    m_matches = result.matches;
    // Stable sort by page, then by start offset; matches at the same spot, such as two keywords
    // starting together, keep the order the search gave.
    std::stable_sort(m_matches.begin(), m_matches.end(), [](const KeywordMatch &a, const KeywordMatch &b) {
        return a.page != b.page ? a.page < b.page : a.start < b.start;
    });
    m_pagesWithoutText = result.pagesWithoutText;
    matchList->clear();
    for (qsizetype i = 0; i < m_matches.size(); ++i) {
        const KeywordMatch &match = m_matches.at(i);
        auto *item = new QTreeWidgetItem(matchList, {QString::number(match.page), match.context});
        // Each row stores its index into m_matches, which stampTicked and jumpToItem use to find
        // its match.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setCheckState(0, Qt::Checked);
        item->setToolTip(1, match.keyword);
    }
    QString status = tr("找到 %n 处", nullptr, static_cast<int>(m_matches.size()));
    const QString scanned = pagesWithoutTextLine(m_pagesWithoutText);
    if (!scanned.isEmpty())
        status += QLatin1Char('\n') + scanned;
    statusLabel->setText(status);
    // Highlights from before refer to the previous list, so they are cleared.
    m_highlight->clear();
}

void KeywordPanel::stampAll()
{
    // Lists afresh first, so every occurrence is sealed whatever is ticked.
    listMatches();
    if (!m_matches.isEmpty())
        stamp(m_matches);
}

void KeywordPanel::stampTicked()
{
    QList<KeywordMatch> ticked;
    for (int i = 0; i < matchList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = matchList->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked.append(m_matches.at(item->data(0, Qt::UserRole).toInt()));
    }
    if (ticked.isEmpty()) {
        m_window.services().notices().showInputBalloon(matchList, tr("请先列出并勾选要签章的位置。"), true);
        return;
    }
    stamp(ticked);
}

void KeywordPanel::stamp(const QList<KeywordMatch> &matches)
{
    if (!m_window.checkInputs())
        return;
    // Anchor index 1 puts the seal after the keyword, index 0 centres it; the millimetre offsets
    // shift it further, positive right and down.
    const KeywordSeal::Placement placement{
        anchorBox->currentIndex() == 1 ? KeywordSeal::Anchor::End : KeywordSeal::Anchor::Centre,
        QPointF(offsetXEdit->value(), offsetYEdit->value())};
    // One pixel of the seal is one point on the page.
    const QSizeF seal = m_window.seal().size();
    QList<SealRecord> records;
    for (const KeywordMatch &match : matches) {
        // Each top-left comes from the match box, the seal size and the placement, rounded to
        // whole points.
        const QPoint at = KeywordSeal::topLeft(match, seal, placement).toPoint();
        records.append({0, match.page, match.page, at.x(), at.y(), m_window.sealPath()});
    }
    m_window.placeSeals(records, tr("按关键字签章"));
    m_highlight->clear();
    // matches is never empty here, because stampAll checks m_matches and stampTicked returns
    // without ticks; so constFirst is valid and the view goes to the first seal's page.
    m_window.scrollToPage(matches.constFirst().page);
}

void KeywordPanel::jumpToItem(QTreeWidgetItem *item)
{
    if (item)
        showMatch(m_matches.at(item->data(0, Qt::UserRole).toInt()));
}

void KeywordPanel::showMatch(const KeywordMatch &match)
{
    PageView &view = *m_window.pageView;
    const PageLayout &layout = view.completeLayout();
    const QRect page = layout.pageRect(match.page);
    // Box coordinates are in page units; scaling by the zoom and adding the page's top-left gives
    // view coordinates. For example, a box centre (100,200) at zoom 1.5 on a page at (20,400)
    // gives (170,700).
    const QPointF centre = QPointF(page.topLeft()) + match.box().center() * layout.zoom();
    // The match centre is placed half a viewport from the top and from the left edge.
    view.setPosition(qRound(centre.y()) - view.clientHeight() / 2);
    QScrollBar *across = view.horizontalScrollBar();
    across->setValue(qRound(centre.x()) - view.viewport()->width() / 2);
    m_highlight->frame(match.page, match.box());
}

void KeywordPanel::findNext()
{
    const QString text = findEdit->text();
    if (text.isEmpty()) {
        m_window.services().notices().showInputBalloon(findEdit, tr("请输入要查找的文字。"), true);
        return;
    }
    if (!QFileInfo(m_window.pdfPathEdit->text().trimmed()).isFile()) {
        m_window.services().notices().showInputBalloon(m_window.pdfChooserButton, QStringLiteral("请选择PDF文件。"), true);
        return;
    }
    PdfTextLayer *layer = textLayer();
    if (!layer)
        return;
    // A new text is looked for from the page in view; the same one goes on after the last found.
    KeywordMatch after = m_found;
    if (after.page == 0 || after.keyword != text) {
        after = {};
        after.keyword = text;
        after.page = std::max(1, m_window.pageView->shownPage());
        after.start = -1;
    }
    // Page 0 means no further occurrence; the find state then resets, so the next press starts
    // again from the page in view.
    const KeywordMatch found = FindNextPdfKeyword(*layer, text, &after);
    if (found.page == 0) {
        m_found = {};
        m_highlight->clear();
        statusLabel->setText(tr("未找到“%1”").arg(text));
        return;
    }
    m_found = found;
    showMatch(found);
    statusLabel->setText(tr("“%1”在第 %2 页").arg(text).arg(found.page));
}

void KeywordPanel::showReport()
{
    KeywordSearchResult result;
    if (!search(result))
        return;
    fillList(result);
    QStringList lines = PdfKeywordReport::lines(result);
    const QString scanned = pagesWithoutTextLine(result.pagesWithoutText);
    if (!scanned.isEmpty())
        lines.append(scanned);
    Notices &notices = m_window.services().notices();
    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + QStringLiteral("\r\n");
    // The report box comes first; only then is the file written and, when that succeeds, opened.
    notices.ShowChineseBox(QStringLiteral("提示"), text, Notices::BoxIcon::Information);
    try {
        Word::WriteReportFile(lines);
    } catch (const JobError &error) {
        notices.ShowError(JobErrorText(error, m_window.services().IsChineseUi()));
        return;
    }
    m_window.services().shell().openFile(Word::ReportFilePath());
}
