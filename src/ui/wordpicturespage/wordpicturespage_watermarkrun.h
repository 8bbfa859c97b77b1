#pragma once

#include "imagewatermarkjob.h"

#include <QString>

class WordPicturesPage;

// What the Word pictures page hands to the picture watermarking jobs, and how it reports their
// outcome. The page's run handlers (startWatermark, runWatermark, watermarkPictures) are
// defined beside these helpers in wordpicturespage_watermarkrun.cpp.

// The settings as the page holds them when a job starts: text or seal mode, the text, rows,
// colour (none while its "默认" switch is on), font (empty while its switch is on, so the job
// picks "黑体" or "Arial" by language), angle (45 while its switch is on), the seal picture and
// its position number (the last checked of the five position buttons counts, none checked gives 0).
ImageWatermarkOptions PictureWatermarkOptions(const WordPicturesPage &page, bool chineseUi);

// The final notice of a job: "成功！" / "Success!" when every picture was done, otherwise a text
// in the interface language that names the pictures that failed and why (at most twenty of
// them, then how many more).
QString PictureJobOutcome(const ImageWatermarkResult &result, bool chineseUi);
