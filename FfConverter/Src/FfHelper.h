#pragma once

#include "ff_records.h"

class FfHelper
{
public:
    // Doubles to ints by truncation toward zero.
    static void ParseEffect(AVEffect* out, const CIEffect* in);

    // Crop rectangle and letterbox pads for a destination size; mode 0 full,
    // 1 keep the source aspect, 2 16:9, 3 4:3, 4 pan and scan, 5 medium.
    static void ParseCropAndZoom(AVCropAndPad* out, const CICrop* crop, int mode, const AVFileMediaInfo* info,
                                 int dstWidth, int dstHeight, double pixelRatio);

    // Crops the longer side towards the ratio a/x : b*y; returns the pixels taken.
    static int PanScan(AVCropAndPad* out, int& width, int& height, int a, int b, double x, double y,
                       double factor);
};
