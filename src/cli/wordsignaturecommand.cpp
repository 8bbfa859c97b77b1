#include "commands.h"

#include "signaturejob.h"
#include "headlesswordprocessor.h"

// marvessa-cli word-signature: a signature picture after every occurrence of a keyword, saved as
// a copy; prints the page of each picture, one per line.

int Cli::wordSignature(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("picture"), QStringLiteral("signature picture (required)"), QStringLiteral("FILE")},
        {QStringLiteral("keyword"), QStringLiteral("text after which the picture goes (required)"), QStringLiteral("TEXT")},
        {QStringLiteral("original"), QStringLiteral("the picture's own size (default)")},
        {QStringLiteral("small"), QStringLiteral("100 x 41 points")},
        {QStringLiteral("out"), QStringLiteral("the signed copy (.docx, .odt or .pdf)"), QStringLiteral("FILE")},
    });
    Word::SignatureJobOptions options;
    const std::optional<QString> document = parseWordArguments(parser, QStringLiteral("word-signature"), arguments, true);
    if (!document)
        return Success;
    options.documentPath = *document;
    options.picturePath = parser.value(QStringLiteral("picture"));
    options.keyword = parser.value(QStringLiteral("keyword"));
    if (options.picturePath.isEmpty())
        throw UsageError(QStringLiteral("--picture FILE is needed"));
    if (options.keyword.isEmpty())
        throw UsageError(QStringLiteral("--keyword TEXT is needed"));
    if (parser.isSet(QStringLiteral("original")) && parser.isSet(QStringLiteral("small")))
        throw UsageError(QStringLiteral("--original and --small exclude each other"));
    options.originalSize = !parser.isSet(QStringLiteral("small"));
    options.saveAs = parser.value(QStringLiteral("out"));

    HeadlessWordProcessor processor;
    const Word::SignatureJobResult result = Word::instQm(*processor, options);
    if (result.pages.isEmpty())
        throw JobError(QStringLiteral("Keyword not found."));
    for (int page : result.pages)
        printLine(QString::number(page));
    return Success;
}
