/*
 * Maps profile codec names to four-character codec types and tests whether the encoder for a name
 * works on this machine. VideoCodecExist ties the parts together: typeOf looks the name up in the
 * table, and ImgConv_Test_Codec finds the codec for that type and lets MkVideoEncoder try it. A
 * type of 0 stands for an unknown name throughout. The two test functions have C linkage, so they
 * can be called by their plain names.
 */
#include "CodecTable.h"

#include "MkFourcc.h"
#include "MkVideoCodec.h"
#include "MkVideoEncoder.h"
#include "movenc.h"

#include <cstring>

namespace {

// Profiles name these entries: the table stays as it is, order included.
const CodecTable::Row codec_map[] = {
    {"qtv_aic", MK_FOURCC('i', 'c', 'o', 'd')},
    {"qtv_dv_pal", MK_FOURCC('d', 'v', 'c', 'p')},
    {"qtv_dv_ntsc", MK_FOURCC('d', 'v', 'c', ' ')},
    {"qtv_dvcpro_pal", MK_FOURCC('d', 'v', 'p', 'p')},
    {"qtv_dvcpro_ntsc", MK_FOURCC('d', 'v', 'c', ' ')},
    {"qtv_dvcp50_pal", MK_FOURCC('d', 'v', '5', 'p')},
    {"qtv_dvcp50_ntsc", MK_FOURCC('d', 'v', '5', 'n')},
    {"qtv_dvcphd_720p50", MK_FOURCC('d', 'v', 'h', 'q')},
    {"qtv_dvcphd_720p60", MK_FOURCC('d', 'v', 'h', 'p')},
    {"qtv_dvcphd_1080p25", MK_FOURCC('d', 'v', 'h', '2')},
    {"qtv_dvcphd_1080p30", MK_FOURCC('d', 'v', 'h', '3')},
    {"qtv_dvcphd_1080i50", MK_FOURCC('d', 'v', 'h', '5')},
    {"qtv_dvcphd_1080i60", MK_FOURCC('d', 'v', 'h', '6')},
    {"qtv_prores_422", MK_FOURCC('a', 'p', 'c', 'n')},
    {"qtv_prores_422hq", MK_FOURCC('a', 'p', 'c', 'h')},
    {"qtv_prores_422lt", MK_FOURCC('a', 'p', 'c', 's')},
    {"qtv_prores_422proxy", MK_FOURCC('a', 'p', 'c', 'o')},
    {"qtv_prores_4444", MK_FOURCC('a', 'p', '4', 'h')},
    {"qtv_hdv_1080i50", MK_FOURCC('h', 'd', 'v', '3')},
    {"qtv_hdv_1080i60", MK_FOURCC('h', 'd', 'v', '2')},
    {"qtv_hdv_1080p24", MK_FOURCC('h', 'd', 'v', '6')},
    {"qtv_hdv_1080p25", MK_FOURCC('h', 'd', 'v', '7')},
    {"qtv_hdv_1080p30", MK_FOURCC('h', 'd', 'v', '8')},
    {"qtv_hdv_720p24", MK_FOURCC('h', 'd', 'v', '4')},
    {"qtv_hdv_720p25", MK_FOURCC('h', 'd', 'v', '5')},
    {"qtv_hdv_720p30", MK_FOURCC('h', 'd', 'v', '1')},
    {"qtv_hdv_720p50", MK_FOURCC('h', 'd', 'v', 'a')},
    {"qtv_hdv_720p60", MK_FOURCC('h', 'd', 'v', '9')},
    {"qtv_xdcam_ex_1080i50", MK_FOURCC('x', 'd', 'v', 'c')},
    {"qtv_xdcam_ex_1080i60", MK_FOURCC('x', 'd', 'v', 'b')},
    {"qtv_xdcam_ex_1080p24", MK_FOURCC('x', 'd', 'v', 'd')},
    {"qtv_xdcam_ex_1080p25", MK_FOURCC('x', 'd', 'v', 'e')},
    {"qtv_xdcam_ex_1080p30", MK_FOURCC('x', 'd', 'v', 'f')},
    {"qtv_xdcam_ex_720p24", MK_FOURCC('x', 'd', 'v', '4')},
    {"qtv_xdcam_ex_720p25", MK_FOURCC('x', 'd', 'v', '5')},
    {"qtv_xdcam_ex_720p30", MK_FOURCC('x', 'd', 'v', '1')},
    {"qtv_xdcam_ex_720p50", MK_FOURCC('x', 'd', 'v', 'a')},
    {"qtv_xdcam_ex_720p60", MK_FOURCC('x', 'd', 'v', '9')},
    {"qtv_xdcam_hd_1080i50", MK_FOURCC('x', 'd', 'v', '3')},
    {"qtv_xdcam_hd_1080i60", MK_FOURCC('x', 'd', 'v', '2')},
    {"qtv_xdcam_hd_1080p24", MK_FOURCC('x', 'd', 'v', '6')},
    {"qtv_xdcam_hd_1080p25", MK_FOURCC('x', 'd', 'v', '7')},
    {"qtv_xdcam_hd_1080p30", MK_FOURCC('x', 'd', 'v', '8')},
    {"qtv_xdcam_hd422_1080i50", MK_FOURCC('x', 'd', '5', 'c')},
    {"qtv_xdcam_hd422_1080i60", MK_FOURCC('x', 'd', '5', 'b')},
    {"qtv_xdcam_hd422_1080p24", MK_FOURCC('x', 'd', '5', 'd')},
    {"qtv_xdcam_hd422_1080p25", MK_FOURCC('x', 'd', '5', 'e')},
    {"qtv_xdcam_hd422_1080p30", MK_FOURCC('x', 'd', '5', 'f')},
    {"qtv_xdcam_hd422_720p24", MK_FOURCC('x', 'd', '5', '4')},
    {"qtv_xdcam_hd422_720p25", MK_FOURCC('x', 'd', '5', '5')},
    {"qtv_xdcam_hd422_720p30", MK_FOURCC('x', 'd', '5', '1')},
    {"qtv_xdcam_hd422_720p50", MK_FOURCC('x', 'd', '5', 'a')},
    {"qtv_xdcam_hd422_720p60", MK_FOURCC('x', 'd', '5', '9')},
    {"qtv_imx_525_3", MK_FOURCC('m', 'x', '3', 'n')},
    {"qtv_imx_525_4", MK_FOURCC('m', 'x', '4', 'n')},
    {"qtv_imx_525_5", MK_FOURCC('m', 'x', '5', 'n')},
    {"qtv_imx_625_3", MK_FOURCC('m', 'x', '3', 'p')},
    {"qtv_imx_625_4", MK_FOURCC('m', 'x', '4', 'p')},
    {"qtv_imx_625_5", MK_FOURCC('m', 'x', '5', 'p')},
    {nullptr, 0},
};

} // namespace

// The array is handed out without a count. Callers must stop at the row whose name is null, and a
// new row has to go before that one.
const CodecTable::Row* CodecTable::rows()
{
    return codec_map;
}

// Compares exactly, including case, and returns 0 for a null, overlong or unknown name. The way
// back from type to name is not unique: qtv_dv_ntsc and qtv_dvcpro_ntsc share one type.
uint32_t CodecTable::typeOf(const char* name)
{
    // Reading at most kMaxName + 1 characters is enough to see that a name is too long, even if it
    // has no terminator within that range.
    if (!name || strnlen(name, kMaxName + 1) > kMaxName)
        return 0;
    for (const Row* row = codec_map; row->name; ++row) {
        if (!strcmp(row->name, name))
            return row->type;
    }
    return 0;
}

// Returns the encoder test's result, or MK_ERR_NO_CODEC when no codec is found for the type.
extern "C" int ImgConv_Test_Codec(uint32_t codecType)
{
    const MkVideoCodec* codec = MkVideoCodec::find(codecType);
    return codec ? MkVideoEncoder::test(*codec) : MK_ERR_NO_CODEC;
}

// Returns 1 or 0, never an error code. The name is resolved first, so an unknown one gives 0
// without any encoder being tried.
extern "C" int VideoCodecExist(const char* name)
{
    const uint32_t type = CodecTable::typeOf(name);
    // Only the low 16 bits of the result decide: 0 and 0x10000 both count as success, 0x10001 does
    // not.
    return type != 0 && (ImgConv_Test_Codec(type) & 0xffff) == 0 ? 1 : 0;
}
