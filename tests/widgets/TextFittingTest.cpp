/*
 * Checks two helpers that make long texts fit a window. One computes the size a window must grow
 * to, from the room its text has and the room it needs; the other puts invisible break points into
 * long words so that they can wrap.
 */
#include "TextFitting.h"

#include <gtest/gtest.h>

TEST(TextFitting, AWindowGrowsByWhatItsTextLacksWithinTheRoom)
{
    // Width and height are treated separately: the box gains needed minus shown, limited by the
    // room. 500 + (700 - 480) = 720 fits, while 500 + (1200 - 480) = 1220 is cut to 853. A box
    // already larger than the room keeps its size, as in the last row.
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

TEST(TextFitting, ALongPathMayBreakAfterItsSeparatorsAndALongNameEveryFewCharacters)
{
    // U+200B, the zero width space: it allows a line break but shows nothing.
    const QString z(QChar(0x200B));
    // Break points come after at most 24 UTF-16 units. In the long name the opening quote counts
    // too, so the first piece holds 23 letters and the second 24, leaving 3 of the 50. Where unit
    // 24 would split a surrogate pair or part a letter from its combining mark, the break comes
    // one unit later. Words within the limit, such as the short path, stay untouched; a trailing
    // separator followed by just a quote gets no break.
    const QString name24(24, QChar('n'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAC"); // two UTF-16 units
    const QString accent = QString::fromUtf8("e\xCC\x81");       // e and a combining mark
    const struct
    {
        const char* what;
        QString text, shown;
    } cases[] = {
        {"a sentence", "Are you sure to stop conversion?", "Are you sure to stop conversion?"},
        {"a short path", "File \"/tmp/a.mp4\" exists.", "File \"/tmp/a.mp4\" exists."},
        {"a long path", "The output path \"/home/user/Videos/Converted/clip.mp4\" is too long.",
         "The output path \"/" + z + "home/" + z + "user/" + z + "Videos/" + z + "Converted/" + z +
             "clip.mp4\" is too long."},
        {"a trailing separator", "In \"/home/benutzer/Aufnahmen/Sommer/\" kann",
         "In \"/" + z + "home/" + z + "benutzer/" + z + "Aufnahmen/" + z + "Sommer/\" kann"},
        {"backslashes", "\"C:\\Users\\someone\\Videos\\x.mp4\"",
         "\"C:\\" + z + "Users\\" + z + "someone\\" + z + "Videos\\" + z + "x.mp4\""},
        {"a long name", "File \"" + name24 + name24 + "nn.mp4\" exists",
         "File \"" + QString(23, QChar('n')) + z + name24 + z + "nnn.mp4\" exists"},
        {"whitespace kept", "Line one\n\t\"/a/b/c/d/e/f/g/h/i/j/k/l/m\"  end",
         "Line one\n\t\"/" + z + "a/" + z + "b/" + z + "c/" + z + "d/" + z + "e/" + z + "f/" + z + "g/" + z +
             "h/" + z + "i/" + z + "j/" + z + "k/" + z + "l/" + z + "m\"  end"},
        {"a character of two units stays whole", QString(23, QChar('x')) + emoji + "yy",
         QString(23, QChar('x')) + emoji.left(1) + emoji.right(1) + z + "yy"},
        {"a combining mark stays with its letter", QString(23, QChar('x')) + accent + "yy",
         QString(23, QChar('x')) + "e" + accent.right(1) + z + "yy"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFitting::breakable(c.text), c.shown) << c.what;
        // Taking the break points out again must give the original text, so nothing else was
        // added, lost or altered.
        EXPECT_EQ(TextFitting::breakable(c.text).remove(QChar(0x200B)), c.text) << c.what;
    }
}
