/*
 * Deletes every floating shape and inline picture of an opened document inside one undo group,
 * reporting progress object by object. The group is kept only after all deletions and the optional
 * save have succeeded.
 */
#include "deletepicturesjob.h"

#include "shapes.h"
#include "undoablechanges.h"

namespace Word {

DeletePicturesResult DeleteAllPictures(WordProcessor &processor, const DeletePicturesOptions &options,
                                       const JobProgress &progress)
{
    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath);
    Shapes &shapes = document->require<Shapes>();
    // Declared after the document, so a failure brings the pictures back before it is closed.
    const std::unique_ptr<ChangeGroup> changes
        = document->require<UndoableChanges>().begin(QStringLiteral("Delete all pictures"));
    // Both counts are taken before anything is deleted, so the total stays fixed: 3 floating and 2
    // inline give progress 1/5 through 5/5.
    const int floating = shapes.floatingShapeCount();
    const int inlinePictures = shapes.inlineShapeCount();
    const int total = floating + inlinePictures;
    int done = 0;
    if (progress)
        progress(done, total);
    DeletePicturesResult result;
    // Going from the highest index down means each deletion leaves the lower indices still
    // pointing at the same shapes.
    for (int index = floating; index >= 1; --index) {
        shapes.deleteFloatingShape(index);
        ++result.floatingShapes;
        if (progress)
            progress(++done, total);
    }
    for (int index = inlinePictures; index >= 1; --index) {
        shapes.deleteInlineShape(index);
        ++result.inlinePictures;
        if (progress)
            progress(++done, total);
    }
    if (!options.saveAs.isEmpty())
        document->saveAs(options.saveAs);
    // This is the last step, so a throwing saveAs still leaves the group to undo the deletions.
    changes->keep();
    return result;
}

} // namespace Word
