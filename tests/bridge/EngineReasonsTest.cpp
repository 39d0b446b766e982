#include "EngineReasons.h"

#include <gtest/gtest.h>

TEST(EngineReasons, DiscAddressesBecomeTheDiscsFolderAndWhatIsReadOnIt)
{
    struct Case
    {
        const char* engine;
        const char* shown;
    } cases[] = {
        {"cannot open \"udvd:/x/DVD_TEST//2\": No such file or directory",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2): No such file or directory"},
        {"cannot open \"dvd:/x/DVD_TEST/2\": No such file or directory",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2): No such file or directory"},
        {"cannot open \"udvd:/x/DVD_TEST//2:3\": Permission denied",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2, chapter 3): Permission denied"},
        {"cannot open \"udvd:/x/DVD_TEST//12\": no title 12",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 12): the disc has no title 12"},
        {"cannot open \"udvd:/x/DVD_TEST//3:7\": no chapter 7 of title 3",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 3, chapter 7): title 3 has no chapter 7"},
        {"cannot open \"udvd:/dev/sr0/1\": Input/output error",
         "The DVD in the drive \"/dev/sr0\" cannot be read (title 1): Input/output error"},
        {"cannot open \"ubd:/x/MOVIE/800\": no such playlist on a Blu-ray disc",
         "The Blu-ray folder \"/x/MOVIE\" cannot be read (playlist 800): the disc has no such playlist"},
        {"cannot open \"ubf:/x/MOVIE//12\": No such file or directory",
         "The Blu-ray folder \"/x/MOVIE\" cannot be read (stream 12): No such file or directory"},
        {"cannot open \"/x/a \\\"b\\\"/1\": Invalid data found when processing input",
         "cannot open \"/x/a \\\"b\\\"/1\": Invalid data found when processing input"},
        {"No space left on device", "No space left on device"},
        {"ended early: 1.0 of 2.0 s", "ended early: 1.0 of 2.0 s"},
        {"cannot open \"udvd:/x/DVD_TEST\": not a DVD title address",
         "cannot open \"udvd:/x/DVD_TEST\": not a DVD title address"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineReasons::userText(QString::fromUtf8(c.engine)).toStdString(), c.shown) << c.engine;
}
