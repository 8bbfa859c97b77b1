#include "storyreplace.h"

#include "joberror.h"
#include "paragraphtext.h"

#include <QStringDecoder>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>

namespace Word {

namespace {

const QString kTransitional = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kStrict = QStringLiteral("http://purl.oclc.org/ooxml/wordprocessingml/main");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QStringList kRelationshipNamespaces = {
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
    QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships")};

// What an element means to the text of its story.
enum class Role {
    Paragraph, // a paragraph: its own text
    Text,      // a text element: text of the paragraph
    Walk,      // its content is walked: runs, hyperlinks, content controls, marks that take no place
    Field,     // a simple field: its shown result is text, but no keyword runs into or out of it
    Hidden,    // nothing in it is text of the story, and it takes no place in the line
    Break,     // something in the line that is no text (a tab, a field code, a picture)
};

template<std::size_t N>
bool isOneOf(QStringView name, const std::array<QLatin1StringView, N> &names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

Role roleOf(QStringView ns, QStringView name, QStringView main, bool inParagraph)
{
    using namespace Qt::StringLiterals;
    // In a paragraph: what holds runs, and what takes no place in the line.
    static constexpr std::array walked = {
        "r"_L1, "hyperlink"_L1, "smartTag"_L1, "sdt"_L1, "sdtContent"_L1, "customXml"_L1, "ins"_L1, "moveTo"_L1,
        "dir"_L1, "bdo"_L1, "bookmarkStart"_L1, "bookmarkEnd"_L1, "proofErr"_L1, "permStart"_L1, "permEnd"_L1,
        "commentRangeStart"_L1, "commentRangeEnd"_L1, "moveFromRangeStart"_L1, "moveFromRangeEnd"_L1,
        "moveToRangeStart"_L1, "moveToRangeEnd"_L1, "customXmlInsRangeStart"_L1, "customXmlInsRangeEnd"_L1,
        "customXmlDelRangeStart"_L1, "customXmlDelRangeEnd"_L1, "customXmlMoveFromRangeStart"_L1,
        "customXmlMoveFromRangeEnd"_L1, "customXmlMoveToRangeStart"_L1, "customXmlMoveToRangeEnd"_L1,
        "lastRenderedPageBreak"_L1};
    // Properties, and text that is deleted (tracked deletions and moves away).
    static constexpr std::array hidden = {"rPr"_L1, "pPr"_L1, "sdtPr"_L1, "sdtEndPr"_L1, "customXmlPr"_L1,
                                          "smartTagPr"_L1, "del"_L1, "moveFrom"_L1, "delText"_L1};
    // Other stories inside this part (text boxes) and the objects that hold them.
    static constexpr std::array otherStories = {"txbxContent"_L1, "drawing"_L1, "pict"_L1, "object"_L1};
    if (ns != main)
        return inParagraph ? Role::Break : Role::Hidden; // markup compatibility blocks included
    if (name == "p"_L1)
        return Role::Paragraph;
    if (!inParagraph)
        return isOneOf(name, otherStories) ? Role::Hidden : Role::Walk;
    if (name == "t"_L1)
        return Role::Text;
    if (isOneOf(name, walked))
        return Role::Walk;
    if (isOneOf(name, hidden))
        return Role::Hidden;
    if (name == "fldSimple"_L1)
        return Role::Field;
    return Role::Break;
}

// A text element of the part: where its start tag and its content lie.
struct TextElement
{
    qsizetype tagStart = 0;   // the start tag's "<"
    qsizetype tagEnd = 0;     // just after the start tag's ">"
    qsizetype contentEnd = 0; // the end tag's "<" (tagEnd for an empty element)
    bool spaceSet = false;    // the start tag has xml:space
    QString text;
};

struct OpenParagraph
{
    ParagraphText text;
    QList<TextElement> elements;
};

struct Splice
{
    qsizetype from = 0;
    qsizetype to = 0;
    QString with;
};

QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            result += QLatin1String("&amp;");
        else if (c == u'<')
            result += QLatin1String("&lt;");
        else if (c == u'>')
            result += QLatin1String("&gt;");
        else
            result += c;
    }
    return result;
}

JobError damaged(const QString &detail)
{
    return JobError(JobError::Kind::Damaged, JobError::Subject::WordDocument, {}, detail);
}

// How many bytes the text takes in UTF-8.
qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : c.isHighSurrogate() ? 4 : c.isLowSurrogate() ? 0 : 3;
    }
    return bytes;
}

class StoryWalk
{
public:
    StoryWalk(const QString &xml, const QList<ReplacePair> &pairs)
        : m_xml(xml)
        , m_pairs(pairs)
        , m_reader(xml)
    {
    }

    // Walks the whole part, replacing paragraph by paragraph.
    void run();

    QString root() const { return m_root; }
    int count() const { return m_count; }
    QStringList sectionStories() const { return m_sectionStories; }
    // Where the part changes, in the decoded text, in order.
    QList<Splice> splices() const;

private:
    void readText(OpenParagraph &paragraph);
    void finish(OpenParagraph &paragraph);
    // Skips the current element, noting the section references in it.
    void skip();
    void noteSectionStory();

    const QString &m_xml;
    const QList<ReplacePair> &m_pairs;
    QXmlStreamReader m_reader;
    QString m_root;
    QString m_main; // the namespace of the part's WordprocessingML
    QList<OpenParagraph> m_paragraphs;
    QList<Splice> m_splices;
    QStringList m_sectionStories;
    int m_count = 0;
};

void StoryWalk::run()
{
    // For each open element, what it is, to act on its end.
    QList<Role> open;
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::EndElement && !open.isEmpty()) {
            const Role role = open.takeLast();
            if (role == Role::Paragraph) {
                finish(m_paragraphs.last());
                m_paragraphs.removeLast();
            } else if (role == Role::Field) {
                m_paragraphs.last().text.addBreak();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (m_main.isEmpty()) {
            const QStringView ns = m_reader.namespaceUri();
            const QStringView name = m_reader.name();
            const bool story = name == QLatin1String("document") || name == QLatin1String("hdr") || name == QLatin1String("ftr");
            if (!story || (ns != kTransitional && ns != kStrict))
                return;
            m_main = ns.toString();
            m_root = name.toString();
            open.append(Role::Walk);
            continue;
        }
        noteSectionStory();
        const bool inParagraph = !m_paragraphs.isEmpty();
        const Role role = roleOf(m_reader.namespaceUri(), m_reader.name(), m_main, inParagraph);
        switch (role) {
        case Role::Paragraph:
            if (inParagraph)
                m_paragraphs.last().text.addBreak();
            m_paragraphs.append(OpenParagraph());
            open.append(role);
            break;
        case Role::Text:
            readText(m_paragraphs.last());
            break;
        case Role::Field:
            m_paragraphs.last().text.addBreak();
            open.append(role);
            break;
        case Role::Walk:
            open.append(role);
            break;
        case Role::Break:
            m_paragraphs.last().text.addBreak();
            skip();
            break;
        case Role::Hidden:
            skip();
            break;
        }
    }
    if (m_reader.hasError())
        throw damaged(QStringLiteral("line %1: %2").arg(m_reader.lineNumber()).arg(m_reader.errorString()));
}

void StoryWalk::skip()
{
    for (int depth = 1; depth > 0 && !m_reader.atEnd();) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            noteSectionStory();
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
}

void StoryWalk::noteSectionStory()
{
    const QStringView name = m_reader.name();
    if ((name != QLatin1String("headerReference") && name != QLatin1String("footerReference"))
        || m_reader.namespaceUri() != m_main)
        return;
    for (const QXmlStreamAttribute &attribute : m_reader.attributes()) {
        if (attribute.name() == QLatin1String("id") && kRelationshipNamespaces.contains(attribute.namespaceUri())
            && !m_sectionStories.contains(attribute.value()))
            m_sectionStories.append(attribute.value().toString());
    }
}

void StoryWalk::readText(OpenParagraph &paragraph)
{
    TextElement element;
    element.tagEnd = m_reader.characterOffset();
    element.tagStart = m_xml.lastIndexOf(u'<', element.tagEnd - 1); // "<" cannot stand in an attribute
    element.spaceSet = m_reader.attributes().hasAttribute(kXmlNamespace, QStringLiteral("space"));
    const bool empty = m_xml.at(element.tagEnd - 2) == u'/';
    element.text = m_reader.readElementText();
    if (m_reader.hasError())
        return; // reported at the end of run()
    element.contentEnd = empty ? element.tagEnd : m_xml.lastIndexOf(u'<', m_reader.characterOffset() - 1);
    // The reader's offsets are those of the text given to it; a text element that is not where
    // they say would be spliced wrongly.
    if (element.tagStart < 0 || m_xml.at(element.tagEnd - 1) != u'>'
        || (!empty && QStringView(m_xml).mid(element.contentEnd, 2) != QLatin1String("</")))
        throw damaged(QStringLiteral("line %1: text element out of place").arg(m_reader.lineNumber()));
    paragraph.text.addPiece(element.text);
    paragraph.elements.append(element);
}

void StoryWalk::finish(OpenParagraph &paragraph)
{
    if (paragraph.elements.isEmpty())
        return;
    for (const ReplacePair &pair : m_pairs)
        m_count += paragraph.text.replaceAll(pair.find, pair.replacement);
    const QStringList pieces = paragraph.text.pieces();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const TextElement &element = paragraph.elements.at(i);
        const QString &text = pieces.at(i);
        if (text == element.text)
            continue;
        // Word drops blanks at either end of a text element's content unless told to keep them.
        if (!element.spaceSet && !text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
            m_splices.append({element.tagEnd - 1, element.tagEnd - 1, QStringLiteral(" xml:space=\"preserve\"")});
        m_splices.append({element.tagEnd, element.contentEnd, escaped(text)});
    }
}

QList<Splice> StoryWalk::splices() const
{
    QList<Splice> splices = m_splices;
    std::stable_sort(splices.begin(), splices.end(), [](const Splice &a, const Splice &b) { return a.from < b.from; });
    return splices;
}

} // namespace

StoryReplacement ReplaceInStory(const QByteArray &part, const QList<ReplacePair> &pairs)
{
    const qsizetype start = part.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
    const QByteArrayView body = QByteArrayView(part).sliced(start);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString xml = decoder(body);
    StoryWalk walk(xml, pairs);
    walk.run();
    StoryReplacement result;
    result.root = walk.root();
    result.count = walk.count();
    result.sectionStories = walk.sectionStories();
    const QList<Splice> splices = walk.splices();
    if (splices.isEmpty())
        return result;
    // The splices are found in the decoded text and made in the part's bytes; that needs the
    // bytes to be the UTF-8 of that text.
    if (decoder.hasError())
        throw damaged(QStringLiteral("the part is not UTF-8"));
    QByteArray edited = part.first(start);
    edited.reserve(part.size() + part.size() / 8);
    qsizetype character = 0;
    qsizetype byte = start;
    for (const Splice &splice : splices) {
        const qsizetype from = byte + utf8Length(QStringView(xml).mid(character, splice.from - character));
        edited += part.sliced(byte, from - byte);
        edited += splice.with.toUtf8();
        byte = from + utf8Length(QStringView(xml).mid(splice.from, splice.to - splice.from));
        character = splice.to;
    }
    edited += part.sliced(byte);
    result.xml = edited;
    return result;
}

} // namespace Word
