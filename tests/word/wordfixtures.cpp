/*
 * Builds input documents for the Word tests and reads back what the tools under test produced.
 * Inputs are flat ODF XML, assembled from paragraph() and table() pieces by flatOdtWithBody, or
 * DocxWriter sections from markedSection. Outputs are read either from a saved .docx or from an
 * exported PDF. For a .docx, word/document.xml is pulled from the zip with libzip and scanned for
 * drawing elements. For a PDF, the external tools pdftoppm, pdfimages and mutool are used,
 * together with WordToolFixtures::pdfPages. Where a file cannot be opened or a tool writes
 * nothing, the readers shown here return empty bytes, lists or a null image, and the caller's
 * comparison fails instead.
 */
#include "wordfixtures.h"

#include "wordtoolfixtures.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>

#include <zip.h>

namespace WordFixtures {

QByteArray flatOdt(const Page &page, const QStringList &paragraphs, const QString &headerText)
{
    QString body;
    for (qsizetype i = 0; i < paragraphs.size(); ++i)
        body += paragraph(paragraphs.at(i), i > 0);
    // The header text is passed only when page.header is set; an empty list makes flatOdtWithBody
    // leave the header out.
    return flatOdtWithBody(page, body, page.header ? QStringList{headerText} : QStringList());
}

QString paragraph(const QString &text, bool newPage)
{
    // The text is escaped, so &, < and > in fixture text reach the document as characters rather
    // than markup.
    return QStringLiteral("<text:p text:style-name=\"%1\">%2</text:p>\n")
        .arg(newPage ? QStringLiteral("Break") : QStringLiteral("Standard"), text.toHtmlEscaped());
}

QString table(const QList<QStringList> &rows)
{
    // The column count comes from the first row only; with no rows the table declares 0 columns
    // and holds no rows.
    const qsizetype columns = rows.isEmpty() ? 0 : rows.first().size();
    QString xml = QStringLiteral("<table:table><table:table-column table:number-columns-repeated=\"%1\"/>\n").arg(columns);
    for (const QStringList &row : rows) {
        xml += QStringLiteral("<table:table-row>");
        for (const QString &cell : row)
            xml += QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
                       .arg(cell.toHtmlEscaped());
        xml += QStringLiteral("</table:table-row>\n");
    }
    return xml + QStringLiteral("</table:table>\n");
}

QByteArray flatOdtWithBody(const Page &page, const QString &body, const QStringList &headerLines)
{
    // Writer's top margin ends where the header begins; the header (its lines and 24 pt to the
    // body, 40 pt in all) then fills the rest of Word's top margin. Its height is fixed here, so
    // the .docx keeps Word's margin; a word processor that opens it lets a header with more
    // lines grow beyond the margin, as Word does.
    const double headerBlock = 40;
    const bool hasHeader = !headerLines.isEmpty();
    // With a header and page.top of 72, the ODF top margin becomes 32 pt. The 40 pt header block
    // then brings it back to 72 pt, so the body starts where Word's margin says.
    const double writerTop = hasHeader ? page.top - headerBlock : page.top;
    QString headerText;
    for (const QString &line : headerLines)
        headerText += QStringLiteral("<text:p>%1</text:p>").arg(line.toHtmlEscaped());
    const QString header = hasHeader ? QStringLiteral("<style:header>%1</style:header>").arg(headerText) : QString();
    const QString headerStyle = hasHeader
        ? QStringLiteral("<style:header-style><style:header-footer-properties svg:height=\"%1pt\" "
                         "fo:margin-bottom=\"24pt\" style:dynamic-spacing=\"false\"/></style:header-style>")
              .arg(headerBlock)
        : QString();
    // The numbers fill %1 to %7 one .arg at a time. The three strings go in a single
    // multi-argument call that fills %8, %9 and %10 in one pass, so a % followed by digits inside
    // the header or body text is never taken for a marker.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
               "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n"
               "<office:styles><style:style style:name=\"Standard\" style:family=\"paragraph\"/></office:styles>\n"
               "<office:automatic-styles>\n"
               "<style:page-layout style:name=\"pm1\"><style:page-layout-properties fo:page-width=\"%1pt\" "
               "fo:page-height=\"%2pt\" style:print-orientation=\"%3\" fo:margin-top=\"%4pt\" "
               "fo:margin-bottom=\"%5pt\" fo:margin-left=\"%6pt\" fo:margin-right=\"%7pt\"/>%8</style:page-layout>\n"
               "<style:style style:name=\"Break\" style:family=\"paragraph\"><style:paragraph-properties "
               "fo:break-before=\"page\"/></style:style>\n"
               "</office:automatic-styles>\n"
               "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
               "%9</style:master-page></office:master-styles>\n"
               "<office:body><office:text>\n%10</office:text></office:body></office:document>\n")
        .arg(page.width).arg(page.height)
        .arg(page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
        .arg(writerTop).arg(page.bottom).arg(page.left).arg(page.right)
        .arg(headerStyle, header, body)
        .toUtf8();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray zipEntry(const QString &package, const QString &entry)
{
    int error = 0;
    // The archive is opened read-only, so a missing or broken package gives an empty result and
    // the file is left untouched.
    zip_t *archive = zip_open(package.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    // The size from zip_stat sizes the buffer. A missing entry fails here and leaves the result
    // empty.
    if (zip_stat(archive, entry.toUtf8().constData(), 0, &stat) == 0) {
        if (zip_file_t *file = zip_fopen(archive, entry.toUtf8().constData(), 0)) {
            bytes.resize(static_cast<qsizetype>(stat.size));
            // A short or failed read clears the bytes, so a caller gets either the whole entry or
            // nothing.
            if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
                bytes.clear();
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return bytes;
}

QList<Anchor> anchors(const QString &docx)
{
    QList<Anchor> result;
    QXmlStreamReader xml(zipEntry(docx, QStringLiteral("word/document.xml")));
    // Holds the last positionH or positionV start tag, so the posOffset that follows is stored on
    // the matching axis.
    QString axis;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.qualifiedName();
        if (name == QLatin1String("wp:anchor")) {
            result.append(Anchor());
        } else if (result.isEmpty()) {
            continue;
        } else if (name == QLatin1String("wp:positionH") || name == QLatin1String("wp:positionV")) {
            axis = name.toString();
            (axis == QLatin1String("wp:positionH") ? result.last().horizontalFrom : result.last().verticalFrom)
                = xml.attributes().value(QLatin1String("relativeFrom")).toString();
        } else if (name == QLatin1String("wp:posOffset")) {
            // readElementText moves the reader past the element's end tag. Text that is not a
            // number gives 0.
            const qint64 offset = xml.readElementText().toLongLong();
            (axis == QLatin1String("wp:positionH") ? result.last().horizontalOffset : result.last().verticalOffset) = offset;
        } else if (name == QLatin1String("wp:extent")) {
            result.last().width = xml.attributes().value(QLatin1String("cx")).toLongLong();
            result.last().height = xml.attributes().value(QLatin1String("cy")).toLongLong();
        } else if (name == QLatin1String("a:xfrm")) {
            // A missing rot attribute reads as an empty value, which toLongLong turns into 0.
            result.last().rotation = xml.attributes().value(QLatin1String("rot")).toLongLong();
        }
    }
    return result;
}

int inlineCount(const QString &docx)
{
    // Counts occurrences of the opening tag in the raw XML bytes, without parsing.
    return static_cast<int>(zipEntry(docx, QStringLiteral("word/document.xml")).count("<wp:inline"));
}

QImage renderPage(const QString &pdf, int page)
{
    // The PNG is loaded into the QImage before the function returns, which is when the temporary
    // folder is deleted.
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    // With -singlefile, pdftoppm writes exactly stem.png rather than a numbered name, and -f with
    // -l limits it to the one page. If the tool fails, the file is missing and the image comes
    // back null.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                                   QStringLiteral("-l"), QString::number(page), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

QMap<int, int> imagesPerPage(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    process.waitForFinished();
    QMap<int, int> pages;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Matches data rows whose first column, after any leading spaces, is the page number and whose
    // third column is the type image. Header rows and rows of other types, such as soft masks, are
    // not counted.
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+image\\b"));
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            ++pages[match.captured(1).toInt()];
    }
    return pages;
}

QList<QList<QRectF>> pictureBoxes(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("mutool"), {QStringLiteral("trace"), pdf});
    // Tracing a large export can take long, so the wait allows up to 300000 ms, five minutes.
    process.waitForFinished(300000);
    QXmlStreamReader xml(process.readAllStandardOutput());
    QList<QList<QRectF>> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each page element opens a new list, so pages with no pictures still add to the page
        // count.
        if (xml.name() == u"page") {
            pages.append(QList<QRectF>());
        } else if (xml.name() == u"fill_image" && !pages.isEmpty()) {
            // The picture's unit square mapped to the device, whose y runs down from the top.
            const QStringList m = xml.attributes().value(QLatin1String("transform")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (m.size() == 6)
                pages.last().append(QTransform(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble(),
                                               m[4].toDouble(), m[5].toDouble())
                                        .mapRect(QRectF(0, 0, 1, 1)));
        }
    }
    return pages;
}

DocxWriter::Section markedSection(int pages, int firstMark)
{
    DocxWriter::Section section;
    for (int page = 0; page < pages; ++page) {
        DocxWriter::Paragraph paragraph;
        // Every paragraph except the first opens with a form-feed run ahead of its mark.
        if (page > 0)
            paragraph.append(DocxWriter::Run{QStringLiteral("\f")});
        // The mark is zero-padded to three digits. With firstMark 5 and three pages the marks are
        // Mark005, Mark006 and Mark007, the form pageMarks looks for.
        paragraph.append(DocxWriter::Run{QStringLiteral("Mark%1 keyword").arg(firstMark + page, 3, 10, QLatin1Char('0'))});
        section.body.append(paragraph);
    }
    return section;
}

QList<int> pageMarks(const QString &pdf)
{
    QList<int> marks;
    // Anchored at both ends, so a word must be exactly Mark followed by three digits; Mark0070, or
    // a mark with text attached, does not match.
    static const QRegularExpression mark(QStringLiteral("^Mark(\\d{3})$"));
    for (const WordToolFixtures::PdfPage &page : WordToolFixtures::pdfPages(pdf)) {
        int found = 0;
        for (const WordToolFixtures::PdfWord &word : page.words) {
            const QRegularExpressionMatch match = mark.match(word.text);
            if (match.hasMatch())
                found = match.captured(1).toInt();
        }
        // A page without a mark gets 0, so the list still holds one entry per page.
        marks.append(found);
    }
    return marks;
}

QRect redBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            // Strongly red means red above 200 with green and blue both below 80, which leaves out
            // pale tints and most blended edge pixels.
            if (colour.red() > 200 && colour.green() < 80 && colour.blue() < 80)
                box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

} // namespace WordFixtures
