#pragma once

#include <QSlider>

// A slider whose click beside the handle jumps to the clicked value.
class uxSlider : public QSlider
{
    Q_OBJECT

public:
    explicit uxSlider(QWidget* parent = nullptr);

    int rangeValueToPixelPos(int value) const;
    int pixelPosToRangeValue(int pixel) const;

protected:
    void mousePressEvent(QMouseEvent* ev) override;
};
