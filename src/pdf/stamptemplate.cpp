#include "stamptemplate.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <cmath>

namespace {

QSize wholePoints(const QSizeF &size)
{
    // A hair of tolerance so that 842.0000001 does not become 843.
    return {static_cast<int>(std::ceil(size.width() - 1e-6)), static_cast<int>(std::ceil(size.height() - 1e-6))};
}

void drawText(QPainter &painter, const StampOp &op, QPaintDevice *device)
{
    const QFontMetricsF metrics(op.font, device);
    painter.setFont(op.font);
    painter.setPen(op.color);
    const QSizeF &size = op.size;
    painter.drawText(QPointF(-size.width() / 2, size.height() / 2 - metrics.descent()), op.text);
}

void drawImage(QPainter &painter, const StampOp &op)
{
    const QSizeF &size = op.size;
    const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    if (op.source == QRectF(op.image.rect())) {
        painter.drawImage(box, op.image);
        return;
    }
    // A part of the picture is the whole picture clipped: drawing a copy of the part would
    // store a new image in the file for every part.
    const double sx = size.width() / op.source.width();
    const double sy = size.height() / op.source.height();
    painter.setClipRect(box);
    painter.drawImage(QRectF(box.left() - op.source.x() * sx, box.top() - op.source.y() * sy,
                             op.image.width() * sx, op.image.height() * sy),
                      op.image);
}

} // namespace

StampTemplate::StampTemplate()
    : m_writer(&m_buffer)
{
    m_writer.setResolution(72);
    m_writer.setCreator(QStringLiteral("Marvessa"));
}

int StampTemplate::layerFor(const QSizeF &viewSize, const StampOp &op)
{
    const QString key = QStringLiteral("%1x%2|").arg(viewSize.width(), 0, 'g', 17).arg(viewSize.height(), 0, 'g', 17)
                        + op.key();
    const auto found = m_layerByKey.constFind(key);
    if (found != m_layerByKey.constEnd())
        return found.value();
    m_layers.append({viewSize, op});
    const int layer = static_cast<int>(m_layers.size() - 1);
    m_layerByKey.insert(key, layer);
    return layer;
}

QByteArray StampTemplate::render()
{
    m_buffer.setData(QByteArray());
    m_buffer.open(QIODevice::WriteOnly);
    QPainter painter;
    for (qsizetype i = 0; i < m_layers.size(); ++i) {
        const Layer &layer = m_layers.at(i);
        const QSize pageSize = wholePoints(layer.viewSize);
        m_writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                           QPageLayout::Portrait, QMarginsF()));
        if (i == 0) {
            painter.begin(&m_writer);
            // Without it Qt stores the seal's colours as JPEG.
            painter.setRenderHint(QPainter::LosslessImageRendering);
        } else {
            m_writer.newPage();
        }
        const StampOp &op = layer.op;
        const QPointF centre = op.centre();
        painter.save();
        // View space has y upwards from the page's lower edge; the painter's y runs down.
        painter.translate(centre.x(), pageSize.height() - centre.y());
        painter.rotate(-op.angle);
        if (op.kind == StampOp::Kind::Text)
            drawText(painter, op, &m_writer);
        else
            drawImage(painter, op);
        painter.restore();
    }
    painter.end();
    m_buffer.close();
    return m_buffer.data();
}
