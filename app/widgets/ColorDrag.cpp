/*
 * Packs a colour into mime data for a copy drag and reads it back on the receiving side.
 */
#include "ColorDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace ColorDrag {

void start(QWidget* source, const QColor& color, const QSize& pictureSize)
{
    auto* mime = new QMimeData;
    mime->setColorData(color);
    QPixmap picture(pictureSize);
    picture.fill(color);
    QPainter painter(&picture);
    // The one-pixel outline extends to x + width, hence the minus 1: for 16 by 16 it covers pixels
    // 0 to 15.
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    painter.end();
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    drag->exec(Qt::CopyAction);
}

QColor colorOf(const QMimeData* mime)
{
    if (!mime || !mime->hasColor())
        return QColor();
    return qvariant_cast<QColor>(mime->colorData());
}

} // namespace ColorDrag
