#pragma once

#include <QImage>

class QFFPreviewWrapper;
class uxVideoViewer;

// Checks of what a preview viewer draws.
namespace PreviewPictures {

// A picture of a clip, not a blank or an idle fill.
bool showsAPicture(const QImage& image);

// The mean of every channel of an RGB888 picture, 0 to 255.
double meanLevel(const QImage& image);

// The share of pixels that two pictures show plainly differently (a channel
// apart by more than 48), 0 to 1; compression noise stays below it.
double difference(const QImage& a, const QImage& b);

// The viewer holds the newest frame the bridge has rendered: one still on
// its way to the viewer has arrived.
bool holdsNewestFrame(const uxVideoViewer* viewer, QFFPreviewWrapper* bridge);

} // namespace PreviewPictures
