/*
 * Checks the plain arithmetic of the basic editor: volume conversion, trim sections, crop limits,
 * whether a watermark box fits, and which frame that box is measured in. No clip, widget or model
 * is needed. The tests mostly run tables of inputs with their expected results, and a failing row
 * is named by the text or numbers streamed after the check.
 */
#include "FfVideoEditorArithmetic.h"
#include "ff_records.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace FfVideoEditorArithmetic;

TEST(BasicEditorArithmetic, VolumeStoresRoundedUpAndShowsRoundedDown)
{
    // The record holds 256 for 100 percent. Rounding up on the way in and down on the way out
    // brings each percent back: 33 gives 84.48, stored as 85, and 85 gives 33.2, shown as 33.
    // Stored as 84 it would come back as 32.
    struct Case
    {
        int percent;
        int stored;
    } cases[] = {{0, 0}, {1, 3}, {33, 85}, {50, 128}, {99, 254}, {100, 256}, {150, 384}, {200, 512}};
    for (const Case& c : cases) {
        EXPECT_EQ(volumeToRecord(c.percent), c.stored) << c.percent;
        EXPECT_EQ(volumeToPercent(c.stored), c.percent) << c.stored;
    }
    EXPECT_EQ(volumeToPercent(256), 100);
    EXPECT_EQ(volumeToPercent(300), 117);
}

TEST(BasicEditorArithmetic, TrimEditsKeepTheSectionInsideTheSource)
{
    // The length of the source; each section in the table has to end at or before it.
    const int D = 100;
    enum Edit
    {
        Start,
        End,
        Length
    };
    // Sections are written as start and length, not start and end: {10, 50} ends at 60, so moving
    // its start to 20 leaves {20, 40}.
    struct Case
    {
        const char* what;
        Section before;
        Edit edit;
        int value;
        Section after;
    } cases[] = {
        {"moving the start keeps the end", {10, 50}, Start, 20, {20, 40}},
        {"a start at the end stops a second before it", {30, 30}, Start, 60, {59, 1}},
        {"a start past the end stops a second before it", {30, 30}, Start, 90, {59, 1}},
        {"an end at the start ends a second after it", {30, 30}, End, 30, {30, 1}},
        {"an end before the start ends a second after it", {30, 30}, End, 5, {30, 1}},
        {"a later end lengthens the section", {10, 20}, End, 45, {10, 35}},
        {"an end at the source's end", {10, 20}, End, 100, {10, 90}},
        {"a length past the source ends with it", {30, 10}, Length, 95, {30, 70}},
        {"a zero length becomes one second", {30, 10}, Length, 0, {30, 1}},
        {"a length that fits is taken", {30, 10}, Length, 25, {30, 25}},
    };
    for (const Case& c : cases) {
        Section s;
        switch (c.edit) {
        case Start:
            s = withStart(c.before, c.value);
            break;
        case End:
            // withEnd is not told the length of the source, so its result goes through withLength,
            // which applies D.
            s = withLength(withEnd(c.before, c.value), withEnd(c.before, c.value).length, D);
            break;
        case Length:
            s = withLength(c.before, c.value, D);
            break;
        }
        EXPECT_EQ(s.start, c.after.start) << c.what;
        EXPECT_EQ(s.length, c.after.length) << c.what;
        // These three rules hold for each row whatever was edited. They are checked apart from the
        // table, so a wrong expected value that breaks them shows up too.
        EXPECT_GE(s.start, 0) << c.what;
        EXPECT_GE(s.length, 1) << c.what;
        EXPECT_LE(s.end(), D) << c.what;
    }
}

TEST(BasicEditorArithmetic, CropValuesAreCorrectedToTheNearestAllowedOne)
{
    // A 720 x 576 source.
    struct Case
    {
        const char* what;
        // Worked out while the table is built; the loop only compares. cropOffset takes offset,
        // side, extent, but cropSide takes side, offset, extent, minimum. The room for an offset
        // is 720 - 700 = 20, and the room for a side is 720 - 100 = 620.
        int got;
        int expected;
    } cases[] = {
        {"left with width 700 cannot pass 20", cropOffset(50, 700, 720), 20},
        {"left that fits stays", cropOffset(20, 700, 720), 20},
        {"largest left for the smallest width", cropOffset(700, MinCropWidth, 720), 688},
        {"largest top for the smallest height", cropOffset(600, MinCropHeight, 576), 552},
        {"width 10 becomes 32", cropSide(10, 0, 720, MinCropWidth), 32},
        {"height 10 becomes 24", cropSide(10, 0, 576, MinCropHeight), 24},
        {"width past the right edge ends at it", cropSide(720, 100, 720, MinCropWidth), 620},
        {"whole width from 0", cropSide(720, 0, 720, MinCropWidth), 720},
        {"whole height from 0", cropSide(576, 0, 576, MinCropHeight), 576},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(BasicEditorArithmetic, WatermarkBoxesPastTheFrameAreRefused)
{
    struct Case
    {
        // A box may end exactly on the edge of the frame: 620 + 100 = 720 fits, 621 + 100 = 721
        // does not.
        int offset;
        int side;
        int extent;
        bool fits;
    } cases[] = {
        {600, 100, 720, true},  {600, 150, 720, false}, {620, 100, 720, true},
        {621, 100, 720, false}, {0, 720, 720, true},    {0, 721, 720, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxFits(c.offset, c.side, c.extent), c.fits) << c.offset << "+" << c.side;
}

TEST(BasicEditorArithmetic, WatermarkFrameIsTheOutputsOrElseTheSources)
{
    auto output = [](int control, int width, int height) {
        COOutput o;
        // Clears the fields that are not set below, so none of them is read uninitialised.
        std::memset(&o, 0, sizeof o);
        o.outputControl = control;
        o.width = width;
        o.height = height;
        return o;
    };
    const QSize source(320, 240);
    const COOutput sized = output(CO_AUDIO_AND_VIDEO, 640, 480);
    const COOutput unsized = output(CO_AUDIO_AND_VIDEO, 0, 0);
    // One missing side is enough to fall back to the source; 640 x 0 is not combined with the
    // source's height.
    const COOutput halfSized = output(CO_VIDEO_ONLY, 640, 0);
    // This output has a usable size but no picture, so the size must be ignored.
    const COOutput audio = output(CO_AUDIO_ONLY, 640, 480);
    EXPECT_EQ(watermarkFrame(&sized, source), QSize(640, 480));
    EXPECT_EQ(watermarkFrame(&unsized, source), source);
    EXPECT_EQ(watermarkFrame(&halfSized, source), source);
    EXPECT_EQ(watermarkFrame(&audio, source), source);
    EXPECT_EQ(watermarkFrame(nullptr, source), source);
}
