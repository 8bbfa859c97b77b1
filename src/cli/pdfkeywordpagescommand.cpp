/*
 * Prints the PdfKeywordReport lines for a PDF and a |-separated keyword list, then one line naming
 * the pages without a text layer. Those pages are given as ranges joined by the Chinese
 * enumeration comma.
 */
#include "cliarguments.h"
#include "commands.h"

#include "keywordsearch.h"
#include "pdfkeywordreport.h"

#include <QCommandLineParser>

// marvessa-cli pdf-keyword-pages: the keyword page report of a PDF, printed in the words of the
// window's report (Chinese, as the Word page's report); the PDF is only read.

int Cli::pdfKeywordPages(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("For each keyword, the pages of the PDF's text layer it occurs on, one "
                                                    "line per keyword and page, then the pages without a text layer."));
    parser.addOption({QStringLiteral("keywords"), QStringLiteral("keywords separated by | (required)"), QStringLiteral("A|B")});
    parser.addPositionalArgument(QStringLiteral("pdf"), QStringLiteral("the PDF file to search"), QStringLiteral("FILE.pdf"));
    if (!parseCommandLine(parser, QStringLiteral("pdf-keyword-pages"), arguments))
        return Success;
    // --keywords is checked before the file count, so a call with neither reports the missing
    // keywords first.
    const QString keywords = requiredValue(parser, QStringLiteral("keywords"), QStringLiteral("A|B"));
    if (parser.positionalArguments().size() != 1)
        throw UsageError(QStringLiteral("give exactly one PDF file"));

    const KeywordSearchResult result = FindPdfKeywords({parser.positionalArguments().constFirst(), keywords, false});
    for (const QString &line : PdfKeywordReport::lines(result))
        printLine(line);
    if (!result.pagesWithoutText.isEmpty())
        printLine(QStringLiteral("第 %1 页没有文字层（扫描件）")
                      .arg(PdfKeywordReport::pageRanges(result.pagesWithoutText, QStringLiteral("、"))));
    // Returns Success even when no keyword occurs; only argument errors and failures thrown by the
    // search change the exit code.
    return Success;
}
