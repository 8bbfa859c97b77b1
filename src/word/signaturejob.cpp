#include "signaturejob.h"

#include "joberror.h"
#include "pagesandpictures.h"
#include "sealmeasure.h"
#include "textsearch.h"
#include "undoablechanges.h"

#include <vector>

namespace Word {

SignatureJobResult InsertSignatures(WordProcessor &processor, const SignatureJobOptions &options, const JobProgress &progress)
{
    if (options.keyword.isEmpty())
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, options.documentPath,
                       QStringLiteral("No keyword to search for"));
    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath);
    TextSearch &search = document->require<TextSearch>();
    PagesAndPictures &pictures = document->require<PagesAndPictures>();

    // All occurrences first: pictures in front of the text do not move it, and knowing the
    // count lets the progress show a total.
    std::vector<std::unique_ptr<TextMatch>> matches;
    std::unique_ptr<TextMatch> match = search.findNext(options.keyword, nullptr);
    while (match) {
        std::unique_ptr<TextMatch> next = search.findNext(options.keyword, match.get());
        matches.push_back(std::move(match));
        match = std::move(next);
    }
    SignatureJobResult result;
    if (matches.empty())
        return result;

    PictureAfterText picture;
    picture.path = options.picturePath;
    if (!options.originalSize) {
        // Word keeps a picture's proportions while its width (100) and then its height (41) are
        // set: the height wins, and the width follows the picture's own shape.
        const QSizeF own = SealMeasure::GetImagePixelSize(options.picturePath);
        if (own.isEmpty())
            throw JobError(JobError::Kind::PictureUnreadable, JobError::Subject::Picture, options.picturePath);
        picture.size = QSizeF(41.0 * own.width() / own.height(), 41.0);
    }
    picture.lowerBy = 10;
    // Declared after the document, so a failure takes the pictures back before it is closed.
    const std::unique_ptr<ChangeGroup> changes
        = document->require<UndoableChanges>().begin(QStringLiteral("Signature after keyword"));
    const int total = static_cast<int>(matches.size());
    if (progress)
        progress(0, total);
    for (const auto &found : matches) {
        pictures.addPictureAfter(*found, picture);
        result.pages.append(found->page());
        if (progress)
            progress(static_cast<int>(result.pages.size()), total);
    }
    if (!options.saveAs.isEmpty())
        document->saveAs(options.saveAs);
    changes->keep();
    return result;
}

} // namespace Word
