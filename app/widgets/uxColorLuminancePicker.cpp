/*
 * Paints a vertical strip of values for one hue and saturation, with an arrow at the current
 * value, and turns mouse positions on it into values. The gradient is cached in m_picture: the
 * setters clear it and the next paint builds it again. A mouse pick and the two-argument setCol()
 * announce the result through newHsv, while the three-argument setCol() changes the strip
 * silently.
 */
#include "uxColorLuminancePicker.h"

#include "ColorGeometry.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

#include <algorithm>

using ColorGeometry::kStripColourOffset;
using ColorGeometry::kStripFrameOffset;

namespace {
// Columns kept free at the right edge for the arrow; the strip gets the rest of the width.
constexpr int kPointerWidth = 5;
} // namespace

uxColorLuminancePicker::uxColorLuminancePicker(QWidget* parent) : QWidget(parent)
{
}

void uxColorLuminancePicker::mousePressEvent(QMouseEvent* event)
{
    setVal(ColorGeometry::valueAt(event->y(), height()));
}

void uxColorLuminancePicker::mouseMoveEvent(QMouseEvent* event)
{
    setVal(ColorGeometry::valueAt(event->y(), height()));
}

void uxColorLuminancePicker::setVal(int v)
{
    if (v == m_value)
        return;
    m_value = qBound(0, v, 255);
    m_picture = QPixmap();
    repaint();
    emit newHsv(m_hue, m_saturation, m_value);
}

void uxColorLuminancePicker::setCol(int h, int s, int v)
{
    m_value = v;
    m_hue = h;
    m_saturation = s;
    m_picture = QPixmap();
    repaint();
}

void uxColorLuminancePicker::setCol(int h, int s)
{
    setCol(h, s, m_value);
    emit newHsv(h, s, m_value);
}

void uxColorLuminancePicker::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const int w = width() - kPointerWidth;
    const QRect strip(0, kStripFrameOffset, w, height() - 2 * kStripFrameOffset);
    const QSize inner(strip.width() - 2, strip.height() - 2);
    // A cleared pixmap has size 0 x 0, so this one test catches both a dropped cache and a resized
    // widget.
    if (!inner.isEmpty() && m_picture.size() != inner) {
        QImage img(inner, QImage::Format_RGB32);
        for (int y = 0; y < inner.height(); ++y) {
            // Clamped because QColor::fromHsv gives an invalid colour for components outside 0 to
            // 255.
            const int v = qBound(0, ColorGeometry::valueAt(y + kStripColourOffset, height()), 255);
            const QRgb rgb = QColor::fromHsv(m_hue, qBound(0, m_saturation, 255), v).rgb();
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            std::fill(line, line + inner.width(), rgb);
        }
        m_picture = QPixmap::fromImage(img);
    }

    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(1, kStripColourOffset, m_picture);
    const QPalette& pal = palette();
    if (strip.width() > 0 && strip.height() > 0)
        qDrawShadePanel(&painter, strip, pal, true);
    painter.setPen(pal.windowText().color());
    painter.setBrush(pal.windowText());
    const int y = ColorGeometry::yOfValue(m_value, height());
    QPolygon pointer;
    // The tip touches the strip and the base lies on the widget's right edge: at a width of 20, w
    // is 15 and the corners are (15, y), (20, y + 5) and (20, y - 5).
    pointer.setPoints(3, w, y, w + kPointerWidth, y + kPointerWidth, w + kPointerWidth, y - kPointerWidth);
    painter.eraseRect(w, 0, kPointerWidth, height());
    painter.drawPolygon(pointer);
}
