#pragma once

#include <QColor>
#include <QSize>

class QMimeData;
class QWidget;

// The colour drags of the colour dialog's wells and preview.
namespace ColorDrag {

// Drags colour data with a picture of the colour, outlined, of pictureSize.
void start(QWidget* source, const QColor& color, const QSize& pictureSize);

// The colour a drag carries; invalid when it carries none.
QColor colorOf(const QMimeData* mime);

} // namespace ColorDrag
