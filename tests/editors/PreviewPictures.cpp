#include "PreviewPictures.h"

#include <QSet>

namespace PreviewPictures {

bool showsAPicture(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size() > 32;
}

double meanLevel(const QImage& image)
{
    if (image.isNull())
        return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width() * 3; ++x)
            sum += row[x];
    }
    return sum / (double(rgb.width()) * rgb.height() * 3);
}

} // namespace PreviewPictures
