/*
 * Reads the seal picture, size, position and rotation into SealJobOptions, then stamps through
 * runWordCommand and prints the job's count. The size text becomes either no custom size or a size
 * in points while the options are read, before the office starts, so a bad value fails as a usage
 * error.
 */
#include "cliarguments.h"
#include "commands.h"

#include "sealjob.h"
#include "wordcommand.h"
#include "stopsignals.h"

#include <QRegularExpression>

// marvessa-cli word-seal: the seal on every page of a Word document, saved as a copy.

namespace {

// "own" gives nullopt. Otherwise the width and height are digits with an optional fraction, joined
// by a lower-case x, as in 150x150 or 72.5x40.
std::optional<QSizeF> sealSize(const QString &value)
{
    if (value == QLatin1String("own"))
        return std::nullopt;
    static const QRegularExpression pair(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$"));
    const QRegularExpressionMatch match = pair.match(value);
    const QSizeF size = match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                                         : QSizeF();
    // A failed match gives the invalid QSizeF(), and isEmpty is true for it and for any zero side,
    // so both 0x150 and 15cm end here.
    if (size.isEmpty())
        throw Cli::UsageError(QStringLiteral("--size must be own or WxH in points, for example 150x150"));
    return size;
}

void readSealOptions(const QCommandLineParser &parser, Word::SealJobOptions &options)
{
    options.picturePath = Cli::requiredValue(parser, QStringLiteral("seal"), QStringLiteral("FILE"));
    options.customSize = sealSize(parser.value(QStringLiteral("size")));
    options.position = Cli::sealPositionOption(parser);
    options.randomRotation = Cli::switchedOn(parser, QStringLiteral("rotate"), QStringLiteral("no-rotate"));
}

void stampPages(Word::WordProcessor &office, const Word::SealJobOptions &options)
{
    Cli::printLine(QStringLiteral("%1 pages stamped").arg(Word::SealEveryPage(office, options, Cli::stopOnSignal()).count));
}

} // namespace

int Cli::wordSeal(const QStringList &arguments)
{
    // --size defaults to own and --position to center; the position choices and their text come
    // from sealPositionChoices.
    const WordCommand command{
        QStringLiteral("word-seal"),
        {
            {QStringLiteral("seal"), QStringLiteral("seal picture (required)"), QStringLiteral("FILE")},
            {QStringLiteral("size"), QStringLiteral("own (pixels as points) or WxH in points"), QStringLiteral("SIZE"), QStringLiteral("own")},
            {QStringLiteral("position"), QStringLiteral("seal position: ") + sealPositionChoices(), QStringLiteral("POS"), QStringLiteral("center")},
            {QStringLiteral("rotate"), QStringLiteral("turn each seal by a random angle (default)")},
            {QStringLiteral("no-rotate"), QStringLiteral("do not turn the seals")},
        },
        QStringLiteral("the stamped copy (.docx, .odt or .pdf)"),
    };
    return runWordCommand<Word::SealJobOptions>(command, arguments, readSealOptions, stampPages);
}
