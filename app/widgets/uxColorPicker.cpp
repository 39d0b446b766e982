/*
 * Shows a field of hues and saturations with a cross at the current pair, and lets the mouse move
 * that cross. The field's picture depends on the widget's size alone, so resizeEvent() builds it
 * and paintEvent() just copies it and draws the cross on top. Mouse events go through pickAt(),
 * which sets the pair and then emits newCol; a direct setCol() emits nothing.
 */
#include "uxColorPicker.h"

#include "ColorGeometry.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {
QSize g_fieldSize(220, 200);
constexpr int kFieldValue = 200;
// Each arm of the cross is 20 pixels long and starts 9 pixels before the colour's point, so it
// spans from p - 9 to p + 10.
constexpr int kMark = 20;
constexpr int kMarkReach = 9;
} // namespace

uxColorPicker::uxColorPicker(QWidget* parent) : QFrame(parent)
{
    setCol(150, 255);
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize uxColorPicker::fieldSize()
{
    return g_fieldSize;
}

void uxColorPicker::setFieldSize(const QSize& size)
{
    g_fieldSize = size;
}

QSize uxColorPicker::sizeHint() const
{
    return g_fieldSize + QSize(2 * frameWidth(), 2 * frameWidth());
}

QPoint uxColorPicker::colourPoint() const
{
    return ColorGeometry::pointOf(m_hue, m_saturation, contentsRect().size());
}

void uxColorPicker::setCol(int h, int s)
{
    const int hue = qBound(0, h, 359);
    const int saturation = qBound(0, s, 255);
    if (hue == m_hue && saturation == m_saturation)
        return;
    // The old mark's place must be taken before the fields change, because colourPoint() reads
    // them. For a point at (50, 40) in the contents, the 20 x 20 square starts at (41, 31) after
    // the shift below, which covers both arms.
    QRect dirty(colourPoint(), QSize(kMark, kMark));
    m_hue = hue;
    m_saturation = saturation;
    dirty = dirty.united(QRect(colourPoint(), QSize(kMark, kMark)));
    dirty.translate(contentsRect().x() - kMarkReach, contentsRect().y() - kMarkReach);
    repaint(dirty);
}

void uxColorPicker::pickAt(const QPoint& pos)
{
    const QPoint p = pos - contentsRect().topLeft();
    const QSize contents = contentsRect().size();
    setCol(ColorGeometry::hueAt(p.x(), contents.width()),
           ColorGeometry::saturationAt(p.y(), contents.height()));
    // Sends the clamped fields, so a drag beyond the edge reports hue within 0 to 359 and
    // saturation within 0 to 255. It is sent even if the pair did not change.
    emit newCol(m_hue, m_saturation);
}

void uxColorPicker::mousePressEvent(QMouseEvent* event)
{
    pickAt(event->pos());
}

void uxColorPicker::mouseMoveEvent(QMouseEvent* event)
{
    pickAt(event->pos());
}

void uxColorPicker::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    drawFrame(&painter);
    const QRect r = contentsRect();
    painter.drawPixmap(r.topLeft(), m_picture);
    const QPoint p = colourPoint() + r.topLeft();
    painter.fillRect(p.x() - kMarkReach, p.y(), kMark, 2, Qt::black);
    painter.fillRect(p.x(), p.y() - kMarkReach, 2, kMark, Qt::black);
}

void uxColorPicker::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QSize contents = contentsRect().size();
    if (contents.isEmpty()) {
        m_picture = QPixmap();
        return;
    }
    QImage img(contents, QImage::Format_RGB32);
    for (int y = 0; y < contents.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const int saturation = ColorGeometry::saturationAt(y, contents.height());
        // The remainder turns a hue of 360 into 0, since QColor::fromHsv accepts hues up to 359.
        for (int x = 0; x < contents.width(); ++x)
            line[x] =
                QColor::fromHsv(ColorGeometry::hueAt(x, contents.width()) % 360, saturation, kFieldValue)
                    .rgb();
    }
    m_picture = QPixmap::fromImage(img);
}
