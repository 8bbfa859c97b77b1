#include "storyreplace.h"

#include "joberror.h"
#include "paragraphtext.h"

#include <QSet>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>

namespace Word {

namespace {

const QString kTransitional = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kStrict = QStringLiteral("http://purl.oclc.org/ooxml/wordprocessingml/main");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// What an element means to the text of its story.
enum class Role {
    Paragraph, // a paragraph: its own text
    Text,      // a text element: text of the paragraph
    Walk,      // its content is walked: runs, hyperlinks, content controls, marks that take no place
    Field,     // a simple field: its shown result is text, but no keyword runs into or out of it
    Hidden,    // nothing in it is text of the story, and it takes no place in the line
    Break,     // something in the line that is no text (a tab, a field code, a picture)
};

Role roleOf(QStringView ns, QStringView name, QStringView main, bool inParagraph)
{
    // In a paragraph: what holds runs, and what takes no place in the line.
    static const QSet<QString> walked = {
        QStringLiteral("r"), QStringLiteral("hyperlink"), QStringLiteral("smartTag"), QStringLiteral("sdt"),
        QStringLiteral("sdtContent"), QStringLiteral("customXml"), QStringLiteral("ins"), QStringLiteral("moveTo"),
        QStringLiteral("dir"), QStringLiteral("bdo"), QStringLiteral("bookmarkStart"), QStringLiteral("bookmarkEnd"),
        QStringLiteral("proofErr"), QStringLiteral("permStart"), QStringLiteral("permEnd"),
        QStringLiteral("commentRangeStart"), QStringLiteral("commentRangeEnd"), QStringLiteral("moveFromRangeStart"),
        QStringLiteral("moveFromRangeEnd"), QStringLiteral("moveToRangeStart"), QStringLiteral("moveToRangeEnd"),
        QStringLiteral("customXmlInsRangeStart"), QStringLiteral("customXmlInsRangeEnd"),
        QStringLiteral("customXmlDelRangeStart"), QStringLiteral("customXmlDelRangeEnd"),
        QStringLiteral("customXmlMoveFromRangeStart"), QStringLiteral("customXmlMoveFromRangeEnd"),
        QStringLiteral("customXmlMoveToRangeStart"), QStringLiteral("customXmlMoveToRangeEnd"),
        QStringLiteral("lastRenderedPageBreak")};
    // Properties, and text that is deleted (tracked deletions and moves away).
    static const QSet<QString> hidden = {
        QStringLiteral("rPr"), QStringLiteral("pPr"), QStringLiteral("sdtPr"), QStringLiteral("sdtEndPr"),
        QStringLiteral("customXmlPr"), QStringLiteral("smartTagPr"), QStringLiteral("del"), QStringLiteral("moveFrom"),
        QStringLiteral("delText")};
    // Other stories inside this part (text boxes) and the objects that hold them.
    static const QSet<QString> otherStories = {QStringLiteral("txbxContent"), QStringLiteral("drawing"),
                                               QStringLiteral("pict"), QStringLiteral("object")};
    if (ns != main)
        return inParagraph ? Role::Break : Role::Hidden; // markup compatibility blocks included
    const QString local = name.toString();
    if (local == QLatin1String("p"))
        return Role::Paragraph;
    if (!inParagraph)
        return otherStories.contains(local) ? Role::Hidden : Role::Walk;
    if (local == QLatin1String("t"))
        return Role::Text;
    if (walked.contains(local))
        return Role::Walk;
    if (hidden.contains(local))
        return Role::Hidden;
    if (local == QLatin1String("fldSimple"))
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

    int count() const { return m_count; }
    // The part with the splices made.
    QString edited() const;
    bool changed() const { return !m_splices.isEmpty(); }

private:
    void readText(OpenParagraph &paragraph);
    void finish(OpenParagraph &paragraph);

    const QString &m_xml;
    const QList<ReplacePair> &m_pairs;
    QXmlStreamReader m_reader;
    QList<OpenParagraph> m_paragraphs;
    QList<Splice> m_splices;
    int m_count = 0;
};

void StoryWalk::run()
{
    // For each open element, whether it is a paragraph or a simple field, to act on its end.
    QList<Role> open;
    QString main;
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::EndElement && !open.isEmpty()) {
            const Role role = open.takeLast();
            if (role == Role::Paragraph) {
                finish(m_paragraphs.last());
                m_paragraphs.removeLast();
            } else if (role == Role::Field && !m_paragraphs.isEmpty())
                m_paragraphs.last().text.addBreak();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (main.isEmpty()) {
            const QStringView ns = m_reader.namespaceUri();
            const QStringView name = m_reader.name();
            const bool story = name == QLatin1String("document") || name == QLatin1String("hdr") || name == QLatin1String("ftr");
            if (!story || (ns != kTransitional && ns != kStrict))
                return;
            main = ns.toString();
            open.append(Role::Walk);
            continue;
        }
        const bool inParagraph = !m_paragraphs.isEmpty();
        const Role role = roleOf(m_reader.namespaceUri(), m_reader.name(), main, inParagraph);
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
            m_reader.skipCurrentElement();
            break;
        case Role::Hidden:
            m_reader.skipCurrentElement();
            break;
        }
    }
    if (m_reader.hasError())
        throw damaged(QStringLiteral("line %1: %2").arg(m_reader.lineNumber()).arg(m_reader.errorString()));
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

QString StoryWalk::edited() const
{
    QList<Splice> splices = m_splices;
    std::stable_sort(splices.begin(), splices.end(), [](const Splice &a, const Splice &b) { return a.from < b.from; });
    QString result;
    result.reserve(m_xml.size() + m_xml.size() / 8);
    qsizetype done = 0;
    for (const Splice &splice : std::as_const(splices)) {
        result += QStringView(m_xml).mid(done, splice.from - done);
        result += splice.with;
        done = splice.to;
    }
    result += QStringView(m_xml).mid(done);
    return result;
}

} // namespace

StoryReplacement ReplaceInStory(const QByteArray &part, const QList<ReplacePair> &pairs)
{
    const bool bom = part.startsWith(kUtf8Bom);
    const QByteArray body = bom ? part.mid(kUtf8Bom.size()) : part;
    const QString xml = QString::fromUtf8(body);
    StoryWalk walk(xml, pairs);
    walk.run();
    StoryReplacement result;
    result.count = walk.count();
    if (!walk.changed())
        return result;
    // The splices are made in decoded text; a part that does not come back to the same bytes
    // when encoded again (not UTF-8) would change outside them.
    if (xml.toUtf8() != body)
        throw damaged(QStringLiteral("the part is not UTF-8"));
    result.xml = (bom ? kUtf8Bom : QByteArray()) + walk.edited().toUtf8();
    return result;
}

} // namespace Word
