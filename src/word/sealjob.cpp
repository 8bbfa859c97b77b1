#include "sealjob.h"

#include "joberror.h"
#include "randominrange.h"
#include "sealmeasure.h"
#include "undoablechanges.h"

#include <iterator>
#include <map>
#include <vector>

namespace Word {

QPointF SealPlacement(const PageSetup &setup, const QSizeF &seal, SealPosition position)
{
    const auto whole = [](double points) { return static_cast<qint64>(SealMeasure::roundHalfEven(points)); };
    // The page's horizontal and vertical extent as it lies: Writer, like Word, reports a
    // landscape page with its longer side as the width.
    const qint64 across = whole(setup.pageWidth) - whole(setup.leftMargin) - whole(setup.rightMargin);
    const qint64 down = whole(setup.pageHeight) - whole(setup.topMargin) - whole(setup.bottomMargin);
    const double right = static_cast<double>(across) - seal.width();
    const double bottom = static_cast<double>(down) - seal.height();
    switch (position) {
    case SealPosition::TopLeft:
        return {0, 0};
    case SealPosition::TopRight:
        return {right, 0};
    case SealPosition::Centre:
        break;
    case SealPosition::BottomLeft:
        return {0, bottom};
    case SealPosition::BottomRight:
        return {right, bottom};
    }
    return {right / 2, bottom / 2};
}

namespace {

// Rounds of checking and mending before the job gives up on a layout that will not settle.
constexpr int kMendRounds = 5;

// A seal and the set-up of the page it was placed for.
struct Seal
{
    std::unique_ptr<PlacedPicture> picture;
    PageSetup setup;
};

// What the seals look like on the document as laid out now: the seals on each page.
std::map<int, std::vector<std::size_t>> sealsByPage(std::vector<Seal> &seals)
{
    std::map<int, std::vector<std::size_t>> pages;
    for (std::size_t i = 0; i < seals.size(); ++i) {
        if (seals[i].picture)
            pages[seals[i].picture->page()].push_back(i);
    }
    return pages;
}

} // namespace

SealJobResult SealEveryPage(WordProcessor &processor, const SealJobOptions &options, const JobProgress &progress)
{
    QSizeF size;
    if (options.customSize) {
        size = *options.customSize;
    } else {
        size = SealMeasure::GetImagePixelSize(options.picturePath);
        if (size.isEmpty())
            throw JobError(JobError::Kind::PictureUnreadable, JobError::Subject::Seal, options.picturePath);
    }
    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath);
    PagesAndPictures &layout = document->require<PagesAndPictures>();
    // Declared after the document, so a failure takes the seals back before it is closed.
    const std::unique_ptr<ChangeGroup> changes
        = document->require<UndoableChanges>().begin(QStringLiteral("Seal on every page"));
    int pages = layout.pageCount();
    const auto seal = [&](int page) {
        // Each page by its own set-up: a landscape section is wider than high, with its margins.
        Seal placed;
        placed.setup = layout.pageSetup(page);
        FloatingPicture picture;
        picture.path = options.picturePath;
        picture.size = size;
        // The table's offsets are from the margins; the word processor gets them from the page.
        picture.position = SealPlacement(placed.setup, size, options.position)
                           + QPointF(placed.setup.leftMargin, placed.setup.topMargin);
        picture.rotation = options.randomRotation ? RandomInRange(0, 360) : 0;
        placed.picture = layout.addFloatingPictureOnPage(page, picture);
        return placed;
    };

    if (progress)
        progress(0, pages);
    std::vector<Seal> seals;
    for (int page = 1; page <= pages; ++page) {
        seals.push_back(seal(page));
        if (progress)
            progress(page, pages);
    }
    // Adding pictures can still move page breaks of a long document (Writer lays out lazily):
    // look at every page of the finished layout, mend what moved, until nothing does.
    for (int round = 0;; ++round) {
        pages = layout.pageCount();
        std::map<int, std::vector<std::size_t>> onPage = sealsByPage(seals);
        bool mended = false;
        for (auto entry = onPage.begin(); entry != onPage.end();) {
            const std::vector<std::size_t> &indexes = entry->second;
            // One seal stays, if it was placed for a page of this set-up; a seal that moved onto
            // a landscape page from a portrait one would lie off its place.
            const bool fits = seals[indexes.front()].setup == layout.pageSetup(entry->first);
            for (std::size_t i = fits ? 1 : 0; i < indexes.size(); ++i) {
                seals[indexes[i]].picture->remove();
                seals[indexes[i]].picture.reset();
                mended = true;
            }
            entry = fits ? std::next(entry) : onPage.erase(entry);
        }
        for (int page = 1; page <= pages; ++page) {
            if (onPage.find(page) == onPage.end()) {
                seals.push_back(seal(page));
                mended = true;
            }
        }
        if (!mended)
            break;
        if (round + 1 == kMendRounds)
            throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, options.documentPath,
                           QStringLiteral("The pages of %1 kept moving while the seals were placed").arg(options.documentPath));
    }
    if (progress)
        progress(pages, pages);
    if (!options.saveAs.isEmpty())
        document->saveAs(options.saveAs);
    changes->keep();
    SealJobResult result;
    result.count = pages;
    return result;
}

} // namespace Word
