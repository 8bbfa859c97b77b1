#pragma once

#include <QImage>
#include <QSizeF>
#include <QTransform>

class IncrementalUpdate;

// The visible part of a signature: the seal picture, its transparency kept as a soft mask, in a
// form XObject of size points that a widget annotation uses as its normal appearance. turn is the
// page's rotation part of its view-to-user mapping, so the seal stands upright on a page with
// /Rotate as it does on the screen. Adds the objects to update and returns the form's number.
int AddSealAppearance(IncrementalUpdate &update, const QImage &seal, const QSizeF &size, const QTransform &turn);
