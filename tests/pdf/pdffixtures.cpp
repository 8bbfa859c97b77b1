/*
 * Creates PDF and image fixtures, and reads back what external tools make of them. rawPdf
 * assembles files by hand with a valid cross-reference table; writeDamagedPdfs fills these with
 * broken page trees and other unusable input. writePdf builds well-formed pages with qpdf, and
 * markPdf rewrites an existing file with a signature, DocMDP or XMP metadata. run and runs start
 * programs through finishes. renderShown uses pdftoppm, while placedImages and textLines parse
 * mutool's XML and flip its y with toView. FileSizeLimit lowers the file-size limit for its
 * lifetime.
 */
#include "pdffixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTransform>
#include <QXmlStreamReader>

#include <csignal>

namespace PdfFixtures {

namespace {

// A QRectF in user space (y up) becomes [llx lly urx ury]. Example: (0, 0, 595, 842) gives [0 0
// 595 842].
QPDFObjectHandle rectangle(const QRectF &r)
{
    return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(r.left(), r.top(), r.right(), r.bottom()));
}

QList<double> numbers(const QString &text)
{
    QList<double> values;
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts))
        values.append(part.toDouble());
    return values;
}

QTransform transformAttribute(const QXmlStreamAttributes &attributes)
{
    const QList<double> m = numbers(attributes.value(QLatin1String("transform")).toString());
    // A missing attribute, or any count other than six, gives the identity.
    return m.size() == 6 ? QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) : QTransform();
}

// mutool's device space has y downwards from the top of the page.
QRectF toView(const QRectF &device, double pageHeight)
{
    // Example: with a page height of 842, a device rectangle spanning y 700–720 maps to top 122,
    // keeping its size.
    return QRectF(device.left(), pageHeight - device.bottom(), device.width(), device.height());
}

// A PDF of the objects 1 … n as given, with a correct cross-reference table, so that the only
// damage is the one the objects carry.
QByteArray rawPdf(const QList<QByteArray> &objects)
{
    // offsets records where each "n 0 obj" line begins. The xref entries need these positions for
    // a reader to find the objects without repair.
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    // Entry 0 is the head of the free list. Each entry is exactly 20 bytes: a 10-digit offset, a
    // 5-digit generation, the type, and a space and newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // /Root is always object 1, so the first object given must be the catalog. startxref holds the
    // byte offset of the "xref" keyword.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed open or a short write aborts the test run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    // SIGXFSZ is ignored, so that a write beyond the limit fails with an error instead of ending
    // the process.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_before;
    // Only the soft limit changes; the hard limit is kept from before.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Restores the saved limit and the previous SIGXFSZ handler.
FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signal);
}

QList<std::pair<QString, QString>> writeDamagedPdfs(const QString &folder)
{
    // Objects are numbered from 1 in list order: catalog 1, root Pages 2, page 3, content 4, then
    // any extra nodes as 5 and 6.
    const QByteArray catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>";
    const QByteArray content = "<< /Length 0 >>\nstream\n\nendstream";
    const QList<std::pair<QString, QByteArray>> files = {
        // The root's first kid leads back to the root.
        {QStringLiteral("kid-loops-to-root.pdf"),
         rawPdf({catalog, "<< /Type /Pages /Kids [5 0 R 3 0 R] /Count 2 >>", page, content,
                 "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"})},
        // Two inner nodes lead to each other and back to the root.
        {QStringLiteral("nodes-loop.pdf"),
         rawPdf({catalog, "<< /Type /Pages /Kids [5 0 R 3 0 R] /Count 2 >>", page, content,
                 "<< /Type /Pages /Parent 2 0 R /Kids [6 0 R 3 0 R] /Count 1 >>",
                 "<< /Type /Pages /Parent 5 0 R /Kids [5 0 R 2 0 R 3 0 R] /Count 1 >>"})},
        // The root is a kid of itself.
        {QStringLiteral("root-is-its-own-kid.pdf"),
         rawPdf({catalog, "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>", page, content})},
        {QStringLiteral("no-pages.pdf"), rawPdf({"<< /Type /Catalog >>"})},
        {QStringLiteral("truncated.pdf"), rawPdf({catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page, content}).left(60)},
        {QStringLiteral("not-a-pdf.pdf"), "Dear sir,\nplease find our offer attached.\n"},
        {QStringLiteral("empty.pdf"), QByteArray()},
    };
    QList<std::pair<QString, QString>> written;
    // Returns (name, path) pairs in the order above. Existing files of the same name are
    // overwritten.
    for (const auto &[name, bytes] : files) {
        const QString path = folder + u'/' + name;
        writeBytes(path, bytes);
        written.append({name, path});
    }
    return written;
}

void writePdf(const QString &path, const QList<Page> &pages)
{
    QPDF pdf;
    // Starts from an empty document. A single Helvetica font object is shared by every page as
    // /F1.
    pdf.emptyPDF();
    QPDFObjectHandle font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper document(pdf);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Page &wanted = pages.at(i);
        const QRectF visible = wanted.cropBox.isNull() ? wanted.mediaBox : wanted.cropBox;
        // Writes "Page N" 20 points right of the visible box's left edge and 30 below its top.
        // bottom() is the upper edge in user space. Example: with no crop on (0, 0, 595, 842), the
        // Td operands are 20 and 812.
        const std::string content = "BT /F1 10 Tf " + std::to_string(visible.left() + 20) + ' '
                                    + std::to_string(visible.bottom() - 30) + " Td (Page " + std::to_string(i + 1)
                                    + ") Tj ET\n";
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        page.replaceKey("/MediaBox", rectangle(wanted.mediaBox));
        if (!wanted.cropBox.isNull())
            page.replaceKey("/CropBox", rectangle(wanted.cropBox));
        if (wanted.rotate != 0)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(wanted.rotate));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        resources.replaceKey("/Font", fonts);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        // false appends the page at the end, so pages keep list order.
        document.addPage(QPDFPageObjectHelper(page), false);
    }
    QPDFWriter writer(pdf, QFile::encodeName(path).constData());
    // A static /ID makes repeated runs write identical bytes.
    writer.setStaticID(true);
    writer.write();
}

void markPdf(const QString &path, Mark mark)
{
    // The whole file is read before qpdf parses it, so that the same path can then be overwritten.
    const QByteArray bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QPDF pdf;
    pdf.processMemoryFile("source", bytes.constData(), static_cast<size_t>(bytes.size()));
    QPDFObjectHandle root = pdf.getRoot();
    // Marks are attached to the first page, which must exist.
    QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
    // Each call makes a new indirect /Sig dictionary. Its /ByteRange is all zeros and its
    // /Contents is one byte, so it covers no bytes of the file.
    const auto signature = [&pdf] {
        return pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 0 0 0] /Contents <00> >>"));
    };
    // Replaces the whole /AcroForm with one that lists only this field, with /SigFlags 3. It
    // returns the indirect object, so that callers can refer to the same field.
    const auto addField = [&](QPDFObjectHandle field) {
        field = pdf.makeIndirectObject(field);
        QPDFObjectHandle form = QPDFObjectHandle::parse("<< /SigFlags 3 >>");
        form.replaceKey("/Fields", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{field}));
        root.replaceKey("/AcroForm", form);
        return field;
    };
    // /P links the annotation to the first page.
    const auto widget = [&](const char *dictionary) {
        QPDFObjectHandle object = QPDFObjectHandle::parse(dictionary);
        object.replaceKey("/P", page);
        return object;
    };
    const auto metadata = [&](const std::string &xmp) {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, xmp);
        stream.replaceDict(QPDFObjectHandle::parse("<< /Type /Metadata /Subtype /XML >>"));
        root.replaceKey("/Metadata", stream);
    };
    switch (mark) {
    case Mark::SignedField: {
        // Field and widget share one dictionary, and /V holds the signature.
        QPDFObjectHandle field = widget("<< /FT /Sig /T (Signature1) /Type /Annot /Subtype /Widget /Rect [0 0 0 0] >>");
        field.replaceKey("/V", signature());
        page.replaceKey("/Annots", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{addField(field)}));
        break;
    }
    case Mark::InheritedSignature: {
        // Only the parent carries /FT /Sig, so the kid gets its field type through /Parent.
        QPDFObjectHandle parent = addField(QPDFObjectHandle::parse("<< /FT /Sig /T (Signatures) >>"));
        QPDFObjectHandle kid = widget("<< /T (Signature1) /Type /Annot /Subtype /Widget /Rect [0 0 0 0] >>");
        kid.replaceKey("/V", signature());
        kid.replaceKey("/Parent", parent);
        // The kid is made indirect after /Parent is set, so that the parent's /Kids and the page's
        // /Annots refer to one object.
        kid = pdf.makeIndirectObject(kid);
        parent.replaceKey("/Kids", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{kid}));
        page.replaceKey("/Annots", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{kid}));
        break;
    }
    case Mark::UnsignedField: {
        // The same merged field as SignedField, but with no /V.
        QPDFObjectHandle field = widget("<< /FT /Sig /T (Signature1) /Type /Annot /Subtype /Widget /Rect [0 0 0 0] >>");
        page.replaceKey("/Annots", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{addField(field)}));
        break;
    }
    case Mark::DocMdp: {
        // The signature sits under the catalog's /Perms only; no form field refers to it.
        QPDFObjectHandle perms = QPDFObjectHandle::newDictionary();
        perms.replaceKey("/DocMDP", signature());
        root.replaceKey("/Perms", perms);
        break;
    }
    case Mark::PdfA:
    case Mark::PlainXmp: {
        // PdfA declares part 2, conformance B. PlainXmp carries only dc:format, so it has XMP with
        // no PDF/A identification.
        const std::string identification = mark == Mark::PdfA
            ? "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">"
              "<pdfaid:part>2</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance></rdf:Description>"
            : "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
              "<dc:format>application/pdf</dc:format></rdf:Description>";
        metadata("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                 "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                 + identification + "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>");
        break;
    }
    }
    QPDFWriter writer(pdf, QFile::encodeName(path).constData());
    writer.setStaticID(true);
    // Compressed, so that the metadata is found through its filter, as in real files.
    writer.setCompressStreams(true);
    // qpdf_dl_none keeps existing streams as stored instead of decoding them before they are
    // written.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
}

QString writeSeal(const QString &path, int width, int height, double dpi, const QList<QColor> &colors)
{
    QImage seal(width, height, QImage::Format_ARGB32);
    for (int x = 0; x < width; ++x) {
        // Vertical stripes of equal width. Example: a width of 300 with three colours gives
        // columns 0–99, 100–199 and 200–299.
        const QRgb rgb = colors.at(x * colors.size() / width).rgba();
        for (int y = 0; y < height; ++y)
            seal.setPixel(x, y, rgb);
    }
    // Example: 300 dpi gives 11811 dots per metre.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    seal.setDotsPerMeterX(dotsPerMetre);
    seal.setDotsPerMeterY(dotsPerMetre);
    if (!seal.save(path))
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

namespace {

bool finishes(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
    // A run fails on a 60-second timeout, a crash or a non-zero exit, and its stderr is logged.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Standard output is returned only after a successful run; otherwise the result is empty.
    return finishes(process, program, arguments) ? process.readAllStandardOutput() : QByteArray();
}

bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    return finishes(process, program, arguments);
}

QImage render(const QString &pdfPath, int page, double dpi)
{
    QPdfDocument document;
    if (document.load(pdfPath) != QPdfDocument::Error::None)
        return {};
    // page is 1-based, and the size is points × dpi / 72, as in the keyword fixtures.
    const QSizeF points = document.pagePointSize(page - 1);
    const QSize pixels = (points * dpi / 72).toSize();
    const QImage rendered = document.render(page - 1, pixels);
    QImage onWhite(pixels, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, rendered);
    return onWhite;
}

QImage renderShown(const QString &pdfPath, int page, double dpi)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // -f and -l select the single page, and -singlefile writes prefix.png without a page-number
    // suffix. Any failure gives a null image.
    if (!runs(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                          pdfPath, prefix}))
        return {};
    // The image is loaded before the temporary folder is removed when the function returns.
    return QImage(prefix + QStringLiteral(".png"));
}

QList<PlacedImage> placedImages(const QString &pdfPath, int page, double pageHeight)
{
    // mutool trace writes the page's device calls as XML.
    QXmlStreamReader xml(run(QStringLiteral("mutool"), {QStringLiteral("trace"), pdfPath, QString::number(page)}));
    QList<PlacedImage> images;
    QRectF clip;
    QTransform clipTransform;
    QPolygonF clipPoints;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        // Each clip_path starts a new point set under its own transform. clip is the bounding box
        // of the points seen since then, and it is kept for later images.
        if (name == u"clip_path") {
            clipTransform = transformAttribute(xml.attributes());
            clipPoints.clear();
        } else if (name == u"moveto" || name == u"lineto") {
            clipPoints.append(clipTransform.map(
                QPointF(xml.attributes().value(QLatin1String("x")).toDouble(), xml.attributes().value(QLatin1String("y")).toDouble())));
            clip = clipPoints.boundingRect();
        } else if (name == u"fill_image") {
            // The image's unit square, mapped to the device.
            const QRectF device = transformAttribute(xml.attributes()).mapRect(QRectF(0, 0, 1, 1));
            images.append({toView(device, pageHeight), toView(clip, pageHeight)});
        }
    }
    return images;
}

QList<TextLine> textLines(const QString &pdfPath, int page, double pageHeight)
{
    // mutool's structured text is written to standard output, because of -o -.
    QXmlStreamReader xml(run(QStringLiteral("mutool"),
                             {QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("stext"), QStringLiteral("-o"),
                              QStringLiteral("-"), pdfPath, QString::number(page)}));
    QList<TextLine> lines;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"line") {
            const QList<double> dir = numbers(attributes.value(QLatin1String("dir")).toString());
            // A new line takes dir as its second member with y negated, so (0, −1) becomes (0, 1).
            // Its text and origin start empty.
            lines.append({{}, QPointF(dir.value(0), -dir.value(1)), {}});
        } else if (xml.name() == u"char" && !lines.isEmpty()) {
            TextLine &line = lines.last();
            // The origin comes from the line's first char, with y flipped against pageHeight. A
            // char outside any line is dropped.
            if (line.text.isEmpty())
                line.origin = QPointF(attributes.value(QLatin1String("x")).toDouble(), pageHeight - attributes.value(QLatin1String("y")).toDouble());
            line.text += attributes.value(QLatin1String("c")).toString();
        }
    }
    return lines;
}

} // namespace PdfFixtures
