/*
 * Command-line entry of the library: it reports whether a codec name can be written, or writes a
 * short video-only movie through the function table. Both ways return 0, so the outcome is in the
 * printed text only.
 */
#include "movenc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

void writeTestMovie(const char* path)
{
    MovEncoderFuncs* table = CreateMovEncoder();
    if (!table)
        return;
    MovEncoderInstance* encoder = table->start(path);
    if (!encoder) {
        puts("start fail");
        table->release(table);
        return;
    }
    // 100 frames at this rate last about 4.2 seconds.
    const MovEncoderVideoParams video = {640, 480, 23.976, 0x6d703476 /* "mp4v" */, 983040};
    if (table->createVideo(encoder, &video) != 0) {
        puts("start video fail");
    } else {
        std::vector<unsigned char> frame(640 * 480 * 2);
        // Default-seeded, so each run makes the same series of frames, each filled with one
        // repeated byte.
        std::minstd_rand random;
        for (int i = 0; i < 100; ++i) {
            memset(frame.data(), int(random() & 0xff), frame.size());
            if (table->encodeVideo(encoder, frame.data(), uint32_t(frame.size())) != 0)
                puts("encode video fail");
        }
    }
    // Needed even when no video stream was made, because flush is what frees the instance.
    if (table->flush(encoder) != 0)
        puts("flush audio fail");
    table->release(table);
}

} // namespace

// The library's diagnostic entry: a codec name is answered; "-o <path>"
// writes a test movie there. It never writes anywhere unasked.
extern "C" MOVENC_API int main(int argc, char** argv)
{
    if (argc >= 3 && argv[1] && !strcmp(argv[1], "-o") && argv[2]) {
        writeTestMovie(argv[2]);
    } else if (argc >= 2 && argv[1] && strcmp(argv[1], "-o") != 0) {
        // A lone "-o" is kept out of this branch and gets the usage text.
        printf(VideoCodecExist(argv[1]) == 1 ? "%s exist.\n" : "%s not exist.\n", argv[1]);
    } else {
        fputs("usage: <codec name> | -o <movie path>\n", stderr);
    }
    fflush(stdout);
    return 0;
}
