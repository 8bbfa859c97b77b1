#include "renumberpagesjob.h"

#include "headersfooters.h"
#include "pagesandpictures.h"
#include "undoablechanges.h"

namespace Word {

RenumberPagesResult RenumberPagesContinuously(WordProcessor &processor, const RenumberPagesOptions &options)
{
    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath);
    HeadersFooters &sections = document->require<HeadersFooters>();
    // Declared after the document, so a failure restores the footers before it is closed.
    const std::unique_ptr<ChangeGroup> changes
        = document->require<UndoableChanges>().begin(QStringLiteral("Continuous page numbers"));
    RenumberPagesResult result;
    // All footers are emptied before any number goes in, so a footer that a later section
    // shares ends with the number and nothing else.
    const int cleared = sections.sectionCount();
    for (int section = 1; section <= cleared; ++section)
        sections.clearFooters(section);
    result.sections = sections.sectionCount();
    for (int section = 1; section <= result.sections; ++section)
        sections.addCentredPageNumber(section);
    result.pages = document->require<PagesAndPictures>().pageCount();
    if (!options.saveAs.isEmpty())
        document->saveAs(options.saveAs);
    changes->keep();
    return result;
}

} // namespace Word
