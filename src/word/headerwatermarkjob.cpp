/*
 * Puts a fixed-style text box watermark into the headers of every section of a document, as one
 * undoable group. HeaderWatermarkBox sets the look, using CmToPoints for the size.
 * AddHeaderWatermark checks the text, opens the document, adds the box section by section and
 * saves a copy if one was asked for.
 */
#include "headerwatermarkjob.h"

#include "joberror.h"
#include "undoablechanges.h"

namespace Word {

double CmToPoints(double centimetres)
{
    // One centimetre is 72/2.54 points. The product is taken in long double before it is narrowed
    // back to double.
    return static_cast<double>(static_cast<long double>(centimetres) * 28.3464567L);
}

QString HeaderWatermarkFont(bool chineseUi)
{
    // The default font follows the interface language.
    return chineseUi ? QStringLiteral("仿宋") : QStringLiteral("Arial");
}

HeaderTextBox HeaderWatermarkBox(const QString &text, const QString &fontName)
{
    HeaderTextBox box;
    box.text = text;
    box.fontName = fontName;
    box.fontSize = 26;
    box.colour = QColor(0xC0, 0xC0, 0xC0);
    // Gives about 487.84 × 97.51 points.
    box.size = QSizeF(CmToPoints(17.21), CmToPoints(3.44));
    // 315° clockwise is 45° counter-clockwise, so the text runs up from lower left to upper right.
    box.rotation = 315;
    return box;
}

HeaderWatermarkResult AddHeaderWatermark(WordProcessor &processor, const HeaderWatermarkOptions &options,
                                         const JobProgress &progress)
{
    // Checked before the document is opened, so an empty text never touches the word processor.
    if (options.text.isEmpty())
        throw JobError(JobError::Kind::Other, JobError::Subject::WordDocument, options.documentPath,
                       QStringLiteral("The watermark text is empty"));
    const HeaderTextBox box = HeaderWatermarkBox(options.text, options.fontName);
    const std::unique_ptr<WordDocument> document = processor.open(options.documentPath);
    HeadersFooters &sections = document->require<HeadersFooters>();
    // Declared after the document, so a failure takes the boxes back before it is closed.
    const std::unique_ptr<ChangeGroup> changes
        = document->require<UndoableChanges>().begin(QStringLiteral("Header watermark"));
    HeaderWatermarkResult result;
    result.sections = sections.sectionCount();
    if (progress)
        progress(0, result.sections);
    for (int section = 1; section <= result.sections; ++section) {
        // A section can add more than one box, one for each separate first-page, primary and
        // even-page header, so boxes may exceed sections.
        result.boxes += sections.addHeaderTextBox(section, box);
        if (progress)
            progress(section, result.sections);
    }
    if (!options.saveAs.isEmpty())
        document->saveAs(options.saveAs);
    // Kept only after every section and the optional save have succeeded; any throw before this
    // undoes the added boxes.
    changes->keep();
    return result;
}

} // namespace Word
