#pragma once

#include "VfEdit.h"

#include <string>

// What a playback run applies to its frames and sound; the live setters
// change it while the run goes on.
struct PlaySettings
{
    VfEdit video;       // crop, zoom, effects, deinterlace, 3D, watermark place
    std::string wmFile; // the watermark picture
    int wmSerial = 0;   // counts watermark changes: the picture is read again on each
    int volume = 256;
    int originalWidth = 0;
    int originalHeight = 0;
    double length = 0; // seconds from the start, 0 for all
};
