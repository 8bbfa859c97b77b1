/*
 * Builds Word packages for tests out of sections of plain or bold runs, and reads their texts
 * back. write turns each section into body paragraphs and lets one Package collect a part for each
 * non-empty header or footer, together with its relationship and content-type override, then hands
 * every part to DocxFixture::write. read, bodyRuns and headerAndFooterRuns go the other way:
 * DocxFixture::read or WordFixtures::zipEntry supplies the parts, and one streaming pass over each
 * part's XML gathers the w:t text of every w:p. That pass also notes whether each run is bold.
 */
#include "docxwriter.h"

#include "wordfixtures.h"
#include "../imaging/docxfixture.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>


namespace DocxWriter {

namespace {

// The namespaces bound to the w: and r: prefixes in the document, header and footer parts.
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// When a run's whole text is "\f" it becomes a page break with no text. Any other run becomes one
// w:t, and xml:space="preserve" keeps its leading and trailing spaces. The text is HTML-escaped,
// so &, <, > and quotes go in as entities and read back as the same characters.
QString runXml(const Run &run)
{
    if (run.text == QLatin1String("\f"))
        return QStringLiteral("<w:r><w:br w:type=\"page\"/></w:r>");
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(run.bold ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString(), run.text.toHtmlEscaped());
}

// properties is the w:pPr of the paragraph. It is placed before the runs because WordprocessingML
// requires w:pPr to be the first child of w:p.
QString paragraphXml(const Paragraph &paragraph, const QString &properties = {})
{
    QString runs;
    for (const Run &run : paragraph)
        runs += runXml(run);
    return QStringLiteral("<w:p>%1%2</w:p>").arg(properties, runs);
}

// A header or footer part holding one paragraph.
QByteArray storyXml(const char *element, const Paragraph &paragraph)
{
    // Any element other than "header" gives a footer root, w:ftr.
    const QString root = qstrcmp(element, "header") == 0 ? QStringLiteral("hdr") : QStringLiteral("ftr");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<w:%1 xmlns:w=\"%2\" xmlns:r=\"%3\">%4</w:%1>")
        .arg(root, kMain, kRelationships, paragraphXml(paragraph))
        .toUtf8();
}

// State shared by every section of one write call. Because nextId runs across sections, part names
// never clash: a first section with a header and footer gets header2.xml/rId2 and
// footer3.xml/rId3, and the next section's header becomes header4.xml/rId4.
struct Package
{
    DocxFixture::Entries entries;
    QString relationships;
    QString overrides;
    int nextId = 2; // rId1 is the settings part

    // Adds a header or footer part and returns the reference a section makes to it.
    QString addStory(const char *element, const char *type, const Paragraph &text)
    {
        // An empty paragraph adds no part and no reference, so the section simply has no story of
        // that type.
        if (text.isEmpty())
            return {};
        const QString id = QStringLiteral("rId%1").arg(nextId);
        // The id and the part name share the same number, and only then is nextId advanced.
        const QString name = QStringLiteral("%1%2.xml").arg(QString::fromLatin1(element)).arg(nextId++);
        entries.append({QStringLiteral("word/") + name, storyXml(element, text)});
        relationships += QStringLiteral("<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                        "2006/relationships/%2\" Target=\"%3\"/>")
                             .arg(id, QString::fromLatin1(element), name);
        overrides += QStringLiteral("<Override PartName=\"/word/%1\" ContentType=\"application/vnd.openxmlformats-"
                                    "officedocument.wordprocessingml.%2+xml\"/>")
                         .arg(name, QString::fromLatin1(element));
        // The result is, for example, <w:headerReference w:type="first" r:id="rId3"/>.
        return QStringLiteral("<w:%1Reference w:type=\"%2\" r:id=\"%3\"/>")
            .arg(QString::fromLatin1(element), QString::fromLatin1(type), id);
    }

    QString sectionProperties(const Section &section)
    {
        // Header references come first, then footer references, then type, size, margins,
        // numbering and titlePg. This is the child order the schema sets for w:sectPr.
        QString references = addStory("header", "default", section.header);
        references += addStory("header", "first", section.firstHeader);
        references += addStory("header", "even", section.evenHeader);
        references += addStory("footer", "default", section.footer);
        references += addStory("footer", "first", section.firstFooter);
        references += addStory("footer", "even", section.evenFooter);
        // A first-page story only shows if the section also has w:titlePg, so its presence alone
        // turns that on.
        const bool titlePage = !section.firstHeader.isEmpty() || !section.firstFooter.isEmpty();
        // A4 in twips: 11906 wide by 16838 high, with the two swapped for landscape.
        const QString size = section.landscape ? QStringLiteral("<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>")
                                               : QStringLiteral("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>");
        const QString margins = QStringLiteral("<w:pgMar w:top=\"%1\" w:right=\"%2\" w:bottom=\"%3\" w:left=\"%4\" "
                                               "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>")
                                    .arg(section.top).arg(section.right).arg(section.bottom).arg(section.left);
        // A restartAt of zero or less writes no w:pgNumType, so page numbering carries on from the
        // previous section.
        const QString numbers = section.restartAt > 0 ? QStringLiteral("<w:pgNumType w:start=\"%1\"/>").arg(section.restartAt)
                                                      : QString();
        return QStringLiteral("<w:sectPr>%1<w:type w:val=\"nextPage\"/>%2%3%4%5</w:sectPr>")
            .arg(references, size, margins, numbers, titlePage ? QStringLiteral("<w:titlePg/>") : QString());
    }
};

// Each w:p of the part with the text of its w:t elements, and its runs when asked for.
QStringList paragraphs(const QByteArray &xml, QList<Run> *runs = nullptr)
{
    QStringList result;
    QXmlStreamReader reader(xml);
    bool bold = false;
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView name = reader.qualifiedName();
        // Every w:p, even an empty one, starts a new entry. Paragraphs nested in tables are
        // therefore listed too, in document order.
        if (reader.isStartElement() && name == QLatin1String("w:p")) {
            result.append(QString());
        } else if (reader.isStartElement() && name == QLatin1String("w:r")) {
            // Bold is reset at each run, so one run's w:b never carries over to the next run.
            bold = false;
        } else if (reader.isStartElement() && name == QLatin1String("w:b")) {
            const QStringView value = reader.attributes().value(QLatin1String("w:val"));
            // A w:b with no w:val, or with "true" or "1", counts as bold; "0" or "false" does not.
            bold = value.isEmpty() || value == QLatin1String("true") || value == QLatin1String("1");
        } else if (reader.isStartElement() && name == QLatin1String("w:t") && !result.isEmpty()) {
            const QString text = reader.readElementText();
            result.last() += text;
            // Runs with empty text are left out of the run list, but their paragraph still keeps
            // its entry.
            if (runs && !text.isEmpty())
                runs->append({text, bold});
        }
    }
    return result;
}

} // namespace

Paragraph plain(const QString &text)
{
    // One non-bold run holding the whole text.
    return {Run{text, false}};
}

bool write(const QString &path, const QList<Section> &sections, const QString &normalParagraph)
{
    Package package;
    QString body;
    bool evenPages = false;
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const Section &section = sections.at(s);
        // Even-page stories in any single section set w:evenAndOddHeaders in settings, and that
        // setting applies to the whole document.
        evenPages = evenPages || !section.evenHeader.isEmpty() || !section.evenFooter.isEmpty();
        // Called once per section, even when the section has no body paragraphs, so that section's
        // header and footer parts are still added to the package.
        const QString properties = package.sectionProperties(section);
        // Only the last section's properties are written directly in w:body; every earlier section
        // puts its properties in the pPr of its closing paragraph.
        const bool last = s + 1 == sections.size();
        for (qsizetype p = 0; p < section.body.size(); ++p) {
            // A section ends with the properties in its last paragraph; the last one's stand
            // at the end of the body.
            const bool closing = !last && p + 1 == section.body.size();
            body += paragraphXml(section.body.at(p), closing ? QStringLiteral("<w:pPr>%1</w:pPr>").arg(properties) : QString());
        }
        // Placed after the final paragraph, as the body-level w:sectPr must be the last child of
        // w:body.
        if (last)
            body += properties;
    }
    const QByteArray document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                               "<w:document xmlns:w=\"%1\" xmlns:r=\"%2\"><w:body>%3</w:body></w:document>")
                                    .arg(kMain, kRelationships, body)
                                    .toUtf8();
    const QByteArray settings = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                               "<w:settings xmlns:w=\"%1\">%2</w:settings>")
                                    .arg(kMain, evenPages ? QStringLiteral("<w:evenAndOddHeaders/>") : QString())
                                    .toUtf8();
    // The package's content types. document.xml and settings.xml are always declared, one override
    // is added per header or footer part, and styles.xml is added only when a Normal style is
    // written.
    const QByteArray types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
        "wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/settings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
        "wordprocessingml.settings+xml\"/>%1%2</Types>")
        .arg(package.overrides,
             normalParagraph.isEmpty() ? QString()
                                       : QStringLiteral("<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
                                                        "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"))
        .toUtf8();
    // The package root points only at the main document part.
    const QByteArray rootRelationships = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    // rId1 is always settings. Styles use the id rIdStyles, so they can never clash with the
    // numbered ids that Package hands out starting at rId2.
    const QByteArray documentRelationships = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "settings\" Target=\"settings.xml\"/>%1%2</Relationships>")
        .arg(package.relationships,
             normalParagraph.isEmpty() ? QString()
                                       : QStringLiteral("<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/"
                                                        "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"))
        .toUtf8();

    DocxFixture::Entries entries = {
        {QStringLiteral("[Content_Types].xml"), types},
        {QStringLiteral("_rels/.rels"), rootRelationships},
        {QStringLiteral("word/document.xml"), document},
        {QStringLiteral("word/_rels/document.xml.rels"), documentRelationships},
        {QStringLiteral("word/settings.xml"), settings},
    };
    // The header and footer parts are added after the fixed parts, in the order sectionProperties
    // created them.
    entries += package.entries;
    // With normalParagraph empty, no styles part, override or relationship is written at all.
    if (!normalParagraph.isEmpty())
        entries.append({QStringLiteral("word/styles.xml"),
                         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                        "<w:styles xmlns:w=\"%1\"><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
                                        "<w:name w:val=\"Normal\"/><w:pPr>%2</w:pPr></w:style></w:styles>")
                             .arg(kMain, normalParagraph)
                             .toUtf8()});
    // Returns whatever DocxFixture::write reports for this list of entries.
    return DocxFixture::write(path, entries);
}

Texts read(const QString &path)
{
    Texts texts;
    // Matches header.xml, header2.xml, footer13.xml and similar names, but no parts under
    // word/_rels. Being static, it is compiled once.
    static const QRegularExpression story(QStringLiteral("^word/(header|footer)\\d*\\.xml$"));
    for (const auto &[name, data] : DocxFixture::read(path)) {
        if (name == QLatin1String("word/document.xml")) {
            texts.body = paragraphs(data);
            continue;
        }
        const QRegularExpressionMatch match = story.match(name);
        if (match.hasMatch())
            (match.captured(1) == QLatin1String("header") ? texts.headers : texts.footers) += paragraphs(data);
    }
    return texts;
}

QList<Run> headerAndFooterRuns(const QString &path)
{
    QList<Run> runs;
    static const QRegularExpression story(QStringLiteral("^word/(header|footer)\\d*\\.xml$"));
    for (const auto &[name, data] : DocxFixture::read(path)) {
        // Header and footer runs go into the same list; nothing marks which story each run came
        // from.
        if (story.match(name).hasMatch())
            paragraphs(data, &runs);
    }
    return runs;
}

QList<Run> bodyRuns(const QString &path)
{
    QList<Run> runs;
    // Reads only word/document.xml, through WordFixtures::zipEntry rather than by listing the
    // whole package.
    paragraphs(WordFixtures::zipEntry(path, QStringLiteral("word/document.xml")), &runs);
    return runs;
}

} // namespace DocxWriter
