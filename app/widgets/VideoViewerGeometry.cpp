/*
 * Computes sizes and positions for showing video with its shape kept: the area in a widget, the
 * fitted picture, and the sizes to ask for. Fractions are cut off when converted to int, so
 * results do not round up past their bounds.
 */
#include "VideoViewerGeometry.h"

namespace VideoViewerGeometry {

QRect viewerRect(const QSize& widget, int aspectW, int aspectH)
{
    const int w = widget.width();
    const int h = widget.height();
    if (aspectW <= 0 || aspectH <= 0)
        return QRect(0, 0, w, h);
    if (w <= 0 || h <= 0)
        return QRect(0, 0, 0, 0);
    const double u = double(w) / aspectW;
    QSize area;
    // Full width is tried first. At 16:9 a 400x400 widget gives 400x225, while 800x300 would need
    // a height of 450 and so becomes 533x300.
    if (u * aspectH > h)
        area = QSize(int(double(h) / aspectH * aspectW), h);
    else
        area = QSize(w, int(u * aspectH));
    QRect r(QPoint(0, 0), area);
    r.moveCenter(QPoint((w - 1) / 2, (h - 1) / 2));
    return r;
}

QRect fitRect(const QRect& area, const QSize& source)
{
    if (area.width() <= 0 || area.height() <= 0 || source.width() <= 0 || source.height() <= 0)
        return QRect();
    double s = double(area.width()) / source.width();
    if (s * source.height() > area.height())
        s = double(area.height()) / source.height();
    QRect r(0, 0, int(source.width() * s), int(source.height() * s));
    r.moveCenter(area.center());
    return r;
}

QSize displaySize(const QSize& input, bool is3D, bool topBottom, bool half)
{
    QSize d = input;
    // Only full-size packing grows: 1920x1080 packed top and bottom becomes 1920x2160, and a
    // half-size one stays as it is.
    if (is3D && !half && input.isValid()) {
        if (topBottom)
            d.setHeight(d.height() * 2);
        else
            d.setWidth(d.width() * 2);
    }
    return d;
}

QSize calcVideoHint(int width, const QSize& source, int aspectW, int aspectH)
{
    double sw = source.width();
    double sh = source.height();
    if (aspectW > 0 && aspectH > 0) {
        // The longer side is cut down to the aspect, so neither side exceeds the source: 720x576
        // at 16:9 becomes 720x405.
        const double t = sw / aspectW * aspectH;
        if (t > sh)
            sw = sh / aspectH * aspectW;
        else
            sh = t;
    }
    if (sw <= 0 || sh <= 0 || width <= 0)
        return QSize(0, 0);
    const double scale = double(width) / sw;
    // Dividing and multiplying in integers rounds down to the multiple: 720x405 at a width of 330
    // gives 328x184.
    const int w = int(sw * scale) / 8 * 8;
    const int h = int(scale * sh) / 4 * 4;
    return QSize(w, h);
}

QSize viewerSizeHint(int width, int aspectW, int aspectH)
{
    if (aspectW <= 0 || aspectH <= 0)
        return QSize();
    // The width drops to a multiple of 16 before the height is derived: 500 at 16:9 gives 496x279.
    const int w16 = width / 16 * 16;
    return QSize(w16, w16 * aspectH / aspectW);
}

bool cursorAtBottomEdge(const QPoint& cursor, const QSize& window, int rows)
{
    const QRect inside(QPoint(0, 0), window);
    // In a window 100 high with 5 rows, y from 95 to 99 counts.
    return inside.contains(cursor) && (window.height() - 1) - cursor.y() < rows;
}

} // namespace VideoViewerGeometry
