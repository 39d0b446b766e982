/*
 * Holds the fixed table that says how each QuickTime video type is encoded, and looks types up in
 * it. MkVideoEncoder::open takes the encoder name, picture format, profile and type from a row,
 * while size and rate come from its caller; the row's own size and rate serve
 * MkVideoEncoder::test. Several rows differ in their type alone, such as dvh2 and dvh5, because
 * the type also becomes the codec tag. A row may have no encoder, as icod does: it is found, but
 * opening it gives MK_ERR_NO_CODEC.
 */
#include "MkVideoCodec.h"

namespace {

// These are frames per second, kept as exact fractions. k24, k30 and k60 are the NTSC rates, about
// 23.976, 29.97 and 59.94, not whole numbers; only k25 and k50 are exact. Users that need a frame
// duration invert them: k30 gives 1001/30000 of a second.
const AVRational k24 = {24000, 1001};
const AVRational k25 = {25, 1};
const AVRational k30 = {30000, 1001};
const AVRational k50 = {50, 1};
const AVRational k60 = {60000, 1001};

// Fills the fields of MkVideoCodec by position, so its arguments must follow their order there. t
// is a string literal of four characters, picked apart by index; a shorter type is padded with a
// space, and "dvc " becomes 0x64766320. The profile is -1 where the encoder has no profile option
// to set; the ProRes rows use 0 to 4.
#define ROW(t, enc, fmt, profile, w, h, rate)                                                                \
    {                                                                                                        \
        MK_FOURCC(t[0], t[1], t[2], t[3]), enc, fmt, profile, w, h, rate                                     \
    }

// The DV tag the mov muxer gives follows the picture format and size, so each
// DV type names the one that yields it. IMX keeps its blanking lines (512 and
// 608), as IMX files do.
const MkVideoCodec kCodecs[] = {
    ROW("icod", nullptr, AV_PIX_FMT_NONE, -1, 1920, 1080, k25),
    ROW("dvcp", "dvvideo", AV_PIX_FMT_YUV420P, -1, 720, 576, k25),
    ROW("dvc ", "dvvideo", AV_PIX_FMT_YUV411P, -1, 720, 480, k30),
    ROW("dvpp", "dvvideo", AV_PIX_FMT_YUV411P, -1, 720, 576, k25),
    ROW("dv5p", "dvvideo", AV_PIX_FMT_YUV422P, -1, 720, 576, k25),
    ROW("dv5n", "dvvideo", AV_PIX_FMT_YUV422P, -1, 720, 480, k30),
    ROW("dvhq", "dvvideo", AV_PIX_FMT_YUV422P, -1, 960, 720, k50),
    ROW("dvhp", "dvvideo", AV_PIX_FMT_YUV422P, -1, 960, 720, k60),
    ROW("dvh2", "dvvideo", AV_PIX_FMT_YUV422P, -1, 1440, 1080, k25),
    ROW("dvh3", "dvvideo", AV_PIX_FMT_YUV422P, -1, 1280, 1080, k30),
    ROW("dvh5", "dvvideo", AV_PIX_FMT_YUV422P, -1, 1440, 1080, k25),
    ROW("dvh6", "dvvideo", AV_PIX_FMT_YUV422P, -1, 1280, 1080, k30),
    ROW("apco", "prores_ks", AV_PIX_FMT_YUV422P10, 0, 1920, 1080, k25),
    ROW("apcs", "prores_ks", AV_PIX_FMT_YUV422P10, 1, 1920, 1080, k25),
    ROW("apcn", "prores_ks", AV_PIX_FMT_YUV422P10, 2, 1920, 1080, k25),
    ROW("apch", "prores_ks", AV_PIX_FMT_YUV422P10, 3, 1920, 1080, k25),
    ROW("ap4h", "prores_ks", AV_PIX_FMT_YUV444P10, 4, 1920, 1080, k25),
    ROW("hdv1", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k30),
    ROW("hdv2", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k30),
    ROW("hdv3", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k25),
    ROW("hdv4", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k24),
    ROW("hdv5", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k25),
    ROW("hdv6", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k24),
    ROW("hdv7", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k25),
    ROW("hdv8", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k30),
    ROW("hdv9", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k60),
    ROW("hdva", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k50),
    ROW("xdv1", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k30),
    ROW("xdv2", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k30),
    ROW("xdv3", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k25),
    ROW("xdv4", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k24),
    ROW("xdv5", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k25),
    ROW("xdv6", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k24),
    ROW("xdv7", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k25),
    ROW("xdv8", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1440, 1080, k30),
    ROW("xdv9", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k60),
    ROW("xdva", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1280, 720, k50),
    ROW("xdvb", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1920, 1080, k30),
    ROW("xdvc", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1920, 1080, k25),
    ROW("xdvd", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1920, 1080, k24),
    ROW("xdve", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1920, 1080, k25),
    ROW("xdvf", "mpeg2video", AV_PIX_FMT_YUV420P, -1, 1920, 1080, k30),
    ROW("xd51", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1280, 720, k30),
    ROW("xd54", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1280, 720, k24),
    ROW("xd55", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1280, 720, k25),
    ROW("xd59", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1280, 720, k60),
    ROW("xd5a", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1280, 720, k50),
    ROW("xd5b", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1920, 1080, k30),
    ROW("xd5c", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1920, 1080, k25),
    ROW("xd5d", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1920, 1080, k24),
    ROW("xd5e", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1920, 1080, k25),
    ROW("xd5f", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 1920, 1080, k30),
    ROW("mx3n", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 720, 512, k30),
    ROW("mx4n", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 720, 512, k30),
    ROW("mx5n", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 720, 512, k30),
    ROW("mx3p", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 720, 608, k25),
    ROW("mx4p", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 720, 608, k25),
    ROW("mx5p", "mpeg2video", AV_PIX_FMT_YUV422P, -1, 720, 608, k25),
    ROW("mp4v", "mpeg4", AV_PIX_FMT_YUV420P, -1, 640, 480, k24),
};

#undef ROW

} // namespace

// Scans the table from the top and compares the whole code, so case and the padding space count.
// The pointer leads into static data: it stays valid for the life of the program and the caller
// must not free it.
const MkVideoCodec* MkVideoCodec::find(uint32_t type)
{
    for (const MkVideoCodec& c : kCodecs) {
        if (c.type == type)
            return &c;
    }
    // Null means the type has no row at all, unlike a row whose encoder is null. Callers must test
    // for it before using the result as the reference that MkVideoEncoder takes.
    return nullptr;
}
