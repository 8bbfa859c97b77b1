#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

class IncrementalUpdate;
class QPDF;
class QPDFObjectHandle;

// A signature field of an incremental update: a widget on a page with the seal as its appearance
// and a signature dictionary whose /ByteRange and /Contents are filled once the file's bytes are
// known. The signature covers the whole file except the /Contents hex string.
struct SignatureField
{
    QRectF rect;            // the widget's rectangle in the page's default user space
    int appearance = 0;     // the form XObject shown
    QString reason;
    QString location;
    QString signerName;
    int contentsBytes = 0;  // room for the DER signature
    int signatureNumber = 0; // the signature dictionary's object (set by AddSignatureField)

    // Where the placeholders are, as offsets in the whole file (set by locate()); they lie in
    // the update, which starts at base.
    qsizetype base = 0;
    qsizetype byteRangeAt = -1;
    qsizetype contentsAt = -1; // the "<" of the hex string
    qsizetype contentsEnd = -1; // after its ">"
    qsizetype fileSize = 0;

    void locate(const QByteArray &original, const QByteArray &tail, const IncrementalUpdate &update);
    void fillByteRange(QByteArray &tail) const;
    // The SHA-256 of the signed bytes: the whole file but the /Contents hex string.
    QByteArray digest(const QByteArray &original, const QByteArray &tail) const;
    // Throws JobError (kind Other) when der does not fit, which signatureSpace() rules out.
    void fillContents(QByteArray &tail, const QByteArray &der) const;
};

// Adds the widget (merged with its field), the signature dictionary, and the page, AcroForm and
// catalog changes that make the field part of the form. The field is named "SignatureN", the
// first N free among the form's fields; /SigFlags gets 3 (signatures exist, append only).
void AddSignatureField(IncrementalUpdate &update, QPDF &qpdf, QPDFObjectHandle page, SignatureField &field);
