#include "libreofficeheadersfooters.h"

#include "joberror.h"
#include "unoconvert.h"
#include "writerobjects.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/LineStyle.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/PageNumberType.hpp>
#include <com/sun/star/text/RelOrientation.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/VertOrientation.hpp>
#include <com/sun/star/text/WrapTextMode.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include <algorithm>

namespace Word {

using namespace com::sun::star;
using Uno::toOUString;

namespace {

using TextRef = uno::Reference<text::XText>;
using StyleRef = uno::Reference<beans::XPropertySet>;

// "Header" or "Footer": the two areas have the same properties under their own prefix.
struct PageArea
{
    const char *prefix;
    const char *margin; // the page margin on the area's side
};
constexpr PageArea kHeader{"Header", "TopMargin"};
constexpr PageArea kFooter{"Footer", "BottomMargin"};

rtl::OUString name(const PageArea &area, const char *suffix)
{
    return rtl::OUString::createFromAscii(area.prefix) + rtl::OUString::createFromAscii(suffix);
}

bool boolProperty(const StyleRef &style, const rtl::OUString &property)
{
    bool value = false;
    style->getPropertyValue(property) >>= value;
    return value;
}

// Turns the area of the style on without moving the body: Writer's margin ends where the header
// (footer) begins and Word's where the body begins, so the margin is split between the two.
void turnOn(const StyleRef &style, const PageArea &area)
{
    if (boolProperty(style, name(area, "IsOn")))
        return;
    sal_Int32 margin = 0;
    style->getPropertyValue(rtl::OUString::createFromAscii(area.margin)) >>= margin;
    style->setPropertyValue(name(area, "IsOn"), uno::Any(true));
    style->setPropertyValue(name(area, "IsDynamicHeight"), uno::Any(false));
    style->setPropertyValue(name(area, "BodyDistance"), uno::Any(sal_Int32(0)));
    style->setPropertyValue(rtl::OUString::createFromAscii(area.margin), uno::Any(sal_Int32(margin / 2)));
    style->setPropertyValue(name(area, "Height"), uno::Any(sal_Int32(margin - margin / 2)));
}

// The distinct texts of the area in the style: all pages, or odd and even pages apart, and the
// first page apart where the office keeps it in the same style. None while the area is off.
std::vector<TextRef> areaTexts(const StyleRef &style, const PageArea &area)
{
    std::vector<TextRef> texts;
    if (!boolProperty(style, name(area, "IsOn")))
        return texts;
    const auto add = [&](const char *suffix) {
        TextRef text;
        style->getPropertyValue(name(area, suffix)) >>= text;
        if (text.is() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    };
    add("Text");
    if (!boolProperty(style, name(area, "IsShared")))
        add("TextLeft");
    const uno::Reference<beans::XPropertySetInfo> info = style->getPropertySetInfo();
    if (info->hasPropertyByName("FirstIsShared") && !boolProperty(style, "FirstIsShared")
        && info->hasPropertyByName(name(area, "TextFirst")))
        add("TextFirst");
    return texts;
}

std::vector<TextRef> sectionTexts(const WriterSection &section, const PageArea &area)
{
    std::vector<TextRef> texts;
    for (const StyleRef &style : section.pageStyles) {
        for (const TextRef &text : areaTexts(style, area)) {
            if (std::find(texts.begin(), texts.end(), text) == texts.end())
                texts.push_back(text);
        }
    }
    return texts;
}

void setProperty(const uno::Reference<beans::XPropertySet> &properties, const char *property, const uno::Any &value)
{
    properties->setPropertyValue(rtl::OUString::createFromAscii(property), value);
}

sal_Int32 officeColour(const QColor &colour)
{
    return static_cast<sal_Int32>(colour.rgb() & 0xFFFFFF);
}

} // namespace

const WriterSection &LibreOfficeHeadersFooters::sectionAt(int section)
{
    if (!m_sections)
        m_sections = ReadWriterSections(*m_writer);
    if (section < 1 || section > static_cast<int>(m_sections->size()))
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, m_writer->path,
                       QStringLiteral("There is no section %1").arg(section));
    return (*m_sections)[static_cast<size_t>(section - 1)];
}

int LibreOfficeHeadersFooters::sectionCount()
{
    return Uno::call(QStringLiteral("Cannot read the sections"), [&] {
        if (!m_sections)
            m_sections = ReadWriterSections(*m_writer);
        return static_cast<int>(m_sections->size());
    });
}

void LibreOfficeHeadersFooters::emptyText(const TextRef &text)
{
    // Pictures and shapes anchored in the text and the tables in it go first: emptying the text
    // keeps paragraph-anchored objects and tables.
    for (const uno::Reference<text::XTextContent> &object : ReadWriterObjects(*m_writer)) {
        const uno::Reference<text::XTextRange> anchor = object->getAnchor();
        if (anchor.is() && anchor->getText() == text)
            object->dispose();
    }
    std::vector<uno::Reference<text::XTextContent>> tables;
    const uno::Reference<container::XEnumeration> parts
        = uno::Reference<container::XEnumerationAccess>(text, uno::UNO_QUERY_THROW)->createEnumeration();
    while (parts->hasMoreElements()) {
        const uno::Reference<text::XTextTable> table(parts->nextElement(), uno::UNO_QUERY);
        if (table.is())
            tables.emplace_back(table, uno::UNO_QUERY_THROW);
    }
    for (const uno::Reference<text::XTextContent> &table : tables)
        table->dispose();
    text->setString(rtl::OUString());
}

void LibreOfficeHeadersFooters::clearFooters(int section)
{
    Uno::call(QStringLiteral("Cannot empty the footers of section %1").arg(section), [&] {
        for (const TextRef &footer : sectionTexts(sectionAt(section), kFooter))
            emptyText(footer);
    });
}

void LibreOfficeHeadersFooters::insertPageNumber(const TextRef &footer)
{
    emptyText(footer);
    const uno::Reference<lang::XMultiServiceFactory> factory(m_writer->model, uno::UNO_QUERY_THROW);
    const uno::Reference<text::XTextContent> field(factory->createInstance("com.sun.star.text.TextField.PageNumber"),
                                                   uno::UNO_QUERY_THROW);
    const uno::Reference<beans::XPropertySet> fieldProperties(field, uno::UNO_QUERY_THROW);
    // The number in the section's own format, as Word's page numbers are.
    setProperty(fieldProperties, "NumberingType", uno::Any(style::NumberingType::PAGE_DESCRIPTOR));
    setProperty(fieldProperties, "SubType", uno::Any(text::PageNumberType_CURRENT));
    const uno::Reference<text::XTextCursor> cursor = footer->createTextCursor();
    const uno::Reference<beans::XPropertySet> paragraph(cursor, uno::UNO_QUERY_THROW);
    setProperty(paragraph, "ParaAdjust", uno::Any(static_cast<sal_Int16>(style::ParagraphAdjust_CENTER)));
    // Centred on the text area, as Word's page numbers are: a footer paragraph takes the body's
    // indents (a first line indented by two characters in most Chinese documents), which would
    // move the number off the middle.
    for (const char *indent : {"ParaLeftMargin", "ParaRightMargin", "ParaFirstLineIndent"})
        setProperty(paragraph, indent, uno::Any(sal_Int32(0)));
    footer->insertTextContent(uno::Reference<text::XTextRange>(cursor, uno::UNO_QUERY_THROW), field, false);
}

void LibreOfficeHeadersFooters::addCentredPageNumber(int section)
{
    Uno::call(QStringLiteral("Cannot number the pages of section %1").arg(section), [&] {
        const WriterSection &part = sectionAt(section);
        // Writer restarts the numbers where the section's first paragraph carries an offset;
        // without one they run on, also across a change of page style.
        if (part.start->getPropertyValue("PageNumberOffset").hasValue())
            part.start->setPropertyValue("PageNumberOffset", uno::Any());
        for (const StyleRef &style : part.pageStyles)
            turnOn(style, kFooter);
        for (const TextRef &footer : sectionTexts(part, kFooter))
            insertPageNumber(footer);
    });
}

void LibreOfficeHeadersFooters::insertTextBox(const TextRef &header, const HeaderTextBox &box)
{
    const uno::Reference<lang::XMultiServiceFactory> factory(m_writer->model, uno::UNO_QUERY_THROW);
    const uno::Reference<drawing::XShape> shape(factory->createInstance("com.sun.star.drawing.TextShape"),
                                                uno::UNO_QUERY_THROW);
    shape->setSize(awt::Size(Uno::toHundredthMm(box.size.width()), Uno::toHundredthMm(box.size.height())));
    const uno::Reference<beans::XPropertySet> properties(shape, uno::UNO_QUERY_THROW);
    // Placed before it is inserted: set afterwards, Writer keeps the first box's place only and
    // writes the others to .docx at fixed offsets.
    setProperty(properties, "AnchorType", uno::Any(text::TextContentAnchorType_AT_PARAGRAPH));
    setProperty(properties, "HoriOrient", uno::Any(text::HoriOrientation::CENTER));
    setProperty(properties, "HoriOrientRelation", uno::Any(text::RelOrientation::PAGE_PRINT_AREA));
    setProperty(properties, "VertOrient", uno::Any(text::VertOrientation::CENTER));
    setProperty(properties, "VertOrientRelation", uno::Any(text::RelOrientation::PAGE_PRINT_AREA));
    // Behind the text: Word's "in front of the text" sent behind it.
    setProperty(properties, "TextWrap", uno::Any(text::WrapTextMode_THROUGH));
    setProperty(properties, "Opaque", uno::Any(false));
    setProperty(properties, "FillStyle", uno::Any(drawing::FillStyle_NONE));
    setProperty(properties, "FillTransparence", uno::Any(sal_Int16(50)));
    setProperty(properties, "LineStyle", uno::Any(drawing::LineStyle_NONE));
    // Writer turns shapes counter-clockwise in hundredths of a degree, Word clockwise.
    setProperty(properties, "RotateAngle", uno::Any(static_cast<sal_Int32>(((360 - box.rotation % 360) % 360) * 100)));
    header->insertTextContent(header->getStart(), uno::Reference<text::XTextContent>(shape, uno::UNO_QUERY_THROW), false);

    const uno::Reference<text::XText> boxText(shape, uno::UNO_QUERY_THROW);
    boxText->setString(toOUString(box.text));
    const uno::Reference<text::XTextCursor> all = boxText->createTextCursor();
    all->gotoStart(false);
    all->gotoEnd(true);
    const uno::Reference<beans::XPropertySet> characters(all, uno::UNO_QUERY_THROW);
    // Word's font name covers Latin and Asian text alike.
    for (const char *property : {"CharFontName", "CharFontNameAsian", "CharFontNameComplex"})
        setProperty(characters, property, uno::Any(toOUString(box.fontName)));
    for (const char *property : {"CharHeight", "CharHeightAsian", "CharHeightComplex"})
        setProperty(characters, property, uno::Any(static_cast<float>(box.fontSize)));
    setProperty(characters, "CharColor", uno::Any(officeColour(box.colour)));
}

int LibreOfficeHeadersFooters::addHeaderTextBox(int section, const HeaderTextBox &box)
{
    return Uno::call(QStringLiteral("Cannot add the text box to section %1").arg(section), [&] {
        const WriterSection &part = sectionAt(section);
        for (const StyleRef &style : part.pageStyles)
            turnOn(style, kHeader);
        const std::vector<TextRef> headers = sectionTexts(part, kHeader);
        for (const TextRef &header : headers)
            insertTextBox(header, box);
        return static_cast<int>(headers.size());
    });
}

} // namespace Word
