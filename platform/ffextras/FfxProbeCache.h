#pragma once

#include <cstdint>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/avutil.h>
}

#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;

// What avformat_find_stream_info found in a file, as much as the engines and
// the conversion tool read of it.
struct FfxStreamFacts
{
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVCodecID codecId = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    int sarNum = 0, sarDen = 0;
    int disposition = 0;
    int rotation = 0; // ffx_upright_rotation
    // Where the stream begins and ends, in seconds from the file's start, as
    // the file states it; an end of 0 when it does not.
    double begin = 0, end = 0;
    // The frames the file counts for the stream and the rate they are timed
    // at, 0 where it does not say.
    long long frames = 0;
    double rate = 0;
};

struct FfxProbeFacts
{
    double duration = 0; // seconds, 0 when the file does not say
    // The file does not say: a length from the bitrate, or from sizes a
    // writer left as placeholders.
    bool durationGuessed = false;
    std::vector<FfxStreamFacts> streams;
    // Read from the file's own bytes by the cache (FfxHeaderLength): the
    // length a cut file's header states, for its stream of that type ('v',
    // 'a', 0 for the whole file), and a tail of zeros.
    double headerSeconds = 0;
    char headerStream = 0;
    double headerSoundSeconds = 0; // the sound's beside it
    // The file holds less than its header states, however little
    // (FfxHeaderLength::cut).
    bool headerCut = false;
    double headerHeldSeconds = 0; // where its media stops, 0 where unknown
    // Its length is only what its reader found: fragments that no index
    // counts (FfxFragments::StatesNoLength).
    bool lengthFound = false;
    bool endsInZeros = false;
    bool zerosWhateverTheMedia = false; // where the container's framing is, not in samples
    // The file lost the index its writer always ends it with (FfxClosingIndex).
    bool endLost = false;
    // Its reader drops samples of its sound, which the fragments time at or
    // before the one before (FfxFragments); an edit list starts the sound past
    // its first sample.
    bool soundDropped = false;
    bool soundEdited = false;
    // Its pictures' decode times run backwards (FfxDecodeOrder).
    bool decodeTimesDisordered = false;

    static FfxProbeFacts Of(const AVFormatContext* fmt);
};

// One probe per file and version of it, process-wide: whoever probes a local
// file first leaves the facts here, and a later probe of the same unchanged
// file is served from them. A file is the same while its device, inode, size,
// modification and change times are; a file that changes while it is probed
// is not remembered. Safe from any thread.
class FfxProbeCache
{
public:
    struct Stamp
    {
        bool valid = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, modified = 0, changed = 0; // times in ns

        static Stamp Of(const std::string& path);
        static Stamp OfHeld(int fd);
        bool operator==(const Stamp& o) const;
        // The same file, whatever its content now.
        bool sameFile(const Stamp& o) const;
    };

    // The facts of a local file ("file:" + path to libavformat), or null and
    // *error (an AVERROR, or FFX_ERROR_NOT_REGULAR) when it cannot be read.
    static std::shared_ptr<const FfxProbeFacts> Probe(const std::string& path, int* error);

    // The facts of a regular file the caller holds open, read through
    // /dev/fd: the file probed is the one held, whatever its name leads to
    // by now. A probe of a held file describes no name.
    static std::shared_ptr<const FfxProbeFacts> ProbeHeld(int fd, int* error);

    // The version of the file that the last probe by the name path read
    // (Probe, or a prober's Remember): what the program told its user that
    // file is. Invalid when no probe by that name read a file that held
    // still.
    static Stamp Described(const std::string& path);

    // For a prober that opens the file itself for more than the facts: the
    // file's stamp taken before it opened, and its context once
    // avformat_find_stream_info has run with no options. Returns the facts,
    // null for no regular file.
    static std::shared_ptr<const FfxProbeFacts> Remember(const std::string& path, const Stamp& before,
                                                         const AVFormatContext* fmt);

    // For a reader that opens the file for itself (the preview): the facts
    // of the version of the file it opened by the name path, whose stamp
    // was taken before it opened, as a probe found them, else read through
    // its context (left where it was) and kept. Describes the file to no
    // one. Null for no regular file.
    static std::shared_ptr<const FfxProbeFacts> Opened(const std::string& path, const Stamp& before,
                                                       const AVFormatContext* fmt);

    // Tests start from an empty cache.
    static void Forget();
};
