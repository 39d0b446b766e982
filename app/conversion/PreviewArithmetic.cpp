#include "PreviewArithmetic.h"

namespace PreviewArithmetic {

QSize frameSize(const QSize& source)
{
    return QSize(source.width() / 8 * 8, source.height() / 4 * 4);
}

QRect scaleToView(const QRect& rect, const QSize& view, const QSize& reference)
{
    if (reference.width() <= 0 || reference.height() <= 0)
        return rect;
    const double sx = double(view.width()) / reference.width();
    const double sy = double(view.height()) / reference.height();
    return QRect(int(rect.x() * sx), int(rect.y() * sy), int(rect.width() * sx), int(rect.height() * sy));
}

int previewVolume(bool soundOn, int sliderPercent, int recordVolume)
{
    return soundOn ? sliderPercent * recordVolume / 100 : 0;
}

PlayRange playRange(double trimStart, double trimLength, double duration)
{
    PlayRange r;
    const int whole = int(duration);
    const int length = int(trimLength) > 0 ? int(trimLength) : whole;
    r.maximum = whole;
    r.usableMinimum = int(trimStart);
    r.usableMaximum = r.usableMinimum + length;
    r.value = r.usableMinimum;
    return r;
}

} // namespace PreviewArithmetic
