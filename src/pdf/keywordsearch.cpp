#include "keywordsearch.h"

#include "pdftextlayer.h"

#include <algorithm>

namespace {

constexpr int kContextCharacters = 8;

bool isLineBreak(QChar character)
{
    return character == QLatin1Char('\r') || character == QLatin1Char('\n');
}

// A page's text with the line breaks of the text layer taken out, and where each of its
// characters lies in the text layer.
struct JoinedText
{
    explicit JoinedText(const QString &layerText)
    {
        text.reserve(layerText.size());
        at.reserve(layerText.size());
        for (int i = 0; i < layerText.size(); ++i) {
            if (isLineBreak(layerText.at(i)))
                continue;
            text.append(layerText.at(i));
            at.append(i);
        }
    }

    QString text;
    QList<int> at;
};

// Whether two boxes lie on one line as the page shows it: the text layer breaks some lines of
// turned text into pieces.
bool sameLine(const QRectF &a, const QRectF &b)
{
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap > std::min(a.height(), b.height()) / 2;
}

// Where the match lies: one box per line, a run of characters the text layer keeps together,
// joined with the next where the page shows both on one line.
void measure(PdfTextLayer &layer, KeywordMatch &match)
{
    const QString &text = layer.pageText(match.page);
    const auto addRun = [&](int first, int end) {
        if (end <= first)
            return;
        const QRectF box = layer.box(match.page, first, end - first);
        if (box.isNull())
            return;
        if (!match.lines.isEmpty() && sameLine(match.lines.constLast(), box))
            match.lines.last() |= box;
        else
            match.lines.append(box);
    };
    qsizetype remaining = match.keyword.size();
    int runStart = match.start;
    int i = match.start;
    for (; remaining > 0 && i < text.size(); ++i) {
        if (isLineBreak(text.at(i))) {
            addRun(runStart, i);
            runStart = i + 1;
        } else {
            --remaining;
        }
    }
    addRun(runStart, i);
}

// Every occurrence of keyword on page, each going on after the end of the one before; without
// their boxes, which cost a read of the page each.
QList<KeywordMatch> pageMatches(PdfTextLayer &layer, int page, const QString &keyword)
{
    QList<KeywordMatch> matches;
    const QString &layerText = layer.pageText(page);
    if (keyword.isEmpty() || layerText.isEmpty())
        return matches;
    const QString wanted = FoldTextLayerCharacters(keyword);
    const JoinedText joined(layerText);
    for (qsizetype found = joined.text.indexOf(wanted, 0, Qt::CaseSensitive); found >= 0;
         found = joined.text.indexOf(wanted, found + wanted.size(), Qt::CaseSensitive)) {
        KeywordMatch match;
        match.keyword = keyword;
        match.page = page;
        match.pageSize = layer.pageSize(page);
        match.start = joined.at.at(found);
        const qsizetype from = std::max<qsizetype>(0, found - kContextCharacters);
        match.context = joined.text.mid(from, found + wanted.size() + kContextCharacters - from);
        matches.append(match);
    }
    return matches;
}

} // namespace

QRectF KeywordMatch::box() const
{
    QRectF widest;
    for (const QRectF &line : lines) {
        if (line.width() > widest.width())
            widest = line;
    }
    return widest;
}

QStringList SplitPdfKeywords(const QString &typed)
{
    return typed.split(QLatin1Char('|'), Qt::KeepEmptyParts);
}

KeywordSearchResult FindPdfKeywords(const KeywordSearchOptions &options, const JobProgress &progress)
{
    PdfTextLayer layer(options.pdfPath.trimmed());
    return FindPdfKeywords(layer, options.keywords, progress, options.boxes);
}

KeywordSearchResult FindPdfKeywords(PdfTextLayer &layer, const QString &keywords, const JobProgress &progress,
                                    bool boxes)
{
    const QStringList wanted = SplitPdfKeywords(keywords);
    KeywordSearchResult result;
    result.pageCount = layer.pageCount();
    QList<QList<KeywordMatch>> byKeyword(wanted.size());
    if (progress)
        progress(0, result.pageCount);
    for (int page = 1; page <= result.pageCount; ++page) {
        if (layer.pageText(page).isEmpty())
            result.pagesWithoutText.append(page);
        for (qsizetype k = 0; k < wanted.size(); ++k) {
            for (KeywordMatch &match : pageMatches(layer, page, wanted.at(k))) {
                if (boxes)
                    measure(layer, match);
                byKeyword[k].append(match);
            }
        }
        if (progress)
            progress(page, result.pageCount);
    }
    for (const QList<KeywordMatch> &matches : std::as_const(byKeyword))
        result.matches += matches;
    return result;
}

KeywordMatch FindNextPdfKeyword(PdfTextLayer &layer, const QString &keyword, const KeywordMatch *after)
{
    const int pages = layer.pageCount();
    if (pages == 0)
        return {};
    const int firstPage = after ? after->page : 1;
    // Round the document once, back to the page of `after` for what lies before it there.
    for (int step = 0; step <= pages; ++step) {
        const int page = (firstPage - 1 + step) % pages + 1;
        for (KeywordMatch &match : pageMatches(layer, page, keyword)) {
            const bool beyond = !after || step > 0 || match.start > after->start;
            const bool before = after && step == pages && match.start > after->start;
            if (beyond && !before) {
                measure(layer, match);
                return match;
            }
        }
    }
    return {};
}
