#pragma once

#include "ff_records.h"

#include <string>

// file_info: the media information of one file and, when asked, a picture.
class PlayProbe
{
public:
    static int probe(const char* address, AVFileMediaInfo* info, AVFileThumbnail* thumbnail);
    // Why this thread's last probe failed, one line: FFmpeg's error text and
    // the reader's own complaint ("moov atom not found"); empty after success.
    static std::string lastError();

    // Copies text into a fixed field, cut to fit and always terminated.
    static void copyText(char* field, size_t size, const char* text);

    // Where a picture of width x height with display aspect darNum:darDen
    // fits into a box, centred: x, y, w, h (even sizes).
    static void fitInto(int boxW, int boxH, int width, int height, int darNum, int darDen, int* x, int* y,
                        int* w, int* h);
};
