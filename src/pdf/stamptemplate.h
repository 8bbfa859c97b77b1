#pragma once

#include "stampop.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPdfWriter>

// The stamp drawings of a document, each drawn once by Qt's PDF writer on a page of its own (a
// "layer"), ready to be placed on the document's pages as form XObjects. Equal drawings on pages
// of the same visible size share one layer; all layers share one embedded subset per font and
// one image object per picture.
class StampTemplate
{
public:
    StampTemplate();

    // The device text is measured on, so that measured and drawn text agree (72 dpi: points).
    QPaintDevice *metricsDevice() { return &m_writer; }

    // The layer that draws op on a page whose view size is viewSize (points), made on first use.
    int layerFor(const QSizeF &viewSize, const StampOp &op);

    // View size of a layer's page; the layer's drawing is meant to be clipped to it.
    QSizeF viewSize(int layer) const { return m_layers.at(layer).viewSize; }

    int layerCount() const { return static_cast<int>(m_layers.size()); }

    // The PDF with page i + 1 drawing layer i. Each page is the view size rounded up to whole
    // points (Qt's writer keeps whole points), drawn from its lower-left corner.
    QByteArray render();

private:
    struct Layer
    {
        QSizeF viewSize;
        StampOp op;
    };

    QBuffer m_buffer;
    QPdfWriter m_writer;
    QList<Layer> m_layers;
    QHash<QString, int> m_layerByKey;
};
