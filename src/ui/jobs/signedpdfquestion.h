#pragma once

#include <QString>
#include <QStringList>

class Notices;

// The question asked before stamping digitally signed PDFs. Stamping need not break their
// signature: written as an incremental update after the original bytes, the stamp leaves each
// signature valid for the revision it signed, and PDF readers list the stamp as a change made
// after signing. Rewriting the file, the old way, invalidates the signature. The user picks one
// of the two or stops. (Files certified to allow no changes are never asked about: no stamping
// job writes them.)

enum class SignedPdfAnswer { Incremental, Rewrite, Cancel };

// What is stamped, which the question names: a watermark (the PDF page) or seals (the
// flexible-stamping window).
enum class SignedPdfStamp { Watermark, Seals };

// The question in the interface language; with listFiles (a folder run) it speaks of several
// files, lists them, and its third answer skips them instead of cancelling.
QString SignedPdfQuestion(SignedPdfStamp stamp, const QStringList &signedFiles, bool chineseUi, bool listFiles);

// The three answers' button texts, in the order AskChoice offers them: incremental update,
// rewrite, cancel (skip these files, with listFiles).
QStringList SignedPdfAnswers(bool chineseUi, bool listFiles);

// Asks the question through notices.
SignedPdfAnswer AskSignedPdfWrite(Notices &notices, SignedPdfStamp stamp, const QStringList &signedFiles, bool chineseUi,
                                  bool listFiles);

// Turns the answer into a stamping job's options: incremental set for Incremental, rewrite
// (allowSigned) for Rewrite; false for Cancel, which sets neither.
bool TakeSignedPdfAnswer(SignedPdfAnswer answer, bool &incremental, bool &rewrite);
