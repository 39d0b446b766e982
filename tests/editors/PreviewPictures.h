#pragma once

#include <QImage>

// Checks of what a preview viewer draws.
namespace PreviewPictures {

// A picture of a clip, not a blank or an idle fill.
bool showsAPicture(const QImage& image);

// The mean of every channel of an RGB888 picture, 0 to 255.
double meanLevel(const QImage& image);

} // namespace PreviewPictures
