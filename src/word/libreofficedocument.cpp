/*
 * Carries out the document operations on a Writer document open in the office: counting pages,
 * reading the first page's set-up, searching the main text, adding pictures (floating on a page,
 * after found text, or inline at the end) and saving in a format chosen by the file suffix. Office
 * steps run inside Uno::call, which turns UNO failures into errors with a readable reason.
 * Pictures are loaded through graphic(), once per path. A search returns a LibreOfficeMatch
 * holding the found range, which both the next findNext and addPictureAfter need, so a match only
 * works with the document that produced it. A hidden document is closed without saving when the
 * object is destroyed.
 */
#include "libreofficedocument.h"

#include "unoconvert.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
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
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace Word {

using namespace com::sun::star;
using Uno::toOUString;
using Uno::toQString;

namespace {

// Keeps the office range of a hit, so a later search can continue after it and a picture can be
// anchored at its end.
class LibreOfficeMatch : public TextMatch
{
public:
    LibreOfficeMatch(const uno::Reference<text::XTextRange> &range, int page)
        : m_range(range)
        , m_page(page)
    {
    }

    int page() const override { return m_page; }
    const uno::Reference<text::XTextRange> &range() const { return m_range; }

private:
    uno::Reference<text::XTextRange> m_range;
    // The view cursor's page at the moment of the find; later edits do not update it.
    int m_page;
};

// The suffix is compared in lower case, so "Report.DOCX" gets the Word filter; any other suffix
// gives an empty string, which saveAs rejects before touching the office.
QString exportFilterFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("docx"))
        return QStringLiteral("MS Word 2007 XML");
    if (suffix == QLatin1String("pdf"))
        return QStringLiteral("writer_pdf_Export");
    if (suffix == QLatin1String("odt"))
        return QStringLiteral("writer8");
    return {};
}

sal_Int32 intProperty(const uno::Reference<beans::XPropertySet> &properties, const char *name)
{
    // Any::get throws a RuntimeException when the value does not convert to sal_Int32, and the
    // surrounding Uno::call reports that.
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
    // The size is set before insertion, in 1/100 mm as passed in.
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
    // >>= leaves size at zero when no physical size is recorded, which selects the pixel fallback
    // below.
    info->getPropertyValue("Size100thMM") >>= size;
    if (size.Width <= 0 || size.Height <= 0) {
        awt::Size pixels;
        info->getPropertyValue("SizePixel") >>= pixels;
        // 0.75 pt per pixel is 72/96. Example: 200×100 pixels gives 150×75 pt, which is 5292×2646
        // in 1/100 mm after rounding.
        size = awt::Size(Uno::toHundredthMm(pixels.Width * 0.75), Uno::toHundredthMm(pixels.Height * 0.75));
    }
    return size;
}

} // namespace

LibreOfficeDocument::LibreOfficeDocument(const uno::Reference<uno::XComponentContext> &context,
                                         const uno::Reference<lang::XComponent> &component,
                                         bool visible)
    : m_context(context)
    , m_visible(visible)
{
    // The constructor gets no path, so the path for the error is read from the model's URL.
    Uno::call(QStringLiteral("Cannot work on the document"), [&] {
        m_model.set(component, uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextDocument> document(component, uno::UNO_QUERY);
        if (!document.is()) {
            // Something other than a text document (a spreadsheet with a .docx name, say).
            const uno::Reference<util::XCloseable> closeable(component, uno::UNO_QUERY);
            if (closeable.is() && !visible)
                closeable->close(true);
            // toLocalFile gives an empty string when the URL is not a local file.
            const QString path = QUrl(toQString(m_model->getURL())).toLocalFile();
            throw WordError(QStringLiteral("Cannot work on %1: it is not a text document").arg(path),
                            WordError::Kind::Damaged, path, QStringLiteral("it is not a text document"));
        }
        m_body = document->getText();
        const uno::Reference<text::XTextViewCursorSupplier> supplier(m_model->getCurrentController(),
                                                                     uno::UNO_QUERY_THROW);
        m_viewCursor = supplier->getViewCursor();
    });
}

LibreOfficeDocument::~LibreOfficeDocument()
{
    // A visible document stays with the user, changes and all.
    if (m_visible)
        return;
    try {
        // The job's changes are dropped rather than stored; only saveAs writes files.
        const uno::Reference<util::XModifiable> modifiable(m_model, uno::UNO_QUERY);
        if (modifiable.is())
            modifiable->setModified(false);
        const uno::Reference<util::XCloseable> closeable(m_model, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
    } catch (const uno::Exception &) {
        // The office may be gone already; then there is nothing left to close.
    }
}

int LibreOfficeDocument::pageCount()
{
    // Reads PageCount as the controller reports it, without the refresh that saveAs does first.
    return Uno::call(QStringLiteral("Cannot count the pages"), [&] {
        const uno::Reference<beans::XPropertySet> controller(m_model->getCurrentController(),
                                                             uno::UNO_QUERY_THROW);
        return static_cast<int>(intProperty(controller, "PageCount"));
    });
}

PageSetup LibreOfficeDocument::firstPageSetup()
{
    return Uno::call(QStringLiteral("Cannot read the page set-up"), [&] {
        // The view cursor is moved to the first page, so its page style is the first page's.
        const uno::Reference<text::XPageCursor> pages(m_viewCursor, uno::UNO_QUERY_THROW);
        pages->jumpToFirstPage();
        const uno::Reference<beans::XPropertySet> cursor(m_viewCursor, uno::UNO_QUERY_THROW);
        const rtl::OUString styleName = cursor->getPropertyValue("PageStyleName").get<rtl::OUString>();
        const uno::Reference<style::XStyleFamiliesSupplier> families(m_model, uno::UNO_QUERY_THROW);
        const uno::Reference<container::XNameAccess> pageStyles(
            families->getStyleFamilies()->getByName("PageStyles"), uno::UNO_QUERY_THROW);
        const uno::Reference<beans::XPropertySet> style(pageStyles->getByName(styleName),
                                                        uno::UNO_QUERY_THROW);
        // Writer's top margin ends where the header begins, Word's where the body begins; the
        // header height includes its distance to the body. Likewise at the bottom.
        sal_Int32 top = intProperty(style, "TopMargin");
        // Example: TopMargin 1000 with a header of HeaderHeight 800 gives top 1800, which is about
        // 51.0 pt.
        if (boolProperty(style, "HeaderIsOn"))
            top += intProperty(style, "HeaderHeight");
        sal_Int32 bottom = intProperty(style, "BottomMargin");
        if (boolProperty(style, "FooterIsOn"))
            bottom += intProperty(style, "FooterHeight");
        PageSetup setup;
        // The style's values are in 1/100 mm; toPoints multiplies by 72/2540.
        setup.pageWidth = Uno::toPoints(intProperty(style, "Width"));
        setup.pageHeight = Uno::toPoints(intProperty(style, "Height"));
        setup.leftMargin = Uno::toPoints(intProperty(style, "LeftMargin"));
        setup.rightMargin = Uno::toPoints(intProperty(style, "RightMargin"));
        setup.topMargin = Uno::toPoints(top);
        setup.bottomMargin = Uno::toPoints(bottom);
        return setup;
    });
}

LibreOfficeDocument::GraphicRef LibreOfficeDocument::graphic(const QString &path)
{
    // Keyed by the path string as given, so the same file under another spelling is loaded again.
    const auto known = m_graphics.constFind(path);
    if (known != m_graphics.constEnd())
        return *known;
    const auto unreadable = [&](const QString &reason) {
        return WordError(QStringLiteral("Cannot read the picture %1: %2").arg(path, reason),
                         WordError::Kind::PictureUnreadable, path, reason);
    };
    // Checked before the office is asked, so a missing file gets its own reason.
    if (!QFileInfo(path).isFile())
        throw unreadable(QStringLiteral("the file does not exist"));
    GraphicRef result;
    try {
        const uno::Reference<graphic::XGraphicProvider> provider = graphic::GraphicProvider::create(m_context);
        // FullyEncoded turns spaces and non-ASCII characters in the path into percent escapes the
        // office can parse.
        const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
        result = provider->queryGraphic(Uno::properties({Uno::property("URL", uno::Any(toOUString(url)))}));
    } catch (const uno::Exception &) {
        // Any UNO failure counts as an unreadable picture; the failed path is not cached, so the
        // next call tries again.
        result.clear();
    }
    if (!result.is())
        throw unreadable(QStringLiteral("it is not a picture the word processor can read"));
    m_graphics.insert(path, result);
    return result;
}

void LibreOfficeDocument::addFloatingPictureOnPage(int page, const FloatingPicture &picture)
{
    // The picture is loaded before anything is changed, so an unreadable file leaves the document
    // as it was.
    const GraphicRef image = graphic(picture.path);
    Uno::call(QStringLiteral("Cannot add the picture on page %1").arg(page), [&] {
        const uno::Reference<text::XPageCursor> pages(m_viewCursor, uno::UNO_QUERY_THROW);
        // jumpToPage takes a sal_Int16, so the page is clamped to 1..32767.
        pages->jumpToPage(static_cast<sal_Int16>(std::clamp(page, 1, 32767)));
        pages->jumpToStartOfPage();
        // Anchoring at the first character of the page ties the picture to that page.
        const uno::Reference<text::XTextRange> start = m_viewCursor->getStart();

        const awt::Size size(Uno::toHundredthMm(picture.size.width()), Uno::toHundredthMm(picture.size.height()));
        const uno::Reference<text::XTextContent> object
            = newPicture(m_model, image, text::TextContentAnchorType_AT_CHARACTER, size);
        const uno::Reference<beans::XPropertySet> properties(object, uno::UNO_QUERY_THROW);
        start->getText()->insertTextContent(start, object, false);

        // The text area of the page: Writer's print area leaves out the header and footer, as
        // Word's margins do.
        setProperty(properties, "HoriOrient", uno::Any(text::HoriOrientation::NONE));
        // Positions are measured from the page's print area, so (0, 0) is the top left of the text
        // area.
        setProperty(properties, "HoriOrientRelation", uno::Any(text::RelOrientation::PAGE_PRINT_AREA));
        setProperty(properties, "HoriOrientPosition", uno::Any(Uno::toHundredthMm(picture.position.x())));
        setProperty(properties, "VertOrient", uno::Any(text::VertOrientation::NONE));
        setProperty(properties, "VertOrientRelation", uno::Any(text::RelOrientation::PAGE_PRINT_AREA));
        setProperty(properties, "VertOrientPosition", uno::Any(Uno::toHundredthMm(picture.position.y())));
        // THROUGH with Opaque keeps the surrounding text in place and draws the picture over it.
        setProperty(properties, "TextWrap", uno::Any(text::WrapTextMode_THROUGH));
        setProperty(properties, "Opaque", uno::Any(true));
        // Writer turns pictures counter-clockwise in tenths of a degree, Word clockwise.
        const int tenths = ((360 - picture.rotation % 360) % 360) * 10;
        if (tenths != 0)
            setProperty(properties, "GraphicRotation", uno::Any(static_cast<sal_Int16>(tenths)));
    });
}

bool LibreOfficeDocument::inMainText(const uno::Reference<text::XTextRange> &range)
{
    const uno::Reference<text::XText> owner = range->getText();
    // Ranges directly in the body text need no table lookup.
    if (owner == m_body)
        return true;
    // A table cell of the body counts; header, footer and text-frame texts do not.
    const uno::Reference<beans::XPropertySet> properties(range, uno::UNO_QUERY);
    // A range without properties cannot report a table and counts as outside.
    if (!properties.is())
        return false;
    uno::Reference<text::XTextContent> table;
    // TextTable stays empty outside tables. A nested table's anchor lies in a cell rather than the
    // body, so it does not count.
    properties->getPropertyValue("TextTable") >>= table;
    return table.is() && table->getAnchor()->getText() == m_body;
}

int LibreOfficeDocument::pageOf(const uno::Reference<text::XTextRange> &range)
{
    // Returns the view cursor's page, counting every page of the current layout.
    m_viewCursor->gotoRange(range->getEnd(), false);
    const uno::Reference<text::XPageCursor> pages(m_viewCursor, uno::UNO_QUERY_THROW);
    return pages->getPage();
}

std::unique_ptr<TextMatch> LibreOfficeDocument::findNext(const QString &text, const TextMatch *after)
{
    // An empty search finds nothing and never reaches the office.
    if (text.isEmpty())
        return nullptr;
    return Uno::call(QStringLiteral("Cannot search for \"%1\"").arg(text), [&]() -> std::unique_ptr<TextMatch> {
        const uno::Reference<util::XSearchable> searchable(m_model, uno::UNO_QUERY_THROW);
        const uno::Reference<util::XSearchDescriptor> descriptor = searchable->createSearchDescriptor();
        descriptor->setSearchString(toOUString(text));
        const uno::Reference<beans::XPropertySet> options(descriptor, uno::UNO_QUERY_THROW);
        // The search is case-insensitive, matches inside words and takes the text literally.
        setProperty(options, "SearchCaseSensitive", uno::Any(false));
        setProperty(options, "SearchWords", uno::Any(false));
        setProperty(options, "SearchRegularExpression", uno::Any(false));
        setProperty(options, "SearchSimilarity", uno::Any(false));

        // A match of another kind, or none, starts the search again from the beginning.
        const auto *previous = dynamic_cast<const LibreOfficeMatch *>(after);
        uno::Reference<text::XTextRange> hit(
            previous ? searchable->findNext(previous->range(), descriptor) : searchable->findFirst(descriptor),
            uno::UNO_QUERY);
        // Header and footer hits come after all body hits; they are not part of the main text.
        while (hit.is() && !inMainText(hit))
            hit.set(searchable->findNext(hit, descriptor), uno::UNO_QUERY);
        // nullptr means no further hit in the main text.
        if (!hit.is())
            return nullptr;
        // The page is fixed when the match is found, and finding it moves the view cursor.
        return std::make_unique<LibreOfficeMatch>(hit, pageOf(hit));
    });
}

void LibreOfficeDocument::addPictureAfter(const TextMatch &match, const PictureAfterText &picture)
{
    const auto *hit = dynamic_cast<const LibreOfficeMatch *>(&match);
    // A match from another document type carries no office range to anchor at.
    if (!hit)
        throw WordError(QStringLiteral("Cannot add the picture: the place belongs to another document"));
    const GraphicRef image = graphic(picture.path);
    Uno::call(QStringLiteral("Cannot add the picture %1").arg(picture.path), [&] {
        awt::Size size;
        // An explicit size in points wins; otherwise the picture's own size is used.
        if (picture.size) {
            size = awt::Size(Uno::toHundredthMm(picture.size->width()), Uno::toHundredthMm(picture.size->height()));
        } else {
            size = ownSize(image);
        }
        // Anchored at the end of the match, so the picture follows the found text.
        const uno::Reference<text::XTextRange> end = hit->range()->getEnd();
        const uno::Reference<text::XTextContent> object
            = newPicture(m_model, image, text::TextContentAnchorType_AT_CHARACTER, size);
        const uno::Reference<beans::XPropertySet> properties(object, uno::UNO_QUERY_THROW);
        end->getText()->insertTextContent(end, object, false);

        setProperty(properties, "HoriOrient", uno::Any(text::HoriOrientation::NONE));
        // A horizontal offset of 0 from the anchor character puts the picture's left edge at that
        // character.
        setProperty(properties, "HoriOrientRelation", uno::Any(text::RelOrientation::CHAR));
        setProperty(properties, "HoriOrientPosition", uno::Any(sal_Int32(0)));
        // Relative to the line, Writer counts positions upwards from the line's top.
        setProperty(properties, "VertOrient", uno::Any(text::VertOrientation::NONE));
        setProperty(properties, "VertOrientRelation", uno::Any(text::RelOrientation::TEXT_LINE));
        // Example: lowerBy 12 pt is 423 in 1/100 mm and is set as -423, moving the picture 423
        // down from the line's top.
        setProperty(properties, "VertOrientPosition", uno::Any(-Uno::toHundredthMm(picture.lowerBy)));
        setProperty(properties, "TextWrap", uno::Any(text::WrapTextMode_THROUGH));
        setProperty(properties, "Opaque", uno::Any(true));
    });
}

void LibreOfficeDocument::appendInlinePicture(const QString &path)
{
    const GraphicRef image = graphic(path);
    // The text area is taken from the first page's style.
    const PageSetup setup = firstPageSetup();
    Uno::call(QStringLiteral("Cannot add the picture %1").arg(path), [&] {
        awt::Size size = ownSize(image);
        // Like Word, a picture larger than the text area is scaled down to fit it.
        const double areaWidth = Uno::toHundredthMm(setup.pageWidth - setup.leftMargin - setup.rightMargin);
        const double areaHeight = Uno::toHundredthMm(setup.pageHeight - setup.topMargin - setup.bottomMargin);
        // Example: own size 20000×10000 in an area of 16000×24000 gives min(1, 0.8, 2.4) = 0.8, so
        // 16000×8000; the 1.0 keeps small pictures from growing.
        const double scale = std::min({1.0, areaWidth / size.Width, areaHeight / size.Height});
        size = awt::Size(static_cast<sal_Int32>(size.Width * scale), static_cast<sal_Int32>(size.Height * scale));

        const uno::Reference<text::XTextCursor> cursor = m_body->createTextCursor();
        cursor->gotoEnd(false);
        const uno::Reference<text::XTextContent> object
            = newPicture(m_model, image, text::TextContentAnchorType_AS_CHARACTER, size);
        m_body->insertTextContent(cursor->getEnd(), object, false);
        // The cursor is moved past the new picture before the break, so the picture ends its own
        // paragraph and the next appended picture starts a fresh one.
        cursor->gotoEnd(false);
        m_body->insertControlCharacter(cursor->getEnd(), text::ControlCharacter::PARAGRAPH_BREAK, false);
    });
}

void LibreOfficeDocument::saveAs(const QString &path)
{
    const QString failure = QStringLiteral("Cannot save %1").arg(path);
    const auto cannotSave = [&](const QString &reason) {
        return WordError(failure + QStringLiteral(": ") + reason, WordError::Kind::CannotSave, path, reason);
    };
    // The filter is chosen before the office is involved, so an unsupported suffix fails at once.
    const QString filter = exportFilterFor(path);
    if (filter.isEmpty())
        throw cannotSave(QStringLiteral("unknown file type (use .docx, .odt or .pdf)"));
    const QFileInfo target(path);
    // The office writes a temporary file beside the target, which then replaces the target in
    // one step, so a failed save leaves no half-written file under the final name.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName()
                             + QStringLiteral(".XXXXXX.") + target.suffix());
    // Opening creates the file and so reserves a unique name; for /out/report.docx it is
    // /out/.report.XXXXXX.docx with the X's replaced.
    if (!temporary.open())
        throw cannotSave(temporary.errorString());
    temporary.close();
    // Only the unique name is wanted: a file the office creates itself gets the usual permissions.
    QFile::remove(temporary.fileName());
    const QString url = QUrl::fromLocalFile(temporary.fileName()).toString(QUrl::FullyEncoded);
    Uno::call(failure, [&] {
        // A hidden document is laid out lazily, so the layout is brought up to date before export.
        const uno::Reference<util::XRefreshable> refreshable(m_model, uno::UNO_QUERY);
        if (refreshable.is())
            refreshable->refresh();
        const uno::Reference<frame::XStorable> storable(m_model, uno::UNO_QUERY_THROW);
        // storeToURL writes a copy; the model keeps its own URL.
        storable->storeToURL(toOUString(url),
                             Uno::properties({Uno::property("FilterName", uno::Any(toOUString(filter))),
                                              Uno::property("Overwrite", uno::Any(true))}));
    }, WordError::Kind::CannotSave, path);
    // When the rename fails, the QTemporaryFile still removes the office's file under the
    // temporary name when it goes out of scope.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        throw cannotSave(QStringLiteral("cannot replace the file"));
    // After a successful rename, the file lives under the target name and must not be removed.
    temporary.setAutoRemove(false);
}

} // namespace Word
