/*
 * Builds a complete .docx package from a Content value, carrying many parts beyond the main
 * document: styles, settings, numbering, footnotes, endnotes, a theme, an image, custom XML and
 * document properties. Helpers such as p, r, field, textBox and sectPr produce WordprocessingML
 * fragments that callers put into the Content. entries() wraps the body and each header and footer
 * in its own part, lists those parts in the document relationships and the content types, and
 * returns the package as ordered name and byte pairs. write() hands that list to libzip, and the
 * file exists only once the archive closes without error.
 */
#include "wordstylepackage.h"

#include <QBuffer>
#include <QImage>

namespace WordStylePackage {

// These namespace declarations are put on the root of every part that part() builds, so fragments
// may use any of the prefixes. mc:Ignorable names the prefixes a reader may skip when it does not
// know them.
const char *const kNamespaces =
    "xmlns:wpc=\"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    "xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:w10=\"urn:schemas-microsoft-com:office:word\" "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
    "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\" "
    "xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "mc:Ignorable=\"w14 w15 wp14\"";

namespace {

// Every XML part starts with this declaration followed by CR LF.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
// Common prefix of relationship types; relationship() and the custom XML relationships append a
// short type name to it.
const QString kRelationshipType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

QByteArray part(const QString &root, const QString &content)
{
    // Builds the root element w:<root> with all namespaces and the content. The three values go in
    // one multi-argument .arg, so a % followed by a digit in the content, such as the %1 in
    // kNumbering's level text, stays as written.
    return (kDeclaration + QStringLiteral("<w:%1 %2>%3</w:%1>").arg(root, QString::fromLatin1(kNamespaces), content)).toUtf8();
}

QString relationship(const QString &id, const QString &type, const QString &target)
{
    // The Type attribute is kRelationshipType followed by the short name, so passing styles yields
    // the full styles relationship type.
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2%3\" Target=\"%4\"/>").arg(id, kRelationshipType, type, target);
}

QString override(const QString &part, const QString &type)
{
    // The part name gets a leading slash, and the content type is the officedocument prefix
    // followed by the given type.
    return QStringLiteral("<Override PartName=\"/%1\" ContentType=\"application/vnd.openxmlformats-officedocument.%2\"/>")
        .arg(part, type);
}

QByteArray picture()
{
    // An 8 × 8 solid red PNG encoded in memory, so the image relationship points at a real,
    // decodable picture.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Fixed settings body. Its footnotePr and endnotePr entries refer to the separator notes with ids
// -1 and 0 that entries() writes into footnotes.xml and endnotes.xml.
const QString kSettings = QStringLiteral(
    "<w:zoom w:percent=\"100\"/><w:bordersDoNotSurroundHeader/><w:bordersDoNotSurroundFooter/>"
    "<w:proofState w:spelling=\"clean\" w:grammar=\"clean\"/><w:defaultTabStop w:val=\"420\"/>"
    "<w:autoHyphenation w:val=\"false\"/><w:drawingGridVerticalSpacing w:val=\"156\"/>"
    "<w:displayHorizontalDrawingGridEvery w:val=\"0\"/><w:displayVerticalDrawingGridEvery w:val=\"2\"/>"
    "<w:characterSpacingControl w:val=\"compressPunctuation\"/><w:hdrShapeDefaults><o:shapedefaults v:ext=\"edit\" "
    "spidmax=\"2049\"/></w:hdrShapeDefaults><w:footnotePr><w:footnote w:id=\"-1\"/><w:footnote w:id=\"0\"/></w:footnotePr>"
    "<w:endnotePr><w:endnote w:id=\"-1\"/><w:endnote w:id=\"0\"/></w:endnotePr><w:compat><w:spaceForUL/>"
    "<w:balanceSingleByteDoubleByteWidth/><w:doNotLeaveBackslashAlone/><w:ulTrailSpace/><w:doNotExpandShiftReturn/>"
    "<w:adjustLineHeightInTable/><w:useFELayout/><w:compatSetting w:name=\"compatibilityMode\" "
    "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat><w:rsids><w:rsidRoot w:val=\"00A1B2C3\"/>"
    "<w:rsid w:val=\"00A1B2C3\"/></w:rsids><m:mathPr><m:mathFont m:val=\"Cambria Math\"/></m:mathPr>"
    "<w:themeFontLang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/><w:clrSchemeMapping w:bg1=\"light1\" w:t1=\"dark1\" "
    "w:bg2=\"light2\" w:t2=\"dark2\" w:accent1=\"accent1\" w:accent2=\"accent2\" w:accent3=\"accent3\" "
    "w:accent4=\"accent4\" w:accent5=\"accent5\" w:accent6=\"accent6\" w:hyperlink=\"hyperlink\" "
    "w:followedHyperlink=\"followedHyperlink\"/><w:shapeDefaults><o:shapedefaults v:ext=\"edit\" spidmax=\"2049\"/>"
    "<o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"1\"/></o:shapelayout></w:shapeDefaults>"
    "<w:decimalSymbol w:val=\".\"/><w:listSeparator w:val=\",\"/><w14:docId w14:val=\"1A2B3C4D\"/>"
    "<w15:chartTrackingRefBased/><w15:docId w15:val=\"{6F9619FF-8B86-D011-B42D-00C04FC964FF}\"/>");

// Styles are identified by the short ids a, a3 and a5; documents refer to these ids, not to the
// names in w:name.
const QString kStyles = QStringLiteral(
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:eastAsiaTheme=\"minorEastAsia\" "
    "w:hAnsiTheme=\"minorHAnsi\" w:cstheme=\"minorBidi\"/><w:kern w:val=\"2\"/><w:sz w:val=\"21\"/><w:szCs w:val=\"22\"/>"
    "<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\"><w:name w:val=\"Normal\"/><w:qFormat/><w:pPr>"
    "<w:widowControl w:val=\"0\"/><w:jc w:val=\"both\"/></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"a3\"><w:name w:val=\"header\"/><w:basedOn w:val=\"a\"/><w:pPr>"
    "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"1\" w:color=\"auto\"/></w:pBdr><w:tabs>"
    "<w:tab w:val=\"center\" w:pos=\"4153\"/><w:tab w:val=\"right\" w:pos=\"8306\"/></w:tabs><w:snapToGrid w:val=\"0\"/>"
    "<w:jc w:val=\"center\"/></w:pPr><w:rPr><w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr></w:style>"
    "<w:style w:type=\"character\" w:styleId=\"a5\"><w:name w:val=\"Hyperlink\"/><w:rPr><w:color w:val=\"0563C1\" "
    "w:themeColor=\"hyperlink\"/><w:u w:val=\"single\"/></w:rPr></w:style>");

// One numbering definition: numId 1 uses abstractNum 0, whose single level shows its counter
// inside the level text. The %1 there is part of the stored text, not a Qt marker.
const QString kNumbering = QStringLiteral(
    "<w:abstractNum w:abstractNumId=\"0\" w15:restartNumberingAfterBreak=\"0\"><w:multiLevelType w:val=\"hybridMultilevel\"/>"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"chineseCounting\"/><w:lvlText w:val=\"第%1章\"/>"
    "<w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"840\" w:hanging=\"840\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");

} // namespace

QString p(const QString &runs)
{
    // Wraps runs that are already built, so callers pass the concatenated output of r(), field()
    // or textBox().
    return QStringLiteral("<w:p w:rsidR=\"00A1B2C3\" w:rsidRDefault=\"00A1B2C3\">%1</w:p>").arg(runs);
}

QString r(const QString &text, const QString &properties)
{
    // XML whitespace handling may drop leading and trailing spaces of w:t unless
    // xml:space="preserve" is set, so the attribute is added only when the text starts or ends
    // with a space.
    const QString space = text.startsWith(u' ') || text.endsWith(u' ') ? QStringLiteral(" xml:space=\"preserve\"") : QString();
    return QStringLiteral("<w:r>%1<w:t%2>%3</w:t></w:r>")
        .arg(properties.isEmpty() ? QString() : QStringLiteral("<w:rPr>%1</w:rPr>").arg(properties), space,
             text.toHtmlEscaped());
}

QString sectPr(const QString &headerId, const QString &footerId)
{
    QString references;
    // A reference is written only for a non-empty id, so a section can have a header, a footer,
    // both or neither. The ids must be relationship ids that entries() creates, such as rIdH1 for
    // header key 1.
    if (!headerId.isEmpty())
        references += QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"%1\"/>").arg(headerId);
    if (!footerId.isEmpty())
        references += QStringLiteral("<w:footerReference w:type=\"default\" r:id=\"%1\"/>").arg(footerId);
    // Page size, margins and header and footer distances are the same twip values in every section
    // this returns.
    return QStringLiteral("<w:sectPr w:rsidR=\"00A1B2C3\">%1<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
                          "w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" w:footer=\"992\" "
                          "w:gutter=\"0\"/><w:cols w:space=\"425\"/><w:docGrid w:type=\"lines\" w:linePitch=\"312\"/>"
                          "</w:sectPr>")
        .arg(references);
}

QString textBox(const QString &text)
{
    // The same story goes into both the DrawingML text box and the VML fallback, so a reader finds
    // the text whichever branch of mc:AlternateContent it follows.
    const QString story = QStringLiteral("<w:txbxContent>%1</w:txbxContent>").arg(p(r(text)));
    // 1397000 EMU in each direction is 110 pt at 12700 EMU per point, the same size the fallback's
    // style gives. The anchor sits at offset 0 from the column and from the paragraph.
    return QStringLiteral(
               "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor distT=\"0\" distB=\"0\" "
               "distL=\"114300\" distR=\"114300\" simplePos=\"0\" relativeHeight=\"251659264\" behindDoc=\"0\" locked=\"0\" "
               "layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\">"
               "<wp:posOffset>0</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0"
               "</wp:posOffset></wp:positionV><wp:extent cx=\"1397000\" cy=\"1397000\"/><wp:wrapSquare wrapText=\"bothSides\"/>"
               "<wp:docPr id=\"1\" name=\"文本框 1\"/><a:graphic><a:graphicData "
               "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvSpPr txBox=\"1\"/>"
               "<wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1397000\" cy=\"1397000\"/></a:xfrm><a:prstGeom "
               "prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx>%1</wps:txbx><wps:bodyPr/></wps:wsp>"
               "</a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape id=\"文本框 1\" "
               "o:spid=\"_x0000_s1026\" type=\"#_x0000_t202\" style=\"width:110pt;height:110pt\"><v:textbox>%1</v:textbox>"
               "</v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>")
        .arg(story);
}

QString field(const QString &code, const QString &result)
{
    // Builds a complex field in five parts: begin, the instruction text, separate, the cached
    // result as an ordinary run, and end. The result is escaped through r(), but the code is
    // inserted as given, so it must already be valid XML text.
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">%1"
                          "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>%2"
                          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>")
        .arg(code, r(result));
}

DocxFixture::Entries entries(const Content &content)
{
    // The fixed relationships take rId1 to rId8. Headers and footers get ids with a letter,
    // rIdH<n> and rIdF<n>, so they cannot clash with these.
    QString relationships = relationship(QStringLiteral("rId1"), QStringLiteral("styles"), QStringLiteral("styles.xml"))
                            + relationship(QStringLiteral("rId2"), QStringLiteral("settings"), QStringLiteral("settings.xml"))
                            + relationship(QStringLiteral("rId3"), QStringLiteral("numbering"), QStringLiteral("numbering.xml"))
                            + relationship(QStringLiteral("rId4"), QStringLiteral("footnotes"), QStringLiteral("footnotes.xml"))
                            + relationship(QStringLiteral("rId5"), QStringLiteral("endnotes"), QStringLiteral("endnotes.xml"))
                            + relationship(QStringLiteral("rId6"), QStringLiteral("image"), QStringLiteral("media/image1.png"))
                            + relationship(QStringLiteral("rId7"), QStringLiteral("customXml"),
                                           QStringLiteral("../customXml/item1.xml"))
                            + relationship(QStringLiteral("rId8"), QStringLiteral("theme"), QStringLiteral("theme/theme1.xml"));
    // The docProps overrides are written straight into the content types below. The PNG and
    // customXml/item1.xml are covered by the Default entries for their extensions.
    QString overrides = override(QStringLiteral("word/document.xml"), QStringLiteral("wordprocessingml.document.main+xml"))
                        + override(QStringLiteral("word/styles.xml"), QStringLiteral("wordprocessingml.styles+xml"))
                        + override(QStringLiteral("word/settings.xml"), QStringLiteral("wordprocessingml.settings+xml"))
                        + override(QStringLiteral("word/numbering.xml"), QStringLiteral("wordprocessingml.numbering+xml"))
                        + override(QStringLiteral("word/footnotes.xml"), QStringLiteral("wordprocessingml.footnotes+xml"))
                        + override(QStringLiteral("word/endnotes.xml"), QStringLiteral("wordprocessingml.endnotes+xml"))
                        + override(QStringLiteral("word/theme/theme1.xml"), QStringLiteral("theme+xml"))
                        + override(QStringLiteral("customXml/itemProps1.xml"), QStringLiteral("customXmlProperties+xml"));
    DocxFixture::Entries stories;
    // For each key n of the map, adds a part named <type><n>.xml with the given root element, plus
    // its relationship and its override. The key therefore decides both the part name and the id:
    // header key 1 gives word/header1.xml with root w:hdr and id rIdH1.
    const auto addStories = [&](const QMap<int, QString> &parts, const QString &root, const QString &type, QChar letter) {
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            const QString name = QStringLiteral("%1%2.xml").arg(type).arg(it.key());
            stories.append({QStringLiteral("word/") + name, part(root, it.value())});
            relationships += relationship(QStringLiteral("rId%1%2").arg(letter).arg(it.key()), type, name);
            overrides += override(QStringLiteral("word/") + name, QStringLiteral("wordprocessingml.%1+xml").arg(type));
        }
    };
    addStories(content.headers, QStringLiteral("hdr"), QStringLiteral("header"), u'H');
    // Footers follow headers in the package and in the relationships, and within each map parts
    // come in ascending key order, as QMap iterates.
    addStories(content.footers, QStringLiteral("ftr"), QStringLiteral("footer"), u'F');

    // Separator notes with ids -1 and 0, shared by footnotes and endnotes. The element name is
    // filled in through %1, which .arg replaces at every occurrence.
    const QString separators = QStringLiteral(
        "<w:%1 w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:%1>"
        "<w:%1 w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:%1>");
    // The only real footnote has id 1 and starts with its reference mark. content.footnote is
    // inserted as raw XML after that mark, so it should be runs such as those r() builds.
    const QString footnotes = separators.arg(QStringLiteral("footnote"))
                              + QStringLiteral("<w:footnote w:id=\"1\"><w:p><w:pPr><w:pStyle w:val=\"a7\"/></w:pPr><w:r>"
                                               "<w:rPr><w:rStyle w:val=\"a9\"/></w:rPr><w:footnoteRef/></w:r>%1</w:p>"
                                               "</w:footnote>").arg(content.footnote);
    // [Content_Types].xml heads the result list, so it becomes the first entry of the zip.
    const QByteArray types = (kDeclaration + QStringLiteral(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>%1"
        "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
        "</Types>").arg(overrides)).toUtf8();
    // Package-level relationships to the main document and the two property parts; their ids form
    // a separate set from the document's own rId values.
    const QByteArray root = (kDeclaration + QStringLiteral(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>")).toUtf8();
    const QByteArray documentRelationships = (kDeclaration + QStringLiteral(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">%1</Relationships>")
        .arg(relationships)).toUtf8();

    // Entries reach the archive in this order: content types, package relationships, the main
    // document and its relationships, then headers and footers, then the fixed parts.
    DocxFixture::Entries result = {
        {QStringLiteral("[Content_Types].xml"), types},
        {QStringLiteral("_rels/.rels"), root},
        {QStringLiteral("word/document.xml"), part(QStringLiteral("document"), QStringLiteral("<w:body>%1</w:body>").arg(content.body))},
        {QStringLiteral("word/_rels/document.xml.rels"), documentRelationships},
    };
    result += stories;
    // The theme is an empty shell, and the customXml item is a bibliography source list with its
    // properties part; they put these part kinds into the package next to the document.
    result += {
        {QStringLiteral("word/footnotes.xml"), part(QStringLiteral("footnotes"), footnotes)},
        {QStringLiteral("word/endnotes.xml"), part(QStringLiteral("endnotes"), separators.arg(QStringLiteral("endnote")))},
        {QStringLiteral("word/media/image1.png"), picture()},
        {QStringLiteral("word/theme/theme1.xml"),
         (kDeclaration + QStringLiteral("<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                                        "name=\"Office 主题\"><a:themeElements/></a:theme>")).toUtf8()},
        {QStringLiteral("word/settings.xml"), part(QStringLiteral("settings"), kSettings)},
        {QStringLiteral("word/numbering.xml"), part(QStringLiteral("numbering"), kNumbering)},
        {QStringLiteral("word/styles.xml"), part(QStringLiteral("styles"), kStyles)},
        {QStringLiteral("customXml/item1.xml"),
         QByteArrayLiteral("<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" "
                           "SelectedStyle=\"\\APA.XSL\" StyleName=\"APA\" Version=\"6\"/>")},
        {QStringLiteral("customXml/_rels/item1.xml.rels"),
         (kDeclaration + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                        "<Relationship Id=\"rId1\" Type=\"%1customXmlProps\" Target=\"itemProps1.xml\"/>"
                                        "</Relationships>").arg(kRelationshipType)).toUtf8()},
        {QStringLiteral("customXml/itemProps1.xml"),
         (kDeclaration + QStringLiteral("<ds:datastoreItem ds:itemID=\"{3A1F0C2B-6D4E-4F5A-9B8C-7D6E5F4A3B2C}\" "
                                        "xmlns:ds=\"http://schemas.openxmlformats.org/officeDocument/2006/customXml\">"
                                        "<ds:schemaRefs><ds:schemaRef ds:uri=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\"/>"
                                        "</ds:schemaRefs></ds:datastoreItem>")).toUtf8()},
        {QStringLiteral("docProps/core.xml"),
         (kDeclaration + QStringLiteral("<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                                        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>投标人</dc:creator>"
                                        "</cp:coreProperties>")).toUtf8()},
        {QStringLiteral("docProps/app.xml"),
         (kDeclaration + QStringLiteral("<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                                        "<Application>Microsoft Office Word</Application><AppVersion>16.0000</AppVersion>"
                                        "</Properties>")).toUtf8()},
    };
    return result;
}

bool write(const QString &path, const Content &content)
{
    // parts owns the bytes that libzip reads, and it stays alive until the function returns, after
    // zip_close.
    const DocxFixture::Entries parts = entries(content);
    int code = 0;
    // ZIP_TRUNCATE replaces any file already at path. The path is encoded with QFile::encodeName,
    // while entry names go to libzip as UTF-8 with ZIP_FL_ENC_UTF_8.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const auto &[name, data] : parts) {
        // The final 0 tells libzip not to free the buffer, which stays owned by parts. libzip
        // reads the buffer when the archive is closed, so parts must outlive zip_close.
        zip_source_t *source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // If creating the source or adding the entry fails, the source is freed, the archive is
        // discarded without writing, and false is returned.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // PNG data is already compressed, so its entry is stored as is; the other entries use
        // libzip's default compression.
        if (name.endsWith(QLatin1String(".png")))
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // libzip writes the archive in zip_close, so success is decided here and a failure returns
    // false.
    return zip_close(archive) == 0;
}

} // namespace WordStylePackage
