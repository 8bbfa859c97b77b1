#pragma once

#include "pagegeometry.h"
#include "pdfdocument.h"
#include "stampop.h"
#include "stamptemplate.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QList>

#include <memory>
#include <vector>

// The state behind PdfDocument, shared by its source files.
struct PdfDocument::Private
{
    struct Image
    {
        QImage picture; // shared by all regions of one picture
        QRectF source;  // the part drawn, in pixels
    };

    QString path;
    QByteArray source; // the file's bytes when read into memory; qpdf reads from them until saved
    QFile file;        // the source, open while qpdf reads it from the file (source empty)
    QPDF qpdf;
    std::vector<QPDFPageObjectHelper> pages;
    QList<PageGeometry> geometry;
    QList<QList<StampOp>> ops; // per page, in drawing order

    QList<Image> images;
    QList<QFont> fonts;
    StampTemplate stampTemplate;

    int page = 0; // selected, 0-based
    int image = 0; // selected id, 0 = none
    int font = 0;
    double textSize = 12;
    QColor textColor = Qt::black;

    QStringList warnings;

    QByteArray stampPdf; // the stamp template as a PDF, read by qpdf until the document is written

    // Lays every page's drawings over it. The returned stamps document must live until the
    // document is written: qpdf copies its streams only then.
    std::unique_ptr<QPDF> layStamps();

    void collectWarnings();
    QFont selectedFont() const;
};
