/*
 * Adds a signature field to an incremental update and later fills in its signature.
 * AddSignatureField writes a /Sig dictionary with a fixed-width /ByteRange placeholder and a
 * zero-filled /Contents hex string. It also writes a widget, and rewrites the page or its /Annots
 * array, the AcroForm and, when needed, the catalog. After IncrementalUpdate::write(), the calls
 * run in this order. locate() finds the placeholders in the update's bytes, and fillByteRange()
 * writes the real ranges. digest() then hashes everything except the hex string, and
 * fillContents() writes the DER signature into it. Each patch keeps lengths unchanged, so the
 * offsets stay valid.
 */
#include "signaturefield.h"

#include "incrementalupdate.h"
#include "joberror.h"

#include <qpdf/QPDF.hh>

#include <openssl/evp.h>

#include <QDateTime>
#include <QSet>

#include <map>
#include <memory>

namespace {

// "[0 ********** ********** **********]": room for offsets and lengths of up to ten digits.
const QByteArray kByteRangePlaceholder = "[0 " + QByteArray(10, '*') + ' ' + QByteArray(10, '*') + ' '
                                         + QByteArray(10, '*') + ']';

QByteArray reference(QPDFObjectHandle object)
{
    // An indirect reference built from qpdf's object number and generation.
    return QByteArray::number(object.getObjectID()) + ' ' + QByteArray::number(object.getGeneration()) + " R";
}

QByteArray reference(int number)
{
    return QByteArray::number(number) + " 0 R";
}

// A PDF text string in UTF-16BE with its byte-order mark, as hex: any language, no escaping.
QByteArray textString(const QString &text)
{
    // FE FF is the byte-order mark; each QChar is a UTF-16 code unit written high byte first, so a
    // surrogate pair becomes four bytes. For example, "Ä" gives <FEFF00C4>.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xff);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray pdfDate(const QDateTime &when)
{
    // The offset is in minutes. For example, UTC+2 gives 120, written "+02'00'"; UTC gives "Z".
    const int offset = when.offsetFromUtc() / 60;
    const QString zone = offset == 0 ? QStringLiteral("Z")
                                     : QStringLiteral("%1%2'%3'")
                                           .arg(offset < 0 ? u'-' : u'+')
                                           .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
                                           .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
    return "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone.toLatin1() + ')';
}

// The dictionary with the given entries added or replaced, in PDF syntax; the dictionary's own
// entries are written as qpdf reads them (references stay references).
QByteArray withEntries(QPDFObjectHandle dictionary, const std::map<std::string, QByteArray> &entries)
{
    // shallowCopy leaves qpdf's object untouched; a missing or non-dictionary value starts from an
    // empty dictionary.
    QPDFObjectHandle copy = dictionary.isDictionary() ? dictionary.shallowCopy() : QPDFObjectHandle::newDictionary();
    for (const auto &entry : entries)
        copy.removeKey(entry.first);
    QByteArray text = QByteArray::fromStdString(copy.unparseResolved());
    // Cuts from the last ">>" to the end; for example "<< /A 1 >>" becomes "<< /A 1 ", to which
    // the new entries and ">>" are appended.
    text.chop(text.size() - text.lastIndexOf(">>"));
    for (const auto &[key, value] : entries)
        text += QByteArray::fromStdString(key) + ' ' + value + ' ';
    return text + ">>";
}

// The array's items followed by one more.
QByteArray withItem(QPDFObjectHandle array, const QByteArray &item)
{
    // A missing or non-array /Annots or /Fields starts as an empty array.
    QByteArray text = array.isArray() ? QByteArray::fromStdString(array.unparseResolved()) : QByteArray("[]");
    // Cuts from the final ']' so the item goes inside before a new closing bracket.
    text.chop(text.size() - text.lastIndexOf(']'));
    return text + ' ' + item + " ]";
}

QString freeFieldName(QPDFObjectHandle fields)
{
    QSet<QString> taken;
    // With no /Fields array the loop does not run and "Signature1" is chosen.
    for (int i = 0; fields.isArray() && i < fields.getArrayNItems(); ++i) {
        QPDFObjectHandle name = fields.getArrayItem(i).getKey("/T");
        if (name.isString())
            taken.insert(QString::fromStdString(name.getUTF8Value()));
    }
    // The set is finite, so some n is always free.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Signature%1").arg(n);
        if (!taken.contains(name))
            return name;
    }
}

} // namespace

void AddSignatureField(IncrementalUpdate &update, QPDF &qpdf, QPDFObjectHandle page, SignatureField &field)
{
    QPDFObjectHandle root = qpdf.getRoot();
    QPDFObjectHandle form = root.getKey("/AcroForm");
    QPDFObjectHandle fields = form.getKey("/Fields");

    // The signature dictionary is numbered first so the widget's /V can reference it.
    field.signatureNumber = update.newObjectNumber();
    // The /Contents hex string holds 2 × contentsBytes zeros, room for that many DER bytes.
    QByteArray signature = "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /ETSI.CAdES.detached /ByteRange "
                           + kByteRangePlaceholder + "\n/Contents <" + QByteArray(2 * field.contentsBytes, '0')
                           + ">\n/M " + pdfDate(QDateTime::currentDateTime());
    if (!field.signerName.isEmpty())
        signature += " /Name " + textString(field.signerName);
    if (!field.reason.isEmpty())
        signature += " /Reason " + textString(field.reason);
    if (!field.location.isEmpty())
        signature += " /Location " + textString(field.location);
    update.setObject(field.signatureNumber, 0, signature + " >>");

    const int widget = update.newObjectNumber();
    const QRectF r = field.rect;
    // /F 132 is Print (4) plus Locked (128). The rectangle is written as left, top, right, bottom;
    // on a normalized QRectF holding y-up user coordinates these are llx, lly, urx, ury.
    update.setObject(widget, 0,
                     "<< /Type /Annot /Subtype /Widget /FT /Sig /T " + textString(freeFieldName(fields))
                         + " /F 132 /Rect [" + QByteArray::number(r.left(), 'f', 4) + ' '
                         + QByteArray::number(r.top(), 'f', 4) + ' ' + QByteArray::number(r.right(), 'f', 4) + ' '
                         + QByteArray::number(r.bottom(), 'f', 4) + "] /P " + reference(page) + " /V "
                         + reference(field.signatureNumber) + " /AP << /N " + reference(field.appearance) + " >> >>");

    QPDFObjectHandle annots = page.getKey("/Annots");
    // An indirect /Annots array is rewritten as its own object. Otherwise the page is rewritten
    // with an inline array, holding the old items if /Annots existed, with the widget appended.
    if (annots.isArray() && annots.isIndirect())
        update.setObject(annots.getObjectID(), annots.getGeneration(), withItem(annots, reference(widget)));
    else
        update.setObject(page.getObjectID(), page.getGeneration(),
                         withEntries(page, {{"/Annots", withItem(annots, reference(widget))}}));

    // OR with 3 sets SignaturesExist (1) and AppendOnly (2) and keeps any other bits already set.
    QPDFObjectHandle flags = form.getKey("/SigFlags");
    const QByteArray formBody = withEntries(form, {{"/Fields", withItem(fields, reference(widget))},
                                                   {"/SigFlags", QByteArray::number((flags.isInteger() ? flags.getIntValue() : 0) | 3)}});
    // An indirect AcroForm is replaced in place. A missing or direct one becomes a new object,
    // keeping any direct entries, and the catalog is rewritten to reference it.
    if (form.isDictionary() && form.isIndirect()) {
        update.setObject(form.getObjectID(), form.getGeneration(), formBody);
    } else {
        const int formNumber = update.newObjectNumber();
        update.setObject(formNumber, 0, formBody);
        update.setObject(root.getObjectID(), root.getGeneration(), withEntries(root, {{"/AcroForm", reference(formNumber)}}));
    }
}

void SignatureField::locate(const QByteArray &original, const QByteArray &tail, const IncrementalUpdate &update)
{
    base = original.size();
    // The update's bytes in tail start at base, so offsets into tail are whole-file offsets minus
    // base.
    const qsizetype body = update.bodyOffset(signatureNumber) - base;
    // Searching from the signature's body keeps matches in earlier objects of the update out.
    byteRangeAt = base + tail.indexOf(kByteRangePlaceholder, body);
    // Adding 10, the length of "/Contents ", puts contentsAt on the '<'.
    contentsAt = base + tail.indexOf("/Contents <", body) + 10;
    // Two delimiters plus the hex digits; contentsEnd is one past '>'. For example, contentsAt
    // 1000 and contentsBytes 8000 give 17002.
    contentsEnd = contentsAt + 2 + 2 * contentsBytes;
    fileSize = base + tail.size();
    Q_ASSERT(byteRangeAt - base > body && contentsAt > byteRangeAt && tail.at(contentsEnd - 1 - base) == '>');
}

void SignatureField::fillByteRange(QByteArray &tail) const
{
    // The ranges are [0, contentsAt) and [contentsEnd, fileSize). For example, fileSize 20000
    // gives [0 1000 17002 2998].
    const QByteArray value = "[0 " + QByteArray::number(contentsAt) + ' ' + QByteArray::number(contentsEnd) + ' '
                             + QByteArray::number(fileSize - contentsEnd) + ']';
    // Space padding to the placeholder's width keeps every later offset where locate found it.
    tail.replace(byteRangeAt - base, kByteRangePlaceholder.size(), value.leftJustified(kByteRangePlaceholder.size(), ' '));
}

// OpenSSL's SHA-256 uses the processor's SHA instructions; QCryptographicHash's (Qt 6.4) is about
// twenty times slower, seconds for a scanned bid of a hundred megabytes.
QByteArray SignatureField::digest(const QByteArray &original, const QByteArray &tail) const
{
    // The deleter frees the context on every path, the throw included.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1
        || EVP_DigestUpdate(context.get(), original.constData(), static_cast<size_t>(original.size())) != 1
        || EVP_DigestUpdate(context.get(), tail.constData(), static_cast<size_t>(contentsAt - base)) != 1
        || EVP_DigestUpdate(context.get(), tail.constData() + (contentsEnd - base), static_cast<size_t>(fileSize - contentsEnd)) != 1
        || EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char *>(digest.data()), &length) != 1)
        throw JobError(JobError::Kind::Other, JobError::Subject::Pdf, {}, QStringLiteral("SHA-256 failed."));
    // SHA-256 gives 32 bytes of the EVP_MAX_MD_SIZE buffer.
    digest.truncate(length);
    return digest;
}

void SignatureField::fillContents(QByteArray &tail, const QByteArray &der) const
{
    // A shorter DER leaves the remaining zeros after it as padding.
    const QByteArray hex = der.toHex().toUpper();
    if (hex.size() > 2 * contentsBytes)
        throw JobError(JobError::Kind::Other, JobError::Subject::Pdf, {},
                       QStringLiteral("The signature (%1 bytes) is larger than the room made for it.").arg(der.size()));
    // Writing starts past '<' and replaces as many bytes as it inserts, so the file's length does
    // not change.
    tail.replace(contentsAt + 1 - base, hex.size(), hex);
}
