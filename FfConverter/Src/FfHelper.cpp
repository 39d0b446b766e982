/*
 * Turns a host's effect and crop records into integer ones. ParseCropAndZoom first fixes the
 * source crop, then works out the pads that centre the remaining picture in the destination. In
 * modes 4 and 5 it calls PanScan in between, which deepens the crop and shrinks the width and
 * height that the pads are derived from.
 */
#include "FfHelper.h"

namespace {

// Clears the lowest bit, so 5 gives 4 and -3 gives -4.
int evenDown(int v)
{
    return v & ~1;
}

} // namespace

void FfHelper::ParseEffect(AVEffect* out, const CIEffect* in)
{
    out->brightness = static_cast<int>(in->brightness);
    out->contrast = static_cast<int>(in->contrast);
    out->saturation = static_cast<int>(in->saturation);
    out->hue = static_cast<int>(in->hue);
}

void FfHelper::ParseCropAndZoom(AVCropAndPad* out, const CICrop* crop, int mode, const AVFileMediaInfo* info,
                                int dstWidth, int dstHeight, double pixelRatio)
{
    int left = crop->left;
    int top = crop->top;
    int width = crop->width;
    int height = crop->height;
    if (width == 0 || height == 0) {
        width = info->width;
        height = info->height;
        left = 0;
        top = 0;
    }
    out->cropLeft = evenDown(left);
    out->cropTop = evenDown(top);
    out->cropRight = evenDown(info->width - left - width);
    out->cropBottom = evenDown(info->height - top - height);
    out->padLeft = out->padTop = out->padRight = out->padBottom = 0;
    // Mode 0 ends here with the crop set and no pads.
    if (mode == 0 || width <= 0 || height <= 0)
        return;

    double ratio = static_cast<double>(width) / height;
    const double pixelAspect =
        info->sarNum > 0 && info->sarDen > 0 ? static_cast<double>(info->sarNum) / info->sarDen : 1.0;
    switch (mode) {
    case 1:
        ratio *= pixelAspect;
        break;
    case 2:
        ratio = 16.0 / 9.0;
        break;
    case 3:
        ratio = 4.0 / 3.0;
        break;
    case 4:
    case 5:
        // width and height come back reduced, so the ratio must be taken again. With square
        // pixels, 640x480 into 640x360 in mode 5 loses 30 rows at top and bottom; 420 stay, the
        // ratio becomes 1.52 and each side gets a pad of 46.
        PanScan(out, width, height, dstWidth, dstHeight, ratio, pixelAspect, mode == 4 ? 1.0 : 2.0);
        ratio = height > 0 ? static_cast<double>(width) / height * pixelAspect : 0.0;
        break;
    default:
        break;
    }
    if (pixelRatio > 0)
        ratio /= pixelRatio;
    if (ratio <= 0)
        return;

    // Too tall at full width means pads at the sides, otherwise above and below.
    const int fitHeight = static_cast<int>(dstWidth / ratio);
    if (fitHeight > dstHeight) {
        out->padLeft = out->padRight = evenDown((dstWidth - static_cast<int>(ratio * dstHeight)) / 2);
    } else {
        out->padTop = out->padBottom = evenDown((dstHeight - fitHeight) / 2);
    }
}

int FfHelper::PanScan(AVCropAndPad* out, int& width, int& height, int a, int b, double x, double y,
                      double factor)
{
    if (x == 0 || a == 0 || factor == 0)
        return 0;
    const double r1 = a / x;
    const double r2 = b * y;
    if (r1 > r2) {
        // Half the excess goes to each edge, and width / a converts it to source pixels. A factor
        // of 2 halves the cut.
        const int d = evenDown(static_cast<int>((r1 - r2) * 0.5 / factor * width / a));
        out->cropTop += d;
        out->cropBottom += d;
        height -= 2 * d;
        return 2 * d;
    }
    if (r2 == 0)
        return 0;
    const int d = evenDown(static_cast<int>((x * r2 - a) * 0.5 / factor * height / r2));
    out->cropLeft += d;
    out->cropRight += d;
    width -= 2 * d;
    return 2 * d;
}
