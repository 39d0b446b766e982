/*
 * Measures on preview pictures for the tests: whether one shows anything, how bright it is, how
 * far two differ, and whether a viewer has caught up with its bridge.
 */
#include "PreviewPictures.h"

#include "QFFPreviewWrapper.h"
#include "uxVideoViewer.h"

#include <QSet>

#include <cstdlib>

namespace PreviewPictures {

// Looks at every second pixel of every second row. An empty picture yields no colours and so
// fails.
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
        // Only width times three bytes are read, because a scan line may end in padding.
        for (int x = 0; x < rgb.width() * 3; ++x)
            sum += row[x];
    }
    return sum / (double(rgb.width()) * rgb.height() * 3);
}

double difference(const QImage& a, const QImage& b)
{
    // Pictures of unequal size count as wholly different, and two null ones do too.
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                std::abs(qBlue(p) - qBlue(q)) > 48)
                ++changed;
        }
    }
    return double(changed) / (x.width() * x.height());
}

bool holdsNewestFrame(const uxVideoViewer* viewer, QFFPreviewWrapper* bridge)
{
    QImage newest;
    // A missing bridge, frame or viewer picture gives false before anything is compared.
    return bridge && bridge->retrieveOutputRender(newest) && viewer->picture() &&
           difference(*viewer->picture(), newest) < 0.005;
}

} // namespace PreviewPictures
