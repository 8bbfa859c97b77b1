/*
 * Builds .docx packages for the Word tool tests and reads back the words that pdftotext finds in a
 * rendered PDF. The helpers in the anonymous namespace return WordprocessingML fragments as
 * strings, such as runs, paragraphs, pictures, text boxes, tables and section properties. The two
 * writers join these fragments into a body, and package() wraps that body with content types,
 * relationships, the document part and the settings part before DocxFixture::write stores it.
 * pdfPages parses the XHTML from `pdftotext -bbox` into pages of boxed words, and squeezedText
 * flattens one page for text comparison.
 */
#include "wordtoolfixtures.h"

#include "../imaging/docxfixture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace WordToolFixtures {

namespace {

using DocxFixture::Entries;

// Every part written here puts this string on its root element, so each prefix the fragments use
// (w, r, wp, a, pic, wps) must be declared in it.
const QString kNamespaces = QStringLiteral(
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"");
// The base of every relationship type; callers append "/settings", "/header", "/footer", "/image"
// or "/officeDocument".
const QString kRelations = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

// A 16×16 image of one solid colour, encoded as PNG in memory and used as the bytes of a media
// part.
QByteArray png(QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString run(const QString &text)
{
    // xml:space="preserve" keeps edge spaces, such as the trailing space in "Footer one " before
    // the page field. The text is inserted unescaped, so it must not contain markup characters.
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(text);
}

QString pageField()
{
    // A PAGE field in Word's complex form: begin, instruction, separate, cached result "1", end. A
    // renderer that evaluates fields shows the real page number in place of the 1.
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
}

QString paragraph(const QString &content, bool pageBreakBefore = false)
{
    // The break run comes before the content in the same paragraph, so the paragraph's text begins
    // on the new page.
    return QStringLiteral("<w:p>%1%2</w:p>")
        .arg(pageBreakBefore ? QStringLiteral("<w:r><w:br w:type=\"page\"/></w:r>") : QString(), content);
}

QString pictureGraphic(const QString &relation, int id)
{
    // %1 is the relationship id the blip embeds, and %2 is reused as the shape id and in its name.
    // The extent of 914400 EMU per side makes the picture one inch square.
    return QStringLiteral(
               "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
               "<pic:nvPicPr><pic:cNvPr id=\"%2\" name=\"Picture %2\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"%1\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"914400\"/></a:xfrm>"
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>")
        .arg(relation)
        .arg(id);
}

QString inlinePicture(const QString &relation, int id)
{
    // The docPr id equals the picture's shape id; the callers give each drawing its own number
    // (1–5, 9, 90).
    return QStringLiteral("<w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/>"
                          "<wp:docPr id=\"%1\" name=\"Inline %1\"/>%2</wp:inline></w:drawing></w:r>")
        .arg(id)
        .arg(pictureGraphic(relation, id));
}

QString anchorOpening(int id, qint64 x, qint64 y, qint64 width, qint64 height, const QString &name)
{
    // The anchor is positioned by EMU offsets from the page's top-left corner, and wrapNone lets
    // body text run underneath it. The element is left open, so callers append the graphic and the
    // closing </wp:anchor>.
    return QStringLiteral("<wp:anchor simplePos=\"0\" relativeHeight=\"%1\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
                          "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\">"
                          "<wp:posOffset>%2</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\">"
                          "<wp:posOffset>%3</wp:posOffset></wp:positionV><wp:extent cx=\"%4\" cy=\"%5\"/><wp:wrapNone/>"
                          "<wp:docPr id=\"%1\" name=\"%6 %1\"/>")
        .arg(id)
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .arg(name);
}

QString floatingPicture(const QString &relation, int id, qint64 x, qint64 y)
{
    // A one-inch-square picture anchored at (x, y) on the page, closed after the shared picture
    // graphic.
    return QStringLiteral("<w:r><w:drawing>%1%2</wp:anchor></w:drawing></w:r>")
        .arg(anchorOpening(id, x, y, 914400, 914400, QStringLiteral("Float")), pictureGraphic(relation, id));
}

QString textBox(int id, qint64 x, qint64 y, const QString &text)
{
    // A green text box of 1828800 × 457200 EMU, i.e. 2 × 0.5 inches, holding one paragraph of the
    // text. It is written only as a wps drawing, with no VML fallback.
    return QStringLiteral("<w:r><w:drawing>%1<a:graphic><a:graphicData "
                          "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
                          "<wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1828800\" "
                          "cy=\"457200\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:solidFill>"
                          "<a:srgbClr val=\"00FF00\"/></a:solidFill></wps:spPr><wps:txbx><w:txbxContent>%2"
                          "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
                          "</w:drawing></w:r>")
        .arg(anchorOpening(id, x, y, 1828800, 457200, QStringLiteral("Box")), paragraph(run(text)));
}

QString table(const QString &cellContent)
{
    // A one-row, one-column table 4000 twips wide whose single cell holds one paragraph of the
    // given content.
    return QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"4000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/>"
                          "</w:tblGrid><w:tr><w:tc>%1</w:tc></w:tr></w:tbl>")
        .arg(paragraph(cellContent));
}

// A section's properties; references are (kind, type, relation id).
QString sectionProperties(const QList<std::tuple<QString, QString, QString>> &references, bool titlePage,
                          bool landscape, int restartAt)
{
    // The references come first, then page size, margins, numbering and titlePg, following the
    // element order the w:sectPr schema sequence requires.
    QString result = QStringLiteral("<w:sectPr>");
    for (const auto &[kind, type, id] : references)
        result += QStringLiteral("<w:%1Reference w:type=\"%2\" r:id=\"%3\"/>").arg(kind, type, id);
    // A4 in twips is 11906 × 16838; landscape swaps width and height and adds w:orient.
    result += landscape ? QStringLiteral("<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>")
                        : QStringLiteral("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>");
    // 1440 twips gives one-inch margins, and 720 puts the header and footer half an inch from the
    // page edge.
    result += QStringLiteral("<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" "
                             "w:footer=\"720\" w:gutter=\"0\"/>");
    // A value of 0 or less leaves out pgNumType, so numbering continues from the previous section;
    // 1 makes the section start again at page 1.
    if (restartAt > 0)
        result += QStringLiteral("<w:pgNumType w:start=\"%1\"/>").arg(restartAt);
    // titlePg makes the section's first page use its "first" header and footer references.
    if (titlePage)
        result += QStringLiteral("<w:titlePg/>");
    return result + QStringLiteral("</w:sectPr>");
}

// The package around a body: content types, relations (id, type, target) and the parts.
Entries package(const QString &body, const QList<std::tuple<QString, QString, QString>> &relations,
                const Entries &parts, const QString &settings = QString())
{
    // The content types cover rels, xml and png by extension, and add overrides for the document
    // and settings parts. Header and footer overrides are added in the loop below.
    QString types = QStringLiteral(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/settings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>");
    // The settings relationship is always written with id rIdSettings, so callers' relation ids
    // must not reuse it.
    QString documentRelations = QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                               "<Relationship Id=\"rIdSettings\" Type=\"%1/settings\" Target=\"settings.xml\"/>")
                                    .arg(kRelations);
    for (const auto &[id, type, target] : relations) {
        documentRelations += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2/%3\" Target=\"%4\"/>").arg(id, kRelations, type, target);
        // Only headers and footers need an Override, because images fall under the png Default.
        // Targets are taken as relative to word/, so "footerOne.xml" becomes /word/footerOne.xml.
        if (type == QLatin1String("header") || type == QLatin1String("footer"))
            types += QStringLiteral("<Override PartName=\"/word/%1\" "
                                    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.%2+xml\"/>")
                         .arg(target, type);
    }
    // The fixed parts: content types, the root relation to word/document.xml, the document's
    // relations, the body and the settings. An empty settings string gives an empty w:settings
    // element.
    Entries entries = {
        {QStringLiteral("[Content_Types].xml"), (kXml + types + QStringLiteral("</Types>")).toUtf8()},
        {QStringLiteral("_rels/.rels"),
         (kXml + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"word/document.xml\"/>"
                                "</Relationships>").arg(kRelations)).toUtf8()},
        {QStringLiteral("word/_rels/document.xml.rels"), (kXml + documentRelations + QStringLiteral("</Relationships>")).toUtf8()},
        {QStringLiteral("word/document.xml"),
         (kXml + QStringLiteral("<w:document %1><w:body>%2</w:body></w:document>").arg(kNamespaces, body)).toUtf8()},
        {QStringLiteral("word/settings.xml"),
         (kXml + QStringLiteral("<w:settings %1>%2</w:settings>").arg(kNamespaces, settings)).toUtf8()},
    };
    // The caller's parts follow the fixed ones unchanged; nothing here checks for names that are
    // already present.
    return entries + parts;
}

QByteArray headerFooter(const QString &kind, const QString &content)
{
    // Any kind other than "header" produces a w:ftr root.
    const QString tag = kind == QLatin1String("header") ? QStringLiteral("w:hdr") : QStringLiteral("w:ftr");
    return (kXml + QStringLiteral("<%1 %2>%3</%1>").arg(tag, kNamespaces, content)).toUtf8();
}

QByteArray relationsTo(const QString &id, const QString &target)
{
    // A part's own .rels holding one image relationship. The target resolves from the part's
    // folder, so "media/logo.png" from word/_rels/footerOne.xml.rels points to
    // word/media/logo.png.
    return (kXml + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                  "<Relationship Id=\"%1\" Type=\"%2/image\" Target=\"%3\"/></Relationships>")
                       .arg(id, kRelations, target)).toUtf8();
}

} // namespace

bool writeSectionedDocx(const QString &path)
{
    QList<std::tuple<QString, QString, QString>> relations;
    Entries parts;
    // Each call records a footer relation whose target is "<id>.xml" and adds a part with "name "
    // plus a page field, followed by any extra content. It returns the id for the section
    // references, so every footer must be created before the body that names it.
    const auto footer = [&](const QString &id, const QString &name, const QString &extra = QString()) {
        const QString target = QStringLiteral("%1.xml").arg(id);
        relations.append({id, QStringLiteral("footer"), target});
        parts.append({QStringLiteral("word/") + target,
                      headerFooter(QStringLiteral("footer"), paragraph(run(name + QLatin1Char(' ')) + pageField()) + extra)});
        return id;
    };
    const QString firstOne = footer(QStringLiteral("footerFirstOne"), QStringLiteral("First footer one"));
    const QString one = footer(QStringLiteral("footerOne"), QStringLiteral("Footer one"),
                               paragraph(inlinePicture(QStringLiteral("rIdLogo"), 90)));
    // The logo in footerOne uses rIdLogo, which resolves through the footer's own .rels and not
    // through the document's relations.
    parts.append({QStringLiteral("word/_rels/footerOne.xml.rels"), relationsTo(QStringLiteral("rIdLogo"), QStringLiteral("media/logo.png"))});
    parts.append({QStringLiteral("word/media/logo.png"), png(QColor(0, 128, 0))});
    const QString firstTwo = footer(QStringLiteral("footerFirstTwo"), QStringLiteral("First footer two"));
    const QString two = footer(QStringLiteral("footerTwo"), QStringLiteral("Footer two"), table(run(QStringLiteral("Footer table two"))));
    const QString evenTwo = footer(QStringLiteral("footerEvenTwo"), QStringLiteral("Even footer two"));
    // Only section 1 names headers. Sections 2 and 3 give no header references and so take the
    // headers of the section before them.
    relations.append({QStringLiteral("headerOne"), QStringLiteral("header"), QStringLiteral("headerOne.xml")});
    parts.append({QStringLiteral("word/headerOne.xml"), headerFooter(QStringLiteral("header"), paragraph(run(QStringLiteral("Header one"))))});
    relations.append({QStringLiteral("headerEven"), QStringLiteral("header"), QStringLiteral("headerEven.xml")});
    parts.append({QStringLiteral("word/headerEven.xml"), headerFooter(QStringLiteral("header"), paragraph(run(QStringLiteral("Even header"))))});

    // The body holds three sections. The first two end with an empty paragraph whose pPr carries
    // the sectPr, and the last section's sectPr is the body's final child.
    QString body;
    body += paragraph(run(QStringLiteral("Section 1 page 1")));
    body += paragraph(run(QStringLiteral("Section 1 page 2")), true);
    body += paragraph(run(QStringLiteral("Section 1 page 3")), true);
    // Section 1 has a title page, is portrait and restarts at 1, so its pages read 1–3. Page 1
    // uses firstOne, page 2 uses the even header, and page 3 uses headerOne and footerOne.
    body += QStringLiteral("<w:p><w:pPr>%1</w:pPr></w:p>")
                .arg(sectionProperties({{QStringLiteral("header"), QStringLiteral("default"), QStringLiteral("headerOne")},
                                        {QStringLiteral("header"), QStringLiteral("even"), QStringLiteral("headerEven")},
                                        {QStringLiteral("footer"), QStringLiteral("first"), firstOne},
                                        {QStringLiteral("footer"), QStringLiteral("default"), one}},
                                       true, false, 1));
    body += paragraph(run(QStringLiteral("Section 2 page 1")));
    body += paragraph(run(QStringLiteral("Section 2 page 2")), true);
    body += paragraph(run(QStringLiteral("Section 2 page 3")), true);
    // Section 2 names a first, a default and an even footer and restarts at 1; its footer two also
    // carries a table.
    body += QStringLiteral("<w:p><w:pPr>%1</w:pPr></w:p>")
                .arg(sectionProperties({{QStringLiteral("footer"), QStringLiteral("first"), firstTwo},
                                        {QStringLiteral("footer"), QStringLiteral("default"), two},
                                        {QStringLiteral("footer"), QStringLiteral("even"), evenTwo}},
                                       true, false, 1));
    body += paragraph(run(QStringLiteral("Section 3 page 1")));
    body += paragraph(run(QStringLiteral("Section 3 page 2")), true);
    // Section 3 names no references, so it inherits section 2's footers. It is landscape, has no
    // title page and restarts at 1.
    body += sectionProperties({}, false, true, 1);
    // evenAndOddHeaders turns on the "even" references; without it every page except the first
    // would use the default header and footer.
    return DocxFixture::write(path, package(body, relations, parts, QStringLiteral("<w:evenAndOddHeaders/>")));
}

bool writePicturesDocx(const QString &path, const PicturesContent &content)
{
    // Both image relations are always written, even when the flags leave one or both pictures out
    // of the body.
    QList<std::tuple<QString, QString, QString>> relations = {
        {QStringLiteral("rIdRed"), QStringLiteral("image"), QStringLiteral("media/red.png")},
        {QStringLiteral("rIdBlue"), QStringLiteral("image"), QStringLiteral("media/blue.png")},
    };
    Entries parts = {
        {QStringLiteral("word/media/red.png"), png(Qt::red)},
        {QStringLiteral("word/media/blue.png"), png(Qt::blue)},
    };
    QString references;
    // With headerLogo set, a default header holds "Letterhead" and a green logo through its own
    // .rels, and references carries the matching entry for the final sectPr.
    if (content.headerLogo) {
        relations.append({QStringLiteral("rIdHeader"), QStringLiteral("header"), QStringLiteral("header1.xml")});
        parts.append({QStringLiteral("word/header1.xml"),
                      headerFooter(QStringLiteral("header"), paragraph(run(QStringLiteral("Letterhead"))
                                                                       + inlinePicture(QStringLiteral("rIdLogo"), 9)))});
        parts.append({QStringLiteral("word/_rels/header1.xml.rels"), relationsTo(QStringLiteral("rIdLogo"), QStringLiteral("media/logo.png"))});
        parts.append({QStringLiteral("word/media/logo.png"), png(QColor(0, 128, 0))});
        references = QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>");
    }
    // 914400 EMU make one inch.
    const qint64 inch = 914400;
    // The first paragraph is opened by hand so that the floating and inline pictures share it with
    // "Page one text".
    QString body = QStringLiteral("<w:p>") + run(QStringLiteral("Page one text"));
    if (content.floating)
        body += floatingPicture(QStringLiteral("rIdRed"), 1, inch, 3 * inch);
    if (content.inlines)
        body += inlinePicture(QStringLiteral("rIdBlue"), 2);
    body += QStringLiteral("</w:p>");
    // A text box anchored at (1 in, 6 in) on page one, followed in the same paragraph by a run of
    // ordinary text.
    if (content.floating)
        body += paragraph(textBox(3, inch, 6 * inch, QStringLiteral("Boxed words")) + run(QStringLiteral("Under the box")));
    // A table cell holding the blue picture inline ahead of its text.
    if (content.inlines)
        body += table(inlinePicture(QStringLiteral("rIdBlue"), 4) + run(QStringLiteral("In a cell")));
    // The page break puts this paragraph on page two, with a second red picture (id 5) at (3 in, 3
    // in) when floating is set.
    body += paragraph(run(QStringLiteral("Page two text"))
                          + (content.floating ? floatingPicture(QStringLiteral("rIdRed"), 5, 3 * inch, 3 * inch) : QString()),
                      true);
    // A portrait A4 section whose header reference is present only when headerLogo added one.
    body += QStringLiteral("<w:sectPr>%1<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                           "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>")
                .arg(references);
    return DocxFixture::write(path, package(body, relations, parts));
}

QList<PdfPage> pdfPages(const QString &pdf)
{
    // pdftotext writes its XHTML box output to standard output ("-"). A start failure, a run
    // longer than 60 seconds or a nonzero exit code gives an empty list.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QList<PdfPage> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    // Each page element starts a new PdfPage with its width and height, and each word element is
    // added to the most recent page. Words that come before any page are skipped.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto number = [&](const char *name) { return attributes.value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.append(PdfPage{QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            // readElementText reads through the word's end tag, so the loop continues after it.
            pages.last().words.append(PdfWord{xml.readElementText(), box});
        }
    }
    return pages;
}

QString squeezedText(const PdfPage &page)
{
    // The page's words are joined and then all whitespace is removed, so comparisons ignore how
    // the text was split into words. For example, "Footer", "one" and "3" give "Footerone3".
    QString text;
    for (const PdfWord &word : page.words)
        text += word.text;
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace WordToolFixtures
