/*
 * Signs one PDF from the command line: the options are checked and gathered into a SignPdfOptions,
 * the password is read from its file, and SignPdf does the signing and reports the output path
 * that is printed. Exactly one placement is accepted. It is either a page with a corner from --at,
 * a page with a named --position, or a --keyword whose first occurrence picks the page. Usage
 * mistakes end as a Cli::UsageError before the password file is read.
 */
#include "cliarguments.h"
#include "commands.h"

#include "keywordsealarguments.h"
#include "signpdfjob.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

// marvessa-cli pdf-sign: a certificate signature with the seal as its appearance, written as an
// incremental update. Prints the output path alone on standard output. The password comes from a
// file (or standard input for "-") so it never shows in the process list or the environment.

namespace {

// Reads only the first line of the file, or of standard input when the path is "-". A file that
// cannot be opened is a usage error naming the path and Qt's reason. An empty file gives an empty
// password.
QByteArray readPassword(const QString &path)
{
    QFile file;
    // The comma expression sets the file name before opening it, so both branches yield the result
    // of open.
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw Cli::UsageError(QStringLiteral("cannot read the password file %1: %2").arg(path, file.errorString()));
    // readLine returns the line with its terminator. The loop below strips any run of trailing CR
    // and LF, so "secret\r\n" becomes "secret", while spaces and tabs stay part of the password.
    QByteArray password = file.readLine();
    // One line; its line end is not part of the password.
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    return password;
}

// "X:Y": the seal's top-left corner in points right of and below the top-left corner of the page
// as shown.
QPointF corner(const QString &at)
{
    // Each coordinate is an optional minus sign, digits and an optional fraction. "400:650" gives
    // (400, 650) and "-12.5:3" gives (-12.5, 3), while "+4:5", ".5:5", "1e3:5" and "400,650" are
    // refused.
    static const QRegularExpression form(QStringLiteral("^(-?[0-9]+(?:\\.[0-9]+)?):(-?[0-9]+(?:\\.[0-9]+)?)$"));
    const QRegularExpressionMatch match = form.match(at);
    if (!match.hasMatch())
        throw Cli::UsageError(QStringLiteral("--at must be X:Y in points, for example 400:650 (got '%1')").arg(at));
    return QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

} // namespace

int Cli::pdfSign(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Signs a PDF with the certificate of a PKCS#12 file (PAdES, ETSI.CAdES.detached); the seal "
                       "picture is the signature's visible appearance, at a point of a page, at a position on a page "
                       "or at a keyword of the text. The signature is appended to the file as an "
                       "incremental update, so earlier signatures stay valid. Written as FILE_yyyymmdd_hhnnss.pdf "
                       "beside the source unless --out is given."));
    parser.addOptions({
        {QStringLiteral("p12"), QStringLiteral("the signer's certificate and private key"), QStringLiteral("FILE.p12")},
        {QStringLiteral("password-file"), QStringLiteral("file whose first line is the PKCS#12 password; - reads it "
                                                         "from standard input"),
         QStringLiteral("F")},
        {QStringLiteral("seal"), QStringLiteral("the seal picture, at its size in millimetres"), QStringLiteral("S")},
        {QStringLiteral("page"), QStringLiteral("the page to sign on (with --at or --position; default 1)"), QStringLiteral("N")},
        {QStringLiteral("at"), QStringLiteral("the seal's top-left corner X, Y points right of and below the top-left "
                                              "corner of the page as shown"),
         QStringLiteral("X:Y")},
        {QStringLiteral("position"), QStringLiteral("the seal flush with the page edges: ") + sealPositionChoices(),
         QStringLiteral("NAME")},
        {QStringLiteral("keyword"), QStringLiteral("the seal at the first occurrence of K in the text layer, in reading "
                                                   "order (found as typed, | included)"),
         QStringLiteral("K")},
        {QStringLiteral("reason"), QStringLiteral("reason for signing, shown by PDF readers"), QStringLiteral("R")},
        {QStringLiteral("location"), QStringLiteral("place of signing, shown by PDF readers"), QStringLiteral("L")},
        {QStringLiteral("out"), QStringLiteral("the signed file"), QStringLiteral("OUT.pdf")},
    });
    parser.addOptions(keywordPlacementOptions());
    parser.addPositionalArgument(QStringLiteral("pdf"), QStringLiteral("the PDF file to sign"), QStringLiteral("FILE.pdf"));
    // When parseCommandLine returns false, the command ends with Success and nothing is signed.
    if (!parseCommandLine(parser, QStringLiteral("pdf-sign"), arguments))
        return Success;
    if (parser.positionalArguments().size() != 1)
        throw UsageError(QStringLiteral("give exactly one PDF file"));

    SignPdfOptions options;
    options.pdfPath = parser.positionalArguments().constFirst();
    options.certificatePath = requiredValue(parser, QStringLiteral("p12"), QStringLiteral("FILE.p12"));
    const QString passwordFile = requiredValue(parser, QStringLiteral("password-file"), QStringLiteral("F"));
    options.sealPath = requiredValue(parser, QStringLiteral("seal"), QStringLiteral("S"));

    // Counting the set options catches both none and several: --at with --keyword gives 2 and is
    // refused, as is a command with none of the three.
    const int places = int(parser.isSet(QStringLiteral("at"))) + int(parser.isSet(QStringLiteral("position")))
                       + int(parser.isSet(QStringLiteral("keyword")));
    if (places != 1)
        throw UsageError(QStringLiteral("give one of --page N --at X:Y, --position NAME or --keyword K"));
    // --at must name its page; --position alone falls back to page 1 below.
    if (parser.isSet(QStringLiteral("at")) && !parser.isSet(QStringLiteral("page")))
        throw UsageError(QStringLiteral("--at needs --page N"));
    options.keywordPlacement = keywordPlacement(parser);
    if (parser.isSet(QStringLiteral("keyword"))) {
        // The keyword's occurrence decides the page.
        if (parser.isSet(QStringLiteral("page")))
            throw UsageError(QStringLiteral("--page goes with --at or --position, not with --keyword"));
        options.keyword = requiredValue(parser, QStringLiteral("keyword"), QStringLiteral("K"));
    } else {
        // Pages from 1 to 1000000 are accepted; this function does not check them against the
        // document's page count.
        options.page = parser.isSet(QStringLiteral("page")) ? wholeNumber(parser, QStringLiteral("page"), 1, 1000000) : 1;
        if (parser.isSet(QStringLiteral("at")))
            options.offset = corner(parser.value(QStringLiteral("at")));
        else
            options.position = sealPositionOption(parser);
    }
    // Reason, location and output path stay empty when their options are absent.
    options.reason = parser.value(QStringLiteral("reason"));
    options.location = parser.value(QStringLiteral("location"));
    options.outputPath = parser.value(QStringLiteral("out"));

    // The password is read only after every usage check has passed, and the buffer is overwritten
    // with zero bytes once SignPdf returns.
    options.password = readPassword(passwordFile);
    const SignPdfResult result = SignPdf(options);
    options.password.fill('\0');
    printLine(result.outputPath);
    return Success;
}
