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

// Every occurrence of keyword on page, each going on after the end of the one before.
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
        // One box per line: a run of characters the text layer keeps together, joined with the
        // next where the page shows both on one line.
        qsizetype runStart = found;
        const qsizetype end = found + wanted.size();
        for (qsizetype i = found + 1; i <= end; ++i) {
            if (i == end || joined.at.at(i) != joined.at.at(i - 1) + 1) {
                const int first = joined.at.at(runStart);
                const QRectF box = layer.box(page, first, joined.at.at(i - 1) - first + 1);
                if (!box.isNull() && !match.lines.isEmpty() && sameLine(match.lines.constLast(), box))
                    match.lines.last() |= box;
                else if (!box.isNull())
                    match.lines.append(box);
                runStart = i;
            }
        }
        const qsizetype from = std::max<qsizetype>(0, found - kContextCharacters);
        match.context = joined.text.mid(from, end + kContextCharacters - from);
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
    return FindPdfKeywords(layer, options.keywords, progress);
}

KeywordSearchResult FindPdfKeywords(PdfTextLayer &layer, const QString &keywords, const JobProgress &progress)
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
        for (qsizetype k = 0; k < wanted.size(); ++k)
            byKeyword[k] += pageMatches(layer, page, wanted.at(k));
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
        for (const KeywordMatch &match : pageMatches(layer, page, keyword)) {
            const bool beyond = !after || step > 0 || match.start > after->start;
            const bool before = after && step == pages && match.start > after->start;
            if (beyond && !before)
                return match;
        }
    }
    return {};
}
