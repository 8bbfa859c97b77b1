#include "libreofficepages.h"

#include "libreofficesearch.h"
#include "unoconvert.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/RelOrientation.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/VertOrientation.hpp>
#include <com/sun/star/text/WrapTextMode.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/view/XLineCursor.hpp>
#include <com/sun/star/view/XViewCursor.hpp>

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace Word {

using namespace com::sun::star;
using Uno::toOUString;

namespace {

sal_Int32 intProperty(const uno::Reference<beans::XPropertySet> &properties, const char *name)
{
    return properties->getPropertyValue(rtl::OUString::createFromAscii(name)).get<sal_Int32>();
}

bool boolProperty(const uno::Reference<beans::XPropertySet> &properties, const char *name)
{
    return properties->getPropertyValue(rtl::OUString::createFromAscii(name)).get<bool>();
}

void setProperty(const uno::Reference<beans::XPropertySet> &properties, const char *name,
                 const uno::Any &value)
{
    properties->setPropertyValue(rtl::OUString::createFromAscii(name), value);
}

// A picture object of the document, not yet inserted: the graphic at the given size (1/100 mm)
// with its anchor type. Its properties stay reachable through the returned object.
uno::Reference<text::XTextContent> newPicture(const uno::Reference<frame::XModel> &model,
                                              const uno::Reference<graphic::XGraphic> &image,
                                              text::TextContentAnchorType anchor, const awt::Size &size)
{
    const uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY_THROW);
    const uno::Reference<text::XTextContent> object(
        factory->createInstance("com.sun.star.text.TextGraphicObject"), uno::UNO_QUERY_THROW);
    const uno::Reference<beans::XPropertySet> properties(object, uno::UNO_QUERY_THROW);
    setProperty(properties, "Graphic", uno::Any(image));
    setProperty(properties, "AnchorType", uno::Any(anchor));
    setProperty(properties, "Width", uno::Any(size.Width));
    setProperty(properties, "Height", uno::Any(size.Height));
    return object;
}

// A picture's own size in 1/100 mm, from its recorded resolution; 96 dpi when it records none,
// as Word's own insert does.
awt::Size ownSize(const uno::Reference<graphic::XGraphic> &image)
{
    awt::Size size;
    const uno::Reference<beans::XPropertySet> info(image, uno::UNO_QUERY_THROW);
    info->getPropertyValue("Size100thMM") >>= size;
    if (size.Width <= 0 || size.Height <= 0) {
        awt::Size pixels;
        info->getPropertyValue("SizePixel") >>= pixels;
        size = awt::Size(Uno::toHundredthMm(pixels.Width * 0.75), Uno::toHundredthMm(pixels.Height * 0.75));
    }
    return size;
}

// Writer keeps lengths in twips and reports them in 1/100 mm; rounding back to the twip gives
// the exact points (90.5, not 90.51), so whole-point rounding later sees the true ties.
double exactPoints(sal_Int32 hundredthMm)
{
    return std::round(Uno::toPoints(hundredthMm) * 20.0) / 20.0;
}

class LibreOfficePlacedPicture : public PlacedPicture
{
public:
    LibreOfficePlacedPicture(std::shared_ptr<WriterDocument> writer, const uno::Reference<text::XTextContent> &object)
        : m_writer(std::move(writer))
        , m_object(object)
    {
    }

    int page() override
    {
        return Uno::call(QStringLiteral("Cannot find the page of a picture"),
                         [&] { return m_writer->pageOf(m_object->getAnchor()); }, JobError::Kind::Other, m_writer->path);
    }

    void remove() override
    {
        Uno::call(QStringLiteral("Cannot remove a picture"), [&] {
            const uno::Reference<lang::XComponent> component(m_object, uno::UNO_QUERY_THROW);
            component->dispose();
        }, JobError::Kind::Other, m_writer->path);
    }

private:
    std::shared_ptr<WriterDocument> m_writer;
    uno::Reference<text::XTextContent> m_object;
};

} // namespace

int LibreOfficePages::pageCount()
{
    return Uno::call(QStringLiteral("Cannot count the pages"), [&] {
        m_writer->layOut();
        return static_cast<int>(m_writer->printedPages().size());
    }, JobError::Kind::Other, m_writer->path);
}

PageSetup LibreOfficePages::pageSetup(int page)
{
    return Uno::call(QStringLiteral("Cannot read the page set-up of page %1").arg(page), [&] {
        const uno::Reference<text::XPageCursor> pages(m_writer->viewCursor, uno::UNO_QUERY_THROW);
        pages->jumpToPage(static_cast<sal_Int16>(m_writer->layoutPage(page)));
        // The style of the page the cursor is on, not of its paragraph: a landscape section has
        // its own style, with its own size and margins.
        const uno::Reference<beans::XPropertySet> cursor(m_writer->viewCursor, uno::UNO_QUERY_THROW);
        const rtl::OUString styleName = cursor->getPropertyValue("PageStyleName").get<rtl::OUString>();
        const auto known = m_setups.constFind(Uno::toQString(styleName));
        if (known != m_setups.constEnd())
            return *known;
        const uno::Reference<style::XStyleFamiliesSupplier> families(m_writer->model, uno::UNO_QUERY_THROW);
        const uno::Reference<container::XNameAccess> pageStyles(
            families->getStyleFamilies()->getByName("PageStyles"), uno::UNO_QUERY_THROW);
        const uno::Reference<beans::XPropertySet> style(pageStyles->getByName(styleName),
                                                        uno::UNO_QUERY_THROW);
        // Writer's top margin ends where the header begins, Word's where the body begins; the
        // header height includes its distance to the body. Likewise at the bottom.
        sal_Int32 top = intProperty(style, "TopMargin");
        if (boolProperty(style, "HeaderIsOn"))
            top += intProperty(style, "HeaderHeight");
        sal_Int32 bottom = intProperty(style, "BottomMargin");
        if (boolProperty(style, "FooterIsOn"))
            bottom += intProperty(style, "FooterHeight");
        PageSetup setup;
        setup.pageWidth = exactPoints(intProperty(style, "Width"));
        setup.pageHeight = exactPoints(intProperty(style, "Height"));
        setup.leftMargin = exactPoints(intProperty(style, "LeftMargin"));
        setup.rightMargin = exactPoints(intProperty(style, "RightMargin"));
        setup.topMargin = exactPoints(top);
        setup.bottomMargin = exactPoints(bottom);
        m_setups.insert(Uno::toQString(styleName), setup);
        return setup;
    }, JobError::Kind::Other, m_writer->path);
}

LibreOfficePages::GraphicRef LibreOfficePages::graphic(const QString &path)
{
    const auto known = m_graphics.constFind(path);
    if (known != m_graphics.constEnd())
        return *known;
    const auto unreadable = [&](const QString &reason) {
        return JobError(JobError::Kind::PictureUnreadable, JobError::Subject::Picture, path, reason);
    };
    if (!QFileInfo(path).isFile())
        throw unreadable(QStringLiteral("the file does not exist"));
    // An office that went away while reading it is no fault of the picture: Uno::call tells the
    // two apart.
    const GraphicRef result = Uno::call(QString(), [&]() -> GraphicRef {
        const uno::Reference<graphic::XGraphicProvider> provider = graphic::GraphicProvider::create(m_writer->context);
        const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
        try {
            return provider->queryGraphic(Uno::properties({Uno::property("URL", uno::Any(toOUString(url)))}));
        } catch (const uno::RuntimeException &) {
            throw;
        } catch (const uno::Exception &) {
            return {};
        }
    }, JobError::Kind::PictureUnreadable, path, JobError::Subject::Picture);
    if (!result.is())
        throw unreadable(QStringLiteral("it is not a picture the word processor can read"));
    m_graphics.insert(path, result);
    return result;
}

uno::Reference<text::XTextRange> LibreOfficePages::anchorOnPage(int page)
{
    const uno::Reference<text::XPageCursor> pages(m_writer->viewCursor, uno::UNO_QUERY_THROW);
    const auto wanted = static_cast<sal_Int16>(m_writer->layoutPage(page));
    pages->jumpToPage(wanted);
    pages->jumpToStartOfPage();
    // A picture anchored in a table row that breaks across pages keeps that row from breaking
    // once the saved document is opened again, which moves every later page. Where the page
    // has a line outside any table, the picture is anchored there instead.
    const uno::Reference<beans::XPropertySet> cursor(m_writer->viewCursor, uno::UNO_QUERY_THROW);
    const auto inTable = [&] { return cursor->getPropertyValue("TextTable").hasValue(); };
    if (inTable()) {
        const uno::Reference<view::XViewCursor> moves(m_writer->viewCursor, uno::UNO_QUERY_THROW);
        for (int line = 0; line < 400 && inTable(); ++line) {
            if (!moves->goDown(1, false) || pages->getPage() != wanted)
                break;
        }
        if (inTable() || pages->getPage() != wanted) {
            pages->jumpToPage(wanted);
            pages->jumpToStartOfPage();
        } else if (const uno::Reference<view::XLineCursor> lines(m_writer->viewCursor, uno::UNO_QUERY); lines.is()) {
            lines->gotoStartOfLine(false);
        }
    }
    return m_writer->viewCursor->getStart();
}

std::unique_ptr<PlacedPicture> LibreOfficePages::addFloatingPictureOnPage(int page, const FloatingPicture &picture)
{
    const GraphicRef image = graphic(picture.path);
    return Uno::call(QStringLiteral("Cannot add the picture on page %1").arg(page), [&] {
        const awt::Size size(Uno::toHundredthMm(picture.size.width()), Uno::toHundredthMm(picture.size.height()));
        const uno::Reference<text::XTextContent> object
            = newPicture(m_writer->model, image, text::TextContentAnchorType_AT_CHARACTER, size);
        // All set before the picture goes in, so the layout changes once, not with every setting.
        // Relative to the page frame: Writer's print area starts below a tall header.
        const uno::Reference<beans::XPropertySet> properties(object, uno::UNO_QUERY_THROW);
        setProperty(properties, "HoriOrient", uno::Any(text::HoriOrientation::NONE));
        setProperty(properties, "HoriOrientRelation", uno::Any(text::RelOrientation::PAGE_FRAME));
        setProperty(properties, "HoriOrientPosition", uno::Any(Uno::toHundredthMm(picture.position.x())));
        setProperty(properties, "VertOrient", uno::Any(text::VertOrientation::NONE));
        setProperty(properties, "VertOrientRelation", uno::Any(text::RelOrientation::PAGE_FRAME));
        setProperty(properties, "VertOrientPosition", uno::Any(Uno::toHundredthMm(picture.position.y())));
        // In front of the text and free of its anchor's table cell, so it cannot push text to
        // another page.
        setProperty(properties, "TextWrap", uno::Any(text::WrapTextMode_THROUGH));
        setProperty(properties, "Opaque", uno::Any(true));
        setProperty(properties, "IsFollowingTextFlow", uno::Any(false));
        // Writer turns pictures counter-clockwise in tenths of a degree, Word clockwise.
        const int tenths = ((360 - picture.rotation % 360) % 360) * 10;
        if (tenths != 0)
            setProperty(properties, "GraphicRotation", uno::Any(static_cast<sal_Int16>(tenths)));

        const uno::Reference<text::XTextRange> start = anchorOnPage(page);
        start->getText()->insertTextContent(start, object, false);
        return std::unique_ptr<PlacedPicture>(std::make_unique<LibreOfficePlacedPicture>(m_writer, object));
    }, JobError::Kind::Other, m_writer->path);
}

void LibreOfficePages::addPictureAfter(const TextMatch &match, const PictureAfterText &picture)
{
    const auto *hit = dynamic_cast<const LibreOfficeMatch *>(&match);
    if (!hit)
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, m_writer->path,
                       QStringLiteral("Cannot add the picture: the place belongs to another document"));
    const GraphicRef image = graphic(picture.path);
    Uno::call(QStringLiteral("Cannot add the picture %1").arg(picture.path), [&] {
        awt::Size size;
        if (picture.size) {
            size = awt::Size(Uno::toHundredthMm(picture.size->width()), Uno::toHundredthMm(picture.size->height()));
        } else {
            size = ownSize(image);
        }
        const uno::Reference<text::XTextRange> end = hit->range()->getEnd();
        const uno::Reference<text::XTextContent> object
            = newPicture(m_writer->model, image, text::TextContentAnchorType_AT_CHARACTER, size);
        const uno::Reference<beans::XPropertySet> properties(object, uno::UNO_QUERY_THROW);
        end->getText()->insertTextContent(end, object, false);

        setProperty(properties, "HoriOrient", uno::Any(text::HoriOrientation::NONE));
        setProperty(properties, "HoriOrientRelation", uno::Any(text::RelOrientation::CHAR));
        setProperty(properties, "HoriOrientPosition", uno::Any(sal_Int32(0)));
        // Relative to the line, Writer counts positions upwards from the line's top.
        setProperty(properties, "VertOrient", uno::Any(text::VertOrientation::NONE));
        setProperty(properties, "VertOrientRelation", uno::Any(text::RelOrientation::TEXT_LINE));
        setProperty(properties, "VertOrientPosition", uno::Any(-Uno::toHundredthMm(picture.lowerBy)));
        setProperty(properties, "TextWrap", uno::Any(text::WrapTextMode_THROUGH));
        setProperty(properties, "Opaque", uno::Any(true));
    }, JobError::Kind::Other, m_writer->path);
}

void LibreOfficePages::appendInlinePicture(const QString &path)
{
    const GraphicRef image = graphic(path);
    const PageSetup setup = pageSetup(1);
    Uno::call(QStringLiteral("Cannot add the picture %1").arg(path), [&] {
        awt::Size size = ownSize(image);
        // Like Word, a picture larger than the text area is scaled down to fit it.
        const double areaWidth = Uno::toHundredthMm(setup.pageWidth - setup.leftMargin - setup.rightMargin);
        const double areaHeight = Uno::toHundredthMm(setup.pageHeight - setup.topMargin - setup.bottomMargin);
        const double scale = std::min({1.0, areaWidth / size.Width, areaHeight / size.Height});
        size = awt::Size(static_cast<sal_Int32>(size.Width * scale), static_cast<sal_Int32>(size.Height * scale));

        const uno::Reference<text::XTextCursor> cursor = m_writer->body->createTextCursor();
        cursor->gotoEnd(false);
        const uno::Reference<text::XTextContent> object
            = newPicture(m_writer->model, image, text::TextContentAnchorType_AS_CHARACTER, size);
        m_writer->body->insertTextContent(cursor->getEnd(), object, false);
        cursor->gotoEnd(false);
        m_writer->body->insertControlCharacter(cursor->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
    }, JobError::Kind::Other, m_writer->path);
}

} // namespace Word
