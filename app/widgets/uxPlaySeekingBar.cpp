/*
 * Converts between slider values and pixels along the groove, and uses that mapping for clicks,
 * painting and the global-position helpers. The style supplies the groove rectangle, which is
 * reduced to its two end pixels on the bar's axis and handed to the SeekBarGeometry functions with
 * the outer spaces. The usable range is kept beside the slider's own range: it steers which clicks
 * jump and where the range picture shows, but it does not limit value(). A press on the handle
 * stays with QSlider.
 */
#include "uxPlaySeekingBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

using namespace SeekBarGeometry;

uxPlaySeekingBar::uxPlaySeekingBar(QWidget* parent) : QSlider(parent)
{
}

// The ends are stored as given, neither ordered nor clamped to minimum() and maximum(). Painting
// sorts their pixels, so it does not depend on their order.
void uxPlaySeekingBar::setUsableRange(int minPos, int maxPos)
{
    m_minUsablePos = minPos;
    m_maxUsablePos = maxPos;
    update();
}

void uxPlaySeekingBar::setMinUsablePos(int pos)
{
    m_minUsablePos = pos;
    update();
}

void uxPlaySeekingBar::setMaxUsablePos(int pos)
{
    m_maxUsablePos = pos;
    update();
}

// Built afresh on each call, so a new range, value, style or layout direction counts at once.
QStyleOptionSlider uxPlaySeekingBar::styleOption() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return opt;
}

QRect uxPlaySeekingBar::grooveRect() const
{
    const QStyleOptionSlider opt = styleOption();
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
}

// QRect's right() and bottom() are inclusive: a groove at x 10 with width 100 gives {10, 109}.
Groove uxPlaySeekingBar::groove() const
{
    const QRect g = grooveRect();
    if (orientation() == Qt::Horizontal)
        return {g.left(), g.right()};
    return {g.top(), g.bottom()};
}

int uxPlaySeekingBar::rangeValueToPixelPos(int value) const
{
    return seekValueToPixel(minimum(), maximum(), value, groove(), m_grooveMinOutter, m_grooveMaxOutter,
                            styleOption().upsideDown);
}

int uxPlaySeekingBar::pixelPosToRangeValue(int pixel) const
{
    return seekPixelToValue(minimum(), maximum(), pixel, groove(), m_grooveMinOutter, m_grooveMaxOutter,
                            styleOption().upsideDown);
}

// Returns a global x for a horizontal bar and a global y for a vertical one; the other coordinate
// is a dummy 0 and is dropped.
int uxPlaySeekingBar::calcGlobalPosByValue(int value)
{
    const int pixel = rangeValueToPixelPos(value);
    if (orientation() == Qt::Horizontal)
        return mapToGlobal(QPoint(pixel, 0)).x();
    return mapToGlobal(QPoint(0, pixel)).y();
}

int uxPlaySeekingBar::calcValueByGlobalPos(const QPoint& globalPos)
{
    const QPoint local = mapFromGlobal(globalPos);
    return pixelPosToRangeValue(orientation() == Qt::Horizontal ? local.x() : local.y());
}

QSize uxPlaySeekingBar::handleSize() const
{
    const QStyleOptionSlider opt = styleOption();
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this).size();
}

// Draws the range picture at the given size, slice by slice. On false the target is left
// untouched, so the result must be checked before the target is used.
bool uxPlaySeekingBar::scaleTrimRangeImage(QPixmap& target, const QSize& size)
{
    if (m_trimRangePixmap.isNull() || size.isEmpty())
        return false;
    if (target.size() != size)
        target = QPixmap(size);
    // A new QPixmap has undefined content and a reused one still holds the last picture, which
    // would show through transparent parts.
    target.fill(Qt::transparent);
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing);
    // The margins start out as an empty rectangle (right and bottom -1); a
    // negative margin is no margin.
    const int left = std::max(0, m_trimRangeMargin.left());
    const int top = std::max(0, m_trimRangeMargin.top());
    const int right = std::max(0, m_trimRangeMargin.right());
    const int bottom = std::max(0, m_trimRangeMargin.bottom());
    for (const Slice& s : nineSlice(m_trimRangePixmap.size(), size, left, top, right, bottom))
        p.drawPixmap(s.target, m_trimRangePixmap, s.source);
    return true;
}

void uxPlaySeekingBar::setTrimRangeImage(const QString& path)
{
    m_trimRangeImagePath = path;
    // An empty path removes the picture. A file that cannot be loaded also leaves a null pixmap,
    // and paintEvent() then draws the plain groove.
    m_trimRangePixmap = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void uxPlaySeekingBar::setTrimRangeMargin(const QString& text)
{
    if (text.isEmpty() || text == trimRangeMargin())
        return;
    // An empty list means the text was not usable, and the old margins stay.
    const QVector<int> v = parseIntList(text, 4);
    if (v.isEmpty())
        return;
    // The text runs top, right, bottom, left: 1, 2, 3, 4 makes the left margin 4. Each setter
    // moves one edge of the QRect and leaves the others alone.
    m_trimRangeMargin.setTop(v[0]);
    m_trimRangeMargin.setRight(v[1]);
    m_trimRangeMargin.setBottom(v[2]);
    m_trimRangeMargin.setLeft(v[3]);
}

// Uses the same order as the setter. Before any margin is set, the empty rectangle reads as 0, -1,
// -1, 0.
QString uxPlaySeekingBar::trimRangeMargin() const
{
    return joinIntList({m_trimRangeMargin.top(), m_trimRangeMargin.right(), m_trimRangeMargin.bottom(),
                        m_trimRangeMargin.left()});
}

void uxPlaySeekingBar::setGrooveOutterSpace(const QString& text)
{
    if (text.isEmpty() || text == grooveOutterSpace())
        return;
    const QVector<int> v = parseIntList(text, 2);
    if (v.isEmpty())
        return;
    m_grooveMinOutter = v[0];
    m_grooveMaxOutter = v[1];
}

QString uxPlaySeekingBar::grooveOutterSpace() const
{
    return joinIntList({m_grooveMinOutter, m_grooveMaxOutter});
}

void uxPlaySeekingBar::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() != Qt::LeftButton || !isEnabled()) {
        QSlider::mousePressEvent(ev);
        return;
    }
    if (m_trimRangeShowOnly) {
        // An ignored press travels on to the parent widget.
        ev->ignore();
        return;
    }
    const QStyleOptionSlider opt = styleOption();
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // QSlider has to see this press itself, or dragging the handle would not start.
    if (handle.contains(ev->pos())) {
        QSlider::mousePressEvent(ev);
        return;
    }
    const int v = pixelPosToRangeValue(orientation() == Qt::Horizontal ? ev->pos().x() : ev->pos().y());
    if (seekClickJumps(v, value(), m_outterClickable, m_minUsablePos, m_maxUsablePos)) {
        // SliderMove makes actionTriggered fire before valueChanged, so a listener can tell a
        // user's jump from a setValue() made by the program.
        triggerAction(QAbstractSlider::SliderMove);
        setValue(v);
    }
    ev->accept();
}

void uxPlaySeekingBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionSlider opt = styleOption();
    // The control is drawn in two passes, groove and ticks now and the handle last, so that the
    // range picture lies between them.
    opt.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != QSlider::NoTicks)
        opt.subControls |= QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);

    if (!m_trimRangePixmap.isNull()) {
        const QRect g = grooveRect();
        const int a = rangeValueToPixelPos(m_minUsablePos);
        const int b = rangeValueToPixelPos(m_maxUsablePos);
        QRect clip = g;
        if (orientation() == Qt::Horizontal) {
            // The pixels of both ends are left out: ends at 20 and 80 clip to 21 to 79. Sorting
            // them covers an upside-down bar, where the larger value has the smaller pixel.
            clip.setLeft(std::min(a, b) + 1);
            clip.setRight(std::max(a, b) - 1);
        } else {
            clip.setTop(std::min(a, b) + 1);
            clip.setBottom(std::max(a, b) - 1);
        }
        QPixmap range;
        // Ends on the same or neighbouring pixels give an invalid clip, for example 21 to 20, and
        // nothing is drawn. The picture is scaled to the whole groove and merely uncovered by the
        // clip, so it stays still while the ends move.
        if (clip.isValid() && scaleTrimRangeImage(range, g.size())) {
            p.setClipRect(clip);
            p.drawPixmap(g.topLeft(), range);
            // Without this the handle would be cut off at the usable range.
            p.setClipping(false);
        }
    }

    if (!m_trimRangeShowOnly) {
        opt.subControls = QStyle::SC_SliderHandle;
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
    }
}
