#include "TextFitting.h"

#include <gtest/gtest.h>

TEST(TextFitting, AWindowGrowsByWhatItsTextLacksWithinTheRoom)
{
    const struct
    {
        const char* what;
        QSize box, shown, needed, room;
        QSize grown;
    } cases[] = {
        {"fits already", {500, 120}, {480, 60}, {480, 45}, {853, 800}, {500, 120}},
        {"two more lines", {500, 120}, {480, 60}, {480, 90}, {853, 800}, {500, 150}},
        {"a long word widens it", {500, 120}, {480, 60}, {700, 60}, {853, 800}, {720, 120}},
        {"wider than the room", {500, 120}, {480, 60}, {1200, 60}, {853, 800}, {853, 120}},
        {"taller than the screen", {500, 120}, {480, 60}, {480, 2000}, {853, 800}, {500, 800}},
        {"never shrinks", {900, 700}, {480, 60}, {480, 90}, {853, 600}, {900, 700}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFitting::grownToFit(c.box, c.shown, c.needed, c.room), c.grown) << c.what;
}
