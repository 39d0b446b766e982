/*
 * Builds MP4 boxes byte by byte in memory and checks how FfxBox::At reads one header, how
 * FfxBox::Each walks a run of boxes and how FfxIncomplete::TextOf judges a cut file. The builders
 * nest, so an inner box's size is counted in the outer one's. The first two tests hand the bytes
 * over through a reader function; the last writes them to disk, because TextOf takes a path.
 */
#include "FfxBox.h"
#include "FfxIncomplete.h"
#include "TestEnv.h"
#include "ffxinput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The boxes of MP4 and QuickTime files as every question asked of them reads
// them: sizes that lie, run past their parent or need 64 bits.
namespace {

// The lambda holds its own copy of the bytes, so it stays usable after a temporary argument is
// gone. It answers short at the end: of 16 bytes, 8 asked for at offset 12 give 4.
FfxHeaderLength::Reader bytesReader(const QByteArray& bytes)
{
    return [bytes](uint64_t offset, unsigned char* buffer, size_t n) -> size_t {
        if (offset >= uint64_t(bytes.size()))
            return 0;
        // The check above keeps this subtraction from wrapping below zero.
        const size_t got = std::min<uint64_t>(n, uint64_t(bytes.size()) - offset);
        memcpy(buffer, bytes.constData() + offset, got);
        return got;
    };
}

// Big-endian, as box sizes are stored: 4096 becomes the bytes 00 00 10 00.
QByteArray word(uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    // The length is given because the bytes may hold zeros, where a plain C string would end.
    return QByteArray(b, 4);
}

// The stated size counts the 8 header bytes, so a body of 8 gives 16. The type must be four
// characters long.
QByteArray box(const char* type, const QByteArray& body)
{
    return word(uint32_t(8 + body.size())) + type + body;
}

// A size field of 1 says that a 64-bit size follows the type. The header is then 16 bytes, so a
// body of 8 gives 24. The upper half is written as zero.
QByteArray wideBox(const char* type, const QByteArray& body)
{
    return word(1) + type + word(0) + word(uint32_t(16 + body.size())) + body;
}

} // namespace

TEST(Mp4Boxes, DamagedSizesAreReadWithinTheirParentAndTheFile)
{
    const QByteArray filler(8, 'x');
    struct Case
    {
        const char* what;
        QByteArray file;
        // Offsets in the file. The parent's end is set apart from the file's size, so either may
        // come first.
        uint64_t at, parentEnd;
        bool read;
        std::string type;
        uint64_t body, end;
    };
    // Ends are offsets, not sizes. The size of all ones at offset 8 would overflow when added, so
    // its end is held at UINT64_MAX. Size 0 ends at 40, the parent's end, although the file has 24
    // bytes. The MP4 meta body starts at 8 + 4 = 12, the QuickTime one at 8.
    const Case cases[] = {
        {"a whole box", box("free", filler), 0, 16, true, "free", 8, 16},
        {"a size past the file's end is kept as stated", word(4096) + "mdat" + filler, 0, 16, true, "mdat", 8,
         4096},
        {"a size past its parent's end is kept as stated", box("trak", filler) + filler, 0, 12, true, "trak",
         8, 16},
        {"a size smaller than a header", word(7) + "free" + filler, 0, 16, false, "", 0, 0},
        {"a size of one byte past nothing", word(1) + "free", 0, 8, false, "", 0, 0},
        {"a 64-bit size", wideBox("mdat", filler), 0, 24, true, "mdat", 16, 24},
        {"a 64-bit size whose header is cut", word(1) + "mdat" + word(0), 0, 12, false, "", 0, 0},
        {"a 64-bit size beyond its parent's end", wideBox("mdat", filler), 0, 12, false, "", 0, 0},
        {"a 64-bit size smaller than its header", word(1) + "mdat" + word(0) + word(12) + filler, 0, 24,
         false, "", 0, 0},
        {"a 64-bit size past every offset", filler + word(1) + "mdat" + QByteArray(8, '\xff') + filler, 8, 32,
         true, "mdat", 24, UINT64_MAX},
        {"size 0 runs to its parent's end", filler + word(0) + "mdat" + filler, 8, 40, true, "mdat", 16, 40},
        {"a header that crosses its parent's end", filler + box("free", filler), 8, 12, false, "", 0, 0},
        {"a header that crosses the file's end", filler + word(16) + "fr", 8, 24, false, "", 0, 0},
        {"a box that starts at its parent's end", box("free", filler), 16, 16, false, "", 0, 0},
        {"an MP4 meta box's version and flags", box("meta", word(0) + box("hdlr", filler)), 0, 28, true,
         "meta", 12, 28},
        {"a QuickTime meta box has none", box("meta", box("hdlr", filler)), 0, 24, true, "meta", 8, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FfxBox b;
        ASSERT_EQ(FfxBox::At(bytesReader(c.file), c.at, c.parentEnd, &b), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(std::string(b.type), c.type);
        EXPECT_EQ(b.at, c.at);
        EXPECT_EQ(b.body, c.body);
        EXPECT_EQ(b.end, c.end);
    }
}

// A walk visits each box once, the one that runs past its parent last, and
// says where it stopped.
TEST(Mp4Boxes, AWalkStopsAtTheFirstBoxItCannotRead)
{
    const QByteArray filler(8, 'x');
    // 16 + 24 + 24 = 64 bytes.
    const QByteArray whole = box("ftyp", filler) + wideBox("mdat", filler) + box("moov", box("mvhd", filler));
    struct Case
    {
        const char* what;
        QByteArray file;
        std::vector<std::string> types;
        uint64_t stop;
    };
    // The stop is the last box's stated end, even past the file: 64 for the file cut to 61 bytes.
    // Where no header can be read, it is the offset of the unread bytes, 16.
    const Case cases[] = {
        {"whole boxes", whole, {"ftyp", "mdat", "moov"}, uint64_t(whole.size())},
        {"a box cut by the file's end",
         whole.left(whole.size() - 3),
         {"ftyp", "mdat", "moov"},
         uint64_t(whole.size())},
        {"a size smaller than a header", box("ftyp", filler) + word(3) + "free" + filler, {"ftyp"}, 16},
        {"a size past the end",
         box("ftyp", filler) + word(0x7fffffff) + "mdat" + filler,
         {"ftyp", "mdat"},
         16 + 0x7fffffffULL},
        {"zeros to the end", box("ftyp", filler) + QByteArray(12, '\0'), {"ftyp", std::string(4, '\0')}, 28},
        {"a few bytes left", box("ftyp", filler) + "abc", {"ftyp"}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> types;
        // The length of 4 keeps a type made of zero bytes, which a C string would lose.
        const uint64_t stop = FfxBox::Each(bytesReader(c.file), 0, uint64_t(c.file.size()),
                                           [&](const FfxBox& b) { types.emplace_back(b.type, 4); });
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(stop, c.stop);
    }
    // A visit that says so ends the walk.
    int visits = 0;
    // The first visit returns true and the second false, so the third box is not reached.
    FfxBox::Each(bytesReader(whole), 0, uint64_t(whole.size()), [&](const FfxBox&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
}

// An index written last and cut: where it lost only its tags the file is
// whole enough to convert, however its boxes' sizes are written.
TEST(Mp4Boxes, AnIndexCutInItsTagsAloneIsNoCutIndex)
{
    const QString dir = TestEnv::newDir("mp4-boxes");
    const QByteArray filler(64, 'x');
    const QByteArray head = box("ftyp", QByteArray("isom") + word(0x200)) + box("mdat", filler);
    const QByteArray trak = box("trak", box("tkhd", filler) + box("mdia", box("mdhd", filler)));
    const QByteArray tags = box("udta", box("name", filler));
    // The tags come last and take 80 bytes. Cutting 20 stays inside them; cutting 80 + 20 reaches
    // into the track.
    const QByteArray inside = box("mvhd", filler) + trak + tags;
    struct Case
    {
        const char* what;
        QByteArray file;
        const char* text;
    };
    const QByteArray narrow = head + box("moov", inside), wide = head + wideBox("moov", inside),
                     wideInside =
                         head + box("moov", box("mvhd", filler) + wideBox("free", filler) + trak + tags);
    const Case cases[] = {
        {"whole", narrow, nullptr},
        {"cut in its tags", narrow.left(narrow.size() - 20), nullptr},
        {"a 64-bit index cut in its tags", wide.left(wide.size() - 20), nullptr},
        {"a 64-bit box before the tags, cut in them", wideInside.left(wideInside.size() - 20), nullptr},
        {"cut in its track", narrow.left(narrow.size() - tags.size() - 20), FFX_INDEX_CUT_TEXT},
        {"a 64-bit index cut in its track", wide.left(wide.size() - tags.size() - 20), FFX_INDEX_CUT_TEXT},
        {"cut before its index", head, FFX_INCOMPLETE_TEXT},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir + QString("/case-%1.mp4").arg(n++);
        ASSERT_TRUE(TestEnv::writeFile(name, c.file));
        const char* text = FfxIncomplete::TextOf(name.toUtf8().constData());
        // EXPECT_STREQ takes two null pointers as equal, so a null text means that nothing is
        // reported.
        EXPECT_STREQ(text, c.text);
    }
}
