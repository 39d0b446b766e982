/*
 * Feeds VideoTiming::forFrameRate one table of rates it must convert and one of rates it must
 * refuse.
 */
#include "VideoTiming.h"

#include <gtest/gtest.h>
#include <limits>

TEST(VideoTiming, TimeScaleAndFrameDurationFollowTheFrameRate)
{
    // Time scale over duration gives the rate, as in 2997/100. Both 23.976 and 23.98 become
    // 23976/1000, but 23.97 does not. At 0.005 the scale of 0.5 rounds up to 1.
    const struct
    {
        double rate;
        int32_t timeScale;
        int32_t duration;
    } cases[] = {{23.976, 23976, 1000}, {23.98, 23976, 1000}, {29.97, 2997, 100}, {25, 2500, 100},
                 {24, 2400, 100},       {59.94, 5994, 100},   {50, 5000, 100},    {0.005, 1, 100},
                 {23.97, 2397, 100},    {23.99, 2399, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        VideoTiming t;
        ASSERT_TRUE(VideoTiming::forFrameRate(c.rate, &t));
        EXPECT_EQ(t.timeScale, c.timeScale);
        EXPECT_EQ(t.sampleDuration, c.duration);
    }
}

TEST(VideoTiming, RefusesRatesWithoutATimeScale)
{
    // 0.004 times 100 rounds to 0, and 21474837 times 100 exceeds the int32_t maximum of
    // 2147483647.
    for (double rate : {0.0, -25.0, 0.004, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        1e300, 21474837.0}) {
        SCOPED_TRACE(rate);
        VideoTiming t;
        EXPECT_FALSE(VideoTiming::forFrameRate(rate, &t));
    }
}
