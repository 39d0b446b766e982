#pragma once

// What the user asked of one video input, in the words both engine command
// lines share (crop, zoom, effects, deinterlace, 3D, watermark).
struct VfEdit
{
    bool deinterlace = false;
    int brightness = 0; // -100 .. 100
    int contrast = 0;
    int saturation = 0;
    int hue = 0;

    // Margins in source pixels; for a packed 3D source they are those of the
    // first view, as the viewer's mirrored zones keep them.
    int cropLeft = 0;
    int cropTop = 0;
    int cropRight = 0;
    int cropBottom = 0;
    int zoom = 1; // 0 full, 1 letterbox, 2 16:9, 3 4:3, 4 pan and scan, 5 medium

    int in3D = 0;  // 1 side by side, 2 side by side half, 3 top and bottom, 4 top and bottom half
    int out3D = 0; // the same layouts, or 10 .. 19 anaglyphs
    int depth = 0; // 0 .. 50
    int swap = 0;  // non-zero: the views change places
    int sdarW = 0; // display aspect of one view of a full-size source
    int sdarH = 0;

    bool watermark = false; // a picture arrives on the graph's second input
    int wmX = 0;            // pixels of the finished frame
    int wmY = 0;
    int wmW = 0;
    int wmH = 0;
    int wmTrans = 50; // percent
};

// The picture entering the graph.
struct VfSource
{
    int width = 0;
    int height = 0;
    int sarNum = 1;
    int sarDen = 1;
    int rotation = 0; // clockwise degrees the picture is to be turned to stand upright
};
