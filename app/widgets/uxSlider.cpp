/*
 * Turns a left click beside the handle into a jump to the clicked value. Groove and handle are
 * asked from the style on each call, packed into a SliderTrack and handed to the SeekBarGeometry
 * functions, which convert in either direction. Other presses stay with QSlider.
 */
#include "uxSlider.h"

#include "SeekBarGeometry.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

using namespace SeekBarGeometry;

namespace {

struct SliderTrack
{
    Groove groove;
    int handleLength;
    bool upsideDown;
};

// Reduces the style's rectangles to the slider's axis: x and width when horizontal, y and height
// when vertical. Both groove ends are inclusive pixels.
SliderTrack trackOf(const QSlider* slider, const QStyleOptionSlider& opt)
{
    QStyle* style = slider->style();
    const QRect g = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
    const QRect h = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    if (slider->orientation() == Qt::Horizontal)
        return {{g.left(), g.right()}, h.width(), opt.upsideDown};
    return {{g.top(), g.bottom()}, h.height(), opt.upsideDown};
}

} // namespace

uxSlider::uxSlider(QWidget* parent) : QSlider(parent)
{
}

int uxSlider::rangeValueToPixelPos(int value) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const SliderTrack t = trackOf(this, opt);
    return sliderValueToPixel(minimum(), maximum(), value, t.groove, t.handleLength, t.upsideDown);
}

int uxSlider::pixelPosToRangeValue(int pixel) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const SliderTrack t = trackOf(this, opt);
    return sliderPixelToValue(minimum(), maximum(), pixel, t.groove, t.handleLength, t.upsideDown);
}

void uxSlider::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() != Qt::LeftButton || !isEnabled()) {
        QSlider::mousePressEvent(ev);
        return;
    }
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // QSlider starts its own drag from a press on the handle.
    if (handle.contains(ev->pos())) {
        QSlider::mousePressEvent(ev);
        return;
    }
    const int v = pixelPosToRangeValue(orientation() == Qt::Horizontal ? ev->pos().x() : ev->pos().y());
    // A click that maps to the current value is accepted but triggers no action.
    if (v != value()) {
        // Sends actionTriggered ahead of valueChanged, which marks the change as the user's.
        triggerAction(QAbstractSlider::SliderMove);
        setValue(v);
    }
    ev->accept();
}
