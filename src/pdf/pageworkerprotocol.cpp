/*
 * Builds and parses the one-line messages between a conversion and its page workers, and sends
 * them whole. Fields are split on single spaces, and texts are percent-encoded so that they never
 * contain a space or a line end. Both parsers return nullopt on a wrong field count, a field that
 * is not a number, or an out-of-range value, and the callers treat that as a broken worker or
 * parent.
 */
#include "pageworkerprotocol.h"

#include <QList>

#include <cerrno>

#include <sys/socket.h>

namespace PageWorkerProtocol {

namespace {

// Passing "-" as an extra character to encode turns every hyphen into %2D, so a bare "-" can only
// stand for an empty text.
QByteArray encoded(const QString &text)
{
    // An empty text still needs a field of its own: "-", which no encoded text is.
    return text.isEmpty() ? QByteArray("-") : text.toUtf8().toPercentEncoding(QByteArray(), "-");
}

QString decoded(const QByteArray &field)
{
    return field == "-" ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// For example "12" gives 12, while "x", "" or a number too large for int gives nullopt.
std::optional<int> number(const QByteArray &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QByteArray request(int page, const QString &path)
{
    return QByteArray::number(page) + ' ' + encoded(path) + '\n';
}

std::optional<std::pair<int, QString>> parseRequest(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 2)
        return std::nullopt;
    const std::optional<int> page = number(fields.at(0));
    // Page 0 is kept for the worker's reply that the PDF did not open, so every request names page
    // 1 or later.
    if (!page || *page < 1)
        return std::nullopt;
    return std::make_pair(*page, decoded(fields.at(1)));
}

QByteArray done(int page)
{
    return QByteArray::number(page) + " ok\n";
}

QByteArray failed(int page, const JobError &error)
{
    // Kind and subject travel as their enum numbers; parseReply checks them against the last
    // enumerators, Cancelled and Report.
    return QByteArray::number(page) + " error " + QByteArray::number(int(error.kind())) + ' '
        + QByteArray::number(int(error.subject())) + ' ' + encoded(error.path()) + ' ' + encoded(error.detail()) + '\n';
}

std::optional<Reply> parseReply(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(' ');
    const std::optional<int> page = fields.isEmpty() ? std::nullopt : number(fields.at(0));
    if (!page)
        return std::nullopt;
    // A done line has exactly two fields, for example "3 ok".
    if (fields.size() == 2 && fields.at(1) == "ok")
        return Reply{*page, std::nullopt};
    if (fields.size() != 6 || fields.at(1) != "error")
        return std::nullopt;
    const std::optional<int> kind = number(fields.at(2));
    const std::optional<int> subject = number(fields.at(3));
    // Numbers outside the enums' ranges are refused rather than cast to JobError's enums.
    if (!kind || !subject || *kind < 0 || *kind > int(JobError::Kind::Cancelled) || *subject < 0
        || *subject > int(JobError::Subject::Report))
        return std::nullopt;
    return Reply{*page, JobError(JobError::Kind(*kind), JobError::Subject(*subject), decoded(fields.at(4)),
                                 decoded(fields.at(5)))};
}

bool sendAll(int socket, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE, and a partial
        // send resumes at the first unsent byte.
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace PageWorkerProtocol
