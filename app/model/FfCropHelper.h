#pragma once

// Crop options kept beside an input record.
struct FfCropHelper
{
    bool keepAspect = true;
    int aspectMode = 0; // 0 source, 1 current rectangle, 2 16:9, 3 4:3
};
