#pragma once

#include "ff_records.h"

#include <string>

// What a playback run applies to its frames and sound; the live setters
// change it while the run goes on.
struct PlaySettings
{
    int cropLeft = 0;
    int cropTop = 0;
    int cropRight = 0;
    int cropBottom = 0;
    int zoom = 1;
    int volume = 256;
    bool deinterlace = false;
    AVEffect effect = {0, 0, 0, 0};
    std::string wmFile;
    int wmX = 0;
    int wmY = 0;
    int wmW = 0;
    int wmH = 0;
    int wmTrans = 0;
    AVVideo3D v3d = {0, 0, 0, 0, 0, 0};
    int originalWidth = 0;
    int originalHeight = 0;
    double length = 0; // seconds from the start, 0 for all
};
