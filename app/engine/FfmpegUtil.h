#pragma once

// Raw engine frames (3 bytes a pixel, rows padded to 4 bytes) into the form
// of a Qt RGB888 picture.
class FfmpegUtil
{
public:
    FfmpegUtil() {}

    // Both refuse, changing nothing, a size other than row length x height.
    static bool BGR2RGB(unsigned char* data, int size, int width, int height);
    static bool UpsideDown(unsigned char* data, int size, int width, int height);
};
