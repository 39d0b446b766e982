/*
 * Compares the name table of CodecTable with what libmovenc says it can write. A name leads to a
 * four-character type, and the type leads to the encoder that is tried out. Two failures are kept
 * apart: a codec without a usable encoder gives MK_ERR_NO_CODEC, and an encoder that refuses its
 * settings gives MK_ERR_CODEC.
 */
#include "CodecTable.h"
#include "MkVideoCodec.h"
#include "MkVideoEncoder.h"
#include "MovencLibrary.h"
#include "MovieFixtures.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using MovieFixtures::fourcc;

// Walks the table to its null name; the set would come out smaller than the count if a name
// appeared twice. Row numbers in the samples start at 1, hence the - 1 below.
TEST(CodecTable, KeepsTheRowsThatProfilesName)
{
    const CodecTable::Row* rows = CodecTable::rows();
    int count = 0;
    std::set<std::string> names;
    for (const CodecTable::Row* r = rows; r->name; ++r, ++count) {
        EXPECT_EQ(std::string(r->name).compare(0, 4, "qtv_"), 0) << r->name;
        EXPECT_NE(r->type, 0u) << r->name;
        names.insert(r->name);
    }
    EXPECT_EQ(count, 59);
    EXPECT_EQ(names.size(), 59u);
    // The rows fill indexes 0 to 58, so index 59 is the end mark, whose type must be 0 too.
    EXPECT_EQ(rows[59].type, 0u);

    const struct
    {
        int row;
        const char* name;
        const char* type;
    } samples[] = {{1, "qtv_aic", "icod"},         {2, "qtv_dv_pal", "dvcp"},
                   {3, "qtv_dv_ntsc", "dvc "},     {5, "qtv_dvcpro_ntsc", "dvc "},
                   {14, "qtv_prores_422", "apcn"}, {18, "qtv_prores_4444", "ap4h"},
                   {26, "qtv_hdv_720p30", "hdv1"}, {44, "qtv_xdcam_hd422_1080i50", "xd5c"},
                   {59, "qtv_imx_625_5", "mx5p"}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.name);
        EXPECT_STREQ(rows[s.row - 1].name, s.name);
        EXPECT_EQ(rows[s.row - 1].type, fourcc(s.type));
        EXPECT_EQ(CodecTable::typeOf(s.name), fourcc(s.type));
    }
}

TEST(CodecTable, KnowsNoNullEmptyOverlongOrMisspeltName)
{
    const std::string overlong = "qtv_prores_422" + std::string(200, 'x');
    // Without the cast the braced list would mix nullptr with character pointers, and its element
    // type could not be deduced.
    for (const char* name : {static_cast<const char*>(nullptr), "", "QTV_PRORES_422", "qtv_prores_422 ",
                             "qtv_prores", "SVQ3", overlong.c_str()}) {
        SCOPED_TRACE(name ? name : "(null)");
        EXPECT_EQ(CodecTable::typeOf(name), 0u);
        EXPECT_EQ(MOVENC(VideoCodecExist)(name), 0);
    }
}

TEST(CodecTable, EveryCodecButAppleIntermediateCanBeWritten)
{
    for (const CodecTable::Row* r = CodecTable::rows(); r->name; ++r) {
        SCOPED_TRACE(r->name);
        const bool aic = std::string(r->name) == "qtv_aic";
        EXPECT_EQ(MOVENC(VideoCodecExist)(r->name), aic ? 0 : 1);
    }
    // Both names stand for the type "dvc ", so the answers must agree.
    EXPECT_EQ(MOVENC(VideoCodecExist)("qtv_dv_ntsc"), MOVENC(VideoCodecExist)("qtv_dvcpro_ntsc"));
}

TEST(CodecTest, AnswersWithOurCodes)
{
    EXPECT_EQ(MOVENC(ImgConv_Test_Codec)(fourcc("apcn")), 0);
    EXPECT_EQ(MOVENC(ImgConv_Test_Codec)(fourcc("mp4v")), 0);
    EXPECT_EQ(MOVENC(ImgConv_Test_Codec)(fourcc("icod")), MK_ERR_NO_CODEC);
    EXPECT_EQ(MOVENC(ImgConv_Test_Codec)(fourcc("SVQ3")), MK_ERR_NO_CODEC);
    // 0 is what typeOf gives for an unknown name, so it has to count as a missing codec.
    EXPECT_EQ(MOVENC(ImgConv_Test_Codec)(0), MK_ERR_NO_CODEC);
}

TEST(CodecTest, AnEncoderThisFfmpegLacksOrRefusesCountsAsMissing)
{
    // A copy is changed, not the shared entry, so the unchanged dvcp entry can still pass at the
    // end.
    MkVideoCodec missing = *MkVideoCodec::find(fourcc("dvcp"));
    missing.encoder = "no_such_encoder";
    EXPECT_EQ(MkVideoEncoder::test(missing), MK_ERR_NO_CODEC);
    missing.encoder = nullptr;
    EXPECT_EQ(MkVideoEncoder::test(missing), MK_ERR_NO_CODEC);

    // DV has fixed picture sizes.
    MkVideoCodec refused = *MkVideoCodec::find(fourcc("dvcp"));
    refused.width = 320;
    refused.height = 240;
    EXPECT_EQ(MkVideoEncoder::test(refused), MK_ERR_CODEC);
    EXPECT_EQ(MkVideoEncoder::test(*MkVideoCodec::find(fourcc("dvcp"))), 0);
}
