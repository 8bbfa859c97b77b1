#pragma once

#include "joberror.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What a conversion and its page workers (marvessa-pdf-pages) say to each other over the socket
// that is the worker's standard input and output: one line per message, numbers in decimal,
// paths and texts percent-encoded UTF-8, so that no name can break a line.
//
//   to the worker:   "<page> <picture path>"                  make the picture of page
//   from the worker: "<page> ok"                               the picture is in place
//                    "<page> error <kind> <subject> <path> <detail>"
//                                                              it is not; page 0: the PDF did not open
namespace PageWorkerProtocol {

QByteArray request(int page, const QString &path);
// The page and path of a request line (without its line end); nullopt when it is not one.
std::optional<std::pair<int, QString>> parseRequest(const QByteArray &line);

QByteArray done(int page);
QByteArray failed(int page, const JobError &error);

struct Reply
{
    int page = 0;
    std::optional<JobError> error; // none: the picture is in place
};
// The reply of a line (without its line end); nullopt when it is not one.
std::optional<Reply> parseReply(const QByteArray &line);

// Sends all of bytes on the socket, going on after interruptions and without SIGPIPE; false when
// the other side is gone.
bool sendAll(int socket, const QByteArray &bytes);

} // namespace PageWorkerProtocol
