#include "MkFourcc.h"
#include "MkSoundFormat.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

template <typename T> T readNative(const uint8_t* p)
{
    T v;
    memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

TEST(SoundFormat, ReadsEachUncompressedTypeIntoThisMachinesSamples)
{
    // One sample of each type, and the bits of the native sample it becomes.
    const struct
    {
        uint32_t type;
        int bits;
        std::vector<uint8_t> in;
        uint64_t native;
    } cases[] = {
        {MK_FOURCC('t', 'w', 'o', 's'), 16, {0x12, 0x34}, 0x1234},
        {MK_FOURCC('s', 'o', 'w', 't'), 16, {0x34, 0x12}, 0x1234},
        {MK_FOURCC('i', 'n', '2', '4'), 24, {0x12, 0x34, 0x56}, 0x12345600},
        {MK_FOURCC('i', 'n', '3', '2'), 32, {0x12, 0x34, 0x56, 0x78}, 0x12345678},
        {MK_FOURCC('f', 'l', '3', '2'), 32, {0x3f, 0x80, 0, 0}, 0x3f800000},                     // 1.0f
        {MK_FOURCC('f', 'l', '6', '4'), 64, {0x3f, 0xf0, 0, 0, 0, 0, 0, 0}, 0x3ff0000000000000}, // 1.0
        // Signed 8-bit "twos" is read as FFmpeg's unsigned 8-bit.
        {MK_FOURCC('t', 'w', 'o', 's'), 8, {0x80}, 0x00},
        {MK_FOURCC('r', 'a', 'w', ' '), 8, {0x80}, 0x80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type << std::dec << " " << c.bits);
        MkPcmLayout l;
        ASSERT_TRUE(MkPcmLayout::forType(c.type, c.bits, &l));
        uint8_t out[8] = {};
        l.toNative(c.in.data(), 1, out);
        uint64_t native = 0;
        if (l.nativeBytes == 1)
            native = out[0];
        else if (l.nativeBytes == 2)
            native = readNative<uint16_t>(out);
        else if (l.nativeBytes == 4)
            native = readNative<uint32_t>(out);
        else
            native = readNative<uint64_t>(out);
        EXPECT_EQ(native, c.native);
    }
}

TEST(SoundFormat, KnowsWhichTypesAndSizesItReadsAndWrites)
{
    const struct
    {
        uint32_t type;
        int bits;
        bool read;
        const char* encoder;
    } cases[] = {
        {MK_FOURCC('t', 'w', 'o', 's'), 16, true, "pcm_s16be"},
        {MK_FOURCC('s', 'o', 'w', 't'), 16, true, "pcm_s16le"},
        {MK_FOURCC('t', 'w', 'o', 's'), 8, true, "pcm_s8"},
        {MK_FOURCC('r', 'a', 'w', ' '), 8, true, "pcm_u8"},
        {MK_FOURCC('i', 'n', '2', '4'), 24, true, "pcm_s24be"},
        {MK_FOURCC('i', 'n', '3', '2'), 32, true, "pcm_s32be"},
        {MK_FOURCC('f', 'l', '3', '2'), 32, true, "pcm_f32be"},
        {MK_FOURCC('f', 'l', '6', '4'), 64, true, "pcm_f64be"},
        {MK_FOURCC('a', 'a', 'c', ' '), 16, false, "aac"},
        {MK_FOURCC('t', 'w', 'o', 's'), 24, false, nullptr},
        {MK_FOURCC('s', 'o', 'w', 't'), 8, false, nullptr},
        {MK_FOURCC('i', 'm', 'a', '4'), 16, false, nullptr},
        {0, 16, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type << std::dec << " " << c.bits);
        MkPcmLayout l;
        EXPECT_EQ(MkPcmLayout::forType(c.type, c.bits, &l), c.read);
        const char* encoder = mkSoundEncoderName(c.type, c.bits);
        if (c.encoder)
            EXPECT_STREQ(encoder, c.encoder);
        else
            EXPECT_EQ(encoder, nullptr);
    }
}
