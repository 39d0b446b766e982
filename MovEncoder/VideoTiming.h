#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The video media's time scale and the duration of one frame in it.
struct VideoTiming
{
    int32_t timeScale = 0;
    int32_t sampleDuration = 0;

    // Hundredths of a frame per second, except that 23.976 (and 23.98,
    // which rounds to the same) is kept exact. False when the rate gives no
    // time scale of at least 1 that fits.
    static bool forFrameRate(double frameRate, VideoTiming* out)
    {
        const double scaled = frameRate * 100.0 + 0.5;
        if (!(scaled >= 1.0) || scaled >= double(std::numeric_limits<int32_t>::max()) + 1.0)
            return false;
        out->timeScale = int32_t(scaled);
        out->sampleDuration = 100;
        if (out->timeScale == 2398) {
            out->timeScale = 23976;
            out->sampleDuration = 1000;
        }
        return true;
    }
};
