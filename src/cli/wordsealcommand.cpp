#include "cliarguments.h"
#include "commands.h"

#include "sealjob.h"
#include "headlesswordprocessor.h"

#include <QRegularExpression>

// marvessa-cli word-seal: the seal on every page of a Word document, saved as a copy because no
// user is there to check and save the open document.

namespace {

std::optional<QSizeF> sealSize(const QString &value)
{
    if (value == QLatin1String("own"))
        return std::nullopt;
    static const QRegularExpression pair(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$"));
    const QRegularExpressionMatch match = pair.match(value);
    const QSizeF size = match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                                         : QSizeF();
    if (size.isEmpty())
        throw Cli::UsageError(QStringLiteral("--size must be own or WxH in points, for example 150x150"));
    return size;
}

} // namespace

int Cli::wordSeal(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("seal"), QStringLiteral("seal picture (required)"), QStringLiteral("FILE")},
        {QStringLiteral("size"), QStringLiteral("own (pixels as points) or WxH in points"), QStringLiteral("SIZE"), QStringLiteral("own")},
        {QStringLiteral("position"), QStringLiteral("seal position: ") + sealPositionChoices(), QStringLiteral("POS"), QStringLiteral("center")},
        {QStringLiteral("rotate"), QStringLiteral("turn each seal by a random angle (default)")},
        {QStringLiteral("no-rotate"), QStringLiteral("do not turn the seals")},
        {QStringLiteral("out"), QStringLiteral("the stamped copy (.docx, .odt or .pdf)"), QStringLiteral("FILE")},
    });
    Word::SealJobOptions options;
    const std::optional<QString> document = parseWordArguments(parser, QStringLiteral("word-seal"), arguments, true);
    if (!document)
        return Success;
    options.documentPath = *document;
    options.picturePath = parser.value(QStringLiteral("seal"));
    if (options.picturePath.isEmpty())
        throw UsageError(QStringLiteral("--seal FILE is needed"));
    options.customSize = sealSize(parser.value(QStringLiteral("size")));
    options.position = sealPositionOption(parser);
    if (parser.isSet(QStringLiteral("rotate")) && parser.isSet(QStringLiteral("no-rotate")))
        throw UsageError(QStringLiteral("--rotate and --no-rotate exclude each other"));
    options.randomRotation = !parser.isSet(QStringLiteral("no-rotate"));
    options.saveAs = parser.value(QStringLiteral("out"));

    HeadlessWordProcessor processor;
    const Word::SealJobResult result = Word::InsertPicOk(*processor, options);
    printLine(QStringLiteral("%1 pages stamped").arg(result.count));
    return Success;
}
