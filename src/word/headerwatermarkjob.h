#pragma once

#include "headersfooters.h"
#include "jobprogress.h"
#include "wordprocessor.h"

#include <QString>

// Header watermark: a large, light grey, diagonal text box behind the text in the headers of
// every section, so the notice shows on every page of a Word document.
namespace Word {

struct HeaderWatermarkOptions
{
    QString documentPath;
    QString text;     // used as typed
    QString fontName; // written into the document under this name
    // Empty: the document stays open in the word processor, changed and unsaved, for the user
    // (the window's case). Otherwise a copy is saved there and the document is left unchanged.
    QString saveAs;
};

struct HeaderWatermarkResult
{
    int sections = 0;
    int boxes = 0; // text boxes added, one or more per section
};

// Centimetres to points, computed in extended precision as Word's own conversion does.
double CmToPoints(double centimetres);

// The font the watermark is written in: "仿宋" for the Chinese interface, "Arial" for the
// English one, so the document shows the same face on the machines it is sent to.
QString HeaderWatermarkFont(bool chineseUi);

// The box every section gets: 17.21 × 3.44 cm, the text in 26 pt light grey (0xC0C0C0),
// turned 315° clockwise.
HeaderTextBox HeaderWatermarkBox(const QString &text, const QString &fontName);

// Opens the document and adds the box to the headers of every section (progress: sections done
// of the section count). Throws JobError; boxes added before a failure are taken back first, so
// an open visible document is left as it was.
HeaderWatermarkResult AddHeaderWatermark(WordProcessor &processor, const HeaderWatermarkOptions &options,
                                         const JobProgress &progress = {});

} // namespace Word
