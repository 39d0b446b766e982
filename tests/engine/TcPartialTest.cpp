#include "TcPartial.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>

TEST(TranscorePartialName, KeepsTheExtensionAndFitsTheLongestName)
{
    const std::string wide = [] {
        std::string s = "x";
        while (s.size() < 251)
            s += "\xc3\xa9";
        return s + ".mkv";
    }();
    const struct
    {
        const char* what;
        std::string target;
        std::string name; // empty: only its length and ends are checked
    } cases[] = {
        {"a short name", "out.mp4", ".out.mp4.partial-0123abcd.mp4"},
        {"no extension", "movie", ".movie.partial-0123abcd"},
        {"a hidden name", ".clip", "..clip.partial-0123abcd"},
        {"the longest name", std::string(251, 'n') + ".mp4", ""},
        {"the longest name of two-byte characters", wide, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = TcPartial::NameFor(c.target, "0123abcd", 255);
        if (!c.name.empty()) {
            EXPECT_EQ(name, c.name);
        }
        EXPECT_LE(name.size(), 255u);
        if (c.name.empty()) {
            EXPECT_GE(name.size(), 253u) << "the name was shortened more than a character beyond the need";
        }
        EXPECT_EQ(name.compare(0, 2, "." + c.target.substr(0, 1)), 0) << name;
        const std::string extension =
            c.target.find('.', 1) == std::string::npos ? "" : c.target.substr(c.target.rfind('.'));
        EXPECT_EQ(name.substr(name.size() - 17 - extension.size()), ".partial-0123abcd" + extension);
        EXPECT_EQ(QString::fromUtf8(name.c_str()).toUtf8().toStdString(), name) << "a character was cut";
        EXPECT_TRUE(TcPartial::IsPartialName(name, 255)) << name;
    }
}

TEST(TranscorePartialName, OnlyThePatternCountsAsPartial)
{
    const struct
    {
        std::string name;
        bool partial;
    } cases[] = {
        {".a.mp4.partial-0123abcd.mp4", true},
        {".movie.partial-ffffffff", true},
        {"..clip.partial-00000000", true},
        {"a.mp4.partial-0123abcd.mp4", false},
        {".partial-0123abcd.mp4", false},
        {".a.mp4.partial-0123ABCD.mp4", false},
        {".a.mp4.partial-0123abc.mp4", false},
        {".a.mp4.partial-0123abcde.mp4", false},
        {".a.mp4.partial-0123abcd.mp4.x", false},
        {".a.mp4.partial-0123abcd.mp4~", false},
        {".a.mp4.partial-0123abcd.mkv", false},
        {".a.mp4.partial-0123abcdmp4", false},
        {".a.mp4.partial-0123abcd", false},
        {".movie.partial-0123abcd.mp4", false},
        {"movie.mp4", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcPartial::IsPartialName(c.name, 255), c.partial) << c.name;
}
