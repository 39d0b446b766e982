/*
 * Rewrites raw frames in place, either swapping the first and third byte of each pixel or
 * reversing the order of the rows. Both operations need a buffer whose size matches the padded
 * rows exactly.
 */
#include "FfmpegUtil.h"

#include <algorithm>
#include <vector>

namespace {

bool sizeFits(int size, int width, int height, int* row)
{
    // The width limit keeps width * 3 + 3 within int. A width of 5 makes 15 bytes, padded to a row
    // of 16.
    if (width <= 0 || height <= 0 || width > (1 << 28) / 3)
        return false;
    *row = (width * 3 + 3) & ~3;
    return static_cast<long long>(*row) * height == size;
}

} // namespace

bool FfmpegUtil::BGR2RGB(unsigned char* data, int size, int width, int height)
{
    int row = 0;
    if (!data || !sizeFits(size, width, height, &row))
        return false;
    for (int y = 0; y < height; ++y) {
        unsigned char* p = data + static_cast<long long>(y) * row;
        for (int x = 0; x < width; ++x, p += 3)
            std::swap(p[0], p[2]);
    }
    return true;
}

bool FfmpegUtil::UpsideDown(unsigned char* data, int size, int width, int height)
{
    int row = 0;
    if (!data || !sizeFits(size, width, height, &row))
        return false;
    std::vector<unsigned char> temp(row);
    // An odd height leaves the middle row alone: with 5 rows, 0 swaps with 4 and 1 with 3.
    for (int i = 0; i < height / 2; ++i) {
        unsigned char* a = data + static_cast<long long>(i) * row;
        unsigned char* b = data + static_cast<long long>(height - 1 - i) * row;
        std::copy(a, a + row, temp.begin());
        std::copy(b, b + row, a);
        std::copy(temp.begin(), temp.end(), b);
    }
    return true;
}
