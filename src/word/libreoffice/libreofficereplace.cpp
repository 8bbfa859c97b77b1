#include "libreofficereplace.h"

#include "unoconvert.h"

#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>

#include <algorithm>

// Replace for the LibreOffice backend. Writer's own replace-all keeps the formatting and finds
// keywords across formatting runs, but in headers and footers it reaches only those its layout
// shows on some page. A Word document keeps the others too (the odd-page header of a section
// whose one page is even, say), and Word may lay the pages out so that they show: those texts are
// gone through paragraph by paragraph here, replacing the way Writer does.

namespace Word {

using namespace com::sun::star;
using Uno::toOUString;
using Uno::toQString;

namespace {

// Portions that take no place in the text: a cursor passes them without counting a character,
// so a keyword may run across them.
bool takesNoPlace(const rtl::OUString &type)
{
    return type == "Bookmark" || type == "ReferenceMark" || type == "DocumentIndexMark" || type == "SoftPageBreak"
           || type == "Redline";
}

// Moves the cursor by characters as the text's cursor counts them (one per code point).
void moveRight(const uno::Reference<text::XTextCursor> &cursor, qsizetype count, bool select)
{
    while (count > 0) {
        const auto step = static_cast<sal_Int16>(std::min<qsizetype>(count, 0x7fff));
        cursor->goRight(step, select);
        count -= step;
    }
}

qsizetype codePoints(const QString &text)
{
    return text.toUcs4().size();
}

// A stretch of one paragraph where a keyword can lie: its text, and where it starts.
struct Stretch
{
    QString text;
    uno::Reference<text::XTextRange> start;
};

QList<Stretch> stretchesOf(const uno::Reference<text::XTextRange> &paragraph)
{
    QList<Stretch> stretches(1);
    const uno::Reference<container::XEnumerationAccess> access(paragraph, uno::UNO_QUERY_THROW);
    const uno::Reference<container::XEnumeration> portions = access->createEnumeration();
    while (portions->hasMoreElements()) {
        const uno::Reference<text::XTextRange> portion(portions->nextElement(), uno::UNO_QUERY_THROW);
        const uno::Reference<beans::XPropertySet> properties(portion, uno::UNO_QUERY_THROW);
        const rtl::OUString type = properties->getPropertyValue("TextPortionType").get<rtl::OUString>();
        if (type == "Text") {
            if (!stretches.last().start.is())
                stretches.last().start = portion->getStart();
            stretches.last().text += toQString(portion->getString());
        } else if (!takesNoPlace(type) && stretches.last().start.is()) {
            // A field, a footnote mark, a picture in the line: no keyword runs across it.
            stretches.append(Stretch());
        }
    }
    return stretches;
}

// Replaces one occurrence that starts `offset` characters after `start`. The replacement is put
// in after the keyword's first character and takes its formatting, as Writer's replace does;
// then the keyword goes.
void replaceAt(const uno::Reference<text::XText> &text, const uno::Reference<text::XTextRange> &start,
               qsizetype offset, qsizetype length, const rtl::OUString &replacement)
{
    const auto cursorAt = [&](qsizetype characters) {
        const uno::Reference<text::XTextCursor> cursor = text->createTextCursorByRange(start);
        moveRight(cursor, characters, false);
        return cursor;
    };
    if (replacement.isEmpty()) {
        const uno::Reference<text::XTextCursor> keyword = cursorAt(offset);
        moveRight(keyword, length, true);
        keyword->setString(rtl::OUString());
        return;
    }
    if (length > 1) {
        const uno::Reference<text::XTextCursor> rest = cursorAt(offset + 1);
        moveRight(rest, length - 1, true);
        rest->setString(rtl::OUString());
    }
    const uno::Reference<text::XTextRange> place(cursorAt(offset + 1), uno::UNO_QUERY_THROW);
    text->insertString(place, replacement, false);
    const uno::Reference<text::XTextCursor> first = cursorAt(offset);
    moveRight(first, 1, true);
    first->setString(rtl::OUString());
}

int replaceInText(const uno::Reference<text::XText> &text, const QString &keyword, const QString &replacement);

int replaceInParagraph(const uno::Reference<text::XText> &text, const uno::Reference<text::XTextRange> &paragraph,
                       const QString &keyword, const QString &replacement)
{
    int count = 0;
    const rtl::OUString newText = toOUString(replacement);
    const qsizetype length = codePoints(keyword);
    const QList<Stretch> stretches = stretchesOf(paragraph);
    // From the end backwards, so the places still to do stay where they were found.
    for (auto stretch = stretches.crbegin(); stretch != stretches.crend(); ++stretch) {
        QList<qsizetype> found;
        for (qsizetype at = stretch->text.indexOf(keyword); at >= 0; at = stretch->text.indexOf(keyword, at + keyword.size()))
            found.append(at);
        for (auto at = found.crbegin(); at != found.crend(); ++at)
            replaceAt(text, stretch->start, codePoints(stretch->text.left(*at)), length, newText);
        count += static_cast<int>(found.size());
    }
    return count;
}

int replaceInText(const uno::Reference<text::XText> &text, const QString &keyword, const QString &replacement)
{
    int count = 0;
    const uno::Reference<container::XEnumerationAccess> access(text, uno::UNO_QUERY_THROW);
    const uno::Reference<container::XEnumeration> paragraphs = access->createEnumeration();
    while (paragraphs->hasMoreElements()) {
        const uno::Any element = paragraphs->nextElement();
        const uno::Reference<text::XTextTable> table(element, uno::UNO_QUERY);
        if (table.is()) {
            const uno::Sequence<rtl::OUString> cells = table->getCellNames();
            for (const rtl::OUString &cell : cells) {
                const uno::Reference<text::XText> cellText(table->getCellByName(cell), uno::UNO_QUERY_THROW);
                count += replaceInText(cellText, keyword, replacement);
            }
            continue;
        }
        const uno::Reference<text::XTextRange> paragraph(element, uno::UNO_QUERY);
        if (paragraph.is())
            count += replaceInParagraph(text, paragraph, keyword, replacement);
    }
    return count;
}

// The text of every header and footer of every page style that has them on, each once.
QList<uno::Reference<text::XText>> headerAndFooterTexts(const uno::Reference<frame::XModel> &model)
{
    QList<uno::Reference<text::XText>> texts;
    const uno::Reference<style::XStyleFamiliesSupplier> families(model, uno::UNO_QUERY_THROW);
    const uno::Reference<container::XNameAccess> pageStyles(families->getStyleFamilies()->getByName("PageStyles"),
                                                            uno::UNO_QUERY_THROW);
    const uno::Sequence<rtl::OUString> names = pageStyles->getElementNames();
    for (const rtl::OUString &name : names) {
        const uno::Reference<beans::XPropertySet> style(pageStyles->getByName(name), uno::UNO_QUERY_THROW);
        const uno::Reference<beans::XPropertySetInfo> info = style->getPropertySetInfo();
        for (const char *part : {"Header", "Footer"}) {
            const rtl::OUString prefix = rtl::OUString::createFromAscii(part);
            if (!style->getPropertyValue(prefix + "IsOn").get<bool>())
                continue;
            for (const char *which : {"Text", "TextLeft", "TextFirst"}) {
                const rtl::OUString property = prefix + rtl::OUString::createFromAscii(which);
                uno::Reference<text::XText> text;
                if (info->hasPropertyByName(property))
                    style->getPropertyValue(property) >>= text;
                if (text.is() && !texts.contains(text))
                    texts.append(text);
            }
        }
    }
    return texts;
}

// Hundreds of replacements in a document are several times faster when the office neither
// records them for undo nor updates its view after each one; the copy is saved, not edited on.
class QuietEditing
{
public:
    explicit QuietEditing(const uno::Reference<frame::XModel> &model)
        : m_model(model)
        , m_undo(uno::Reference<document::XUndoManagerSupplier>(model, uno::UNO_QUERY_THROW)->getUndoManager())
    {
        m_undo->lock();
        m_model->lockControllers();
    }

    ~QuietEditing()
    {
        try {
            m_model->unlockControllers();
            m_undo->unlock();
        } catch (const uno::Exception &) {
            // The office has gone; the error that ended the edit says so.
        }
    }

    QuietEditing(const QuietEditing &) = delete;
    QuietEditing &operator=(const QuietEditing &) = delete;

private:
    uno::Reference<frame::XModel> m_model;
    uno::Reference<document::XUndoManager> m_undo;
};

} // namespace

int LibreOfficeReplace::replaceAll(const QString &text, const QString &replacement)
{
    // An empty keyword matches nothing, as in Word.
    if (text.isEmpty())
        return 0;
    return Uno::call(QStringLiteral("Cannot replace \"%1\"").arg(text), [&] {
        const QuietEditing quiet(m_writer->model);
        const uno::Reference<util::XReplaceable> replaceable(m_writer->model, uno::UNO_QUERY_THROW);
        const uno::Reference<util::XReplaceDescriptor> descriptor = replaceable->createReplaceDescriptor();
        descriptor->setSearchString(toOUString(text));
        descriptor->setReplaceString(toOUString(replacement));
        const uno::Reference<beans::XPropertySet> options(descriptor, uno::UNO_QUERY_THROW);
        options->setPropertyValue("SearchCaseSensitive", uno::Any(true));
        options->setPropertyValue("SearchRegularExpression", uno::Any(false));
        options->setPropertyValue("SearchWords", uno::Any(false));
        options->setPropertyValue("SearchSimilarity", uno::Any(false));
        options->setPropertyValue("SearchStyles", uno::Any(false));
        options->setPropertyValue("SearchBackwards", uno::Any(false));
        const uno::Reference<util::XSearchDescriptor> search(descriptor, uno::UNO_QUERY_THROW);
        int count = static_cast<int>(replaceable->replaceAll(search));
        const QList<uno::Reference<text::XText>> stories = headerAndFooterTexts(m_writer->model);
        for (const uno::Reference<text::XText> &story : stories)
            count += replaceInText(story, text, replacement);
        return count;
    }, JobError::Kind::Other, m_writer->path);
}

} // namespace Word
