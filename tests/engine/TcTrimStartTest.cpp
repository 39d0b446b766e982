#include "TcTrimStart.h"
#include "TcProbe.h"

#include <gtest/gtest.h>

// Where the program reads a part from 12 s, and how its times reach the
// graph: read from its seek, a lead later (a second, and as far again as the
// seek lands before that point, up to eight), taken back by the shift so that
// the part's start is the graph's zero.
TEST(TcTrimStart, ReadsFromWhereTheProbePlacedItAndCountsFromThePartsStart)
{
    const auto source = [](double seekFrom, double seekLands) {
        TcInputSource s = TcInputSource::File("/in.mp4");
        s.seekFrom = seekFrom;
        s.seekLands = seekLands;
        return s;
    };
    TcInputSource fed;
    fed.feedAddress = "udvd:/dvd/1";
    TcInputSource pack = source(8.5, 8.25);
    pack.fromByte = 4096;
    TcInputSource fedFromVobu = fed;
    fedFromVobu.seekFrom = 8.5;
    fedFromVobu.seekLands = 8.25;
    fedFromVobu.fromByte = 4096;
    TcInputSource frames = source(11.5, 11.5);
    frames.pictureUnit = 0.04;
    frames.readerStart = 0.013;
    const struct
    {
        const char* name;
        TcInputSource source;
        double start;
        bool fromStart;
        double seek, lead, shift;
    } cases[] = {
        {"landing where it seeks", source(10, 10), 12, false, 10, 1, 3},
        {"landing before it", source(10, 8.8), 12, false, 10, 2.2, 4.2},
        {"landing far before it", source(10, 0.5), 12, false, 10, 9, 11},
        {"landing not known", source(10, -1), 12, false, 10, 1, 3},
        {"at the start itself", source(-1, -1), 12, false, 12, 1, 1},
        {"a seek placed after the start", source(13, 13), 12, false, 12, 1, 1},
        {"from the file's start", source(0, 0), 12, true, 0, 1, 13},
        {"through a pipe", fed, 12, true, 0, 1, 13},
        {"from a pack", pack, 12, true, 0, 1.25, 4.75},
        {"through a pipe from a pack", fedFromVobu, 12, true, 0, 1.25, 4.75},
        // 1 - 11.5 - 0.013 s is 262.825 frames: moved 262 back, the lead is
        // 1.033 s.
        {"in whole frames", frames, 12, false, 11.5, 1.033, 1.533},
        // The program reads four decimals.
        {"a start of more digits", source(-1, -1), 12.34567, false, 12.3457, 1, 0.99997},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TcTrimStart t = TcTrimStart::Of(c.start, c.source);
        EXPECT_EQ(t.fromStart, c.fromStart);
        EXPECT_NEAR(t.seek, c.seek, 1e-9);
        EXPECT_NEAR(t.lead, c.lead, 1e-9);
        EXPECT_NEAR(t.shift, c.shift, 1e-9);
    }
}
