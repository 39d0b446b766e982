#include "TcProbe.h"

#include "FfxProbeCache.h"
#include "FrameTime.h"
#include "TcFailure.h"
#include "bdclips.h"
#include "ffextras.h"
#include "ffxinput.h"
#include "udvd.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/crc.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool startsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, strlen(prefix), prefix) == 0;
}

std::string errorText(int rc, const std::string& url)
{
    char text[AV_ERROR_MAX_STRING_SIZE + 32] = {};
    ffx_error_text(rc, url.c_str(), text, sizeof text);
    return text;
}

// "<disc>/<number>" of a Blu-ray address.
bool discAndNumber(const std::string& rest, std::string* disc, int* number)
{
    const size_t slash = rest.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 >= rest.size() || rest.size() - slash > 6 ||
        rest.find_first_not_of("0123456789", slash + 1) != std::string::npos)
        return false;
    *disc = rest.substr(0, slash);
    *number = atoi(rest.c_str() + slash + 1);
    return true;
}

std::string streamFile(const std::string& disc, const std::string& stem)
{
    const std::string lower = disc + "/BDMV/STREAM/" + stem + ".m2ts";
    const std::string upper = disc + "/BDMV/STREAM/" + stem + ".M2TS";
    return access(lower.c_str(), F_OK) != 0 && access(upper.c_str(), F_OK) == 0 ? upper : lower;
}

// Samples or pictures stored as they are, where zeros are silence or black.
bool uncompressed(const std::string& codec)
{
    static const char* const kRaw[] = {"rawvideo", "v210", "v410", "r210", "r10k",      "ayuv",
                                       "v308",     "v408", "y41p", "yuv4", "bitpacked", "012v"};
    return codec.compare(0, 4, "pcm_") == 0 ||
           std::find(std::begin(kRaw), std::end(kRaw), codec) != std::end(kRaw);
}

// A cut source whose reader estimates the length from the data that is
// there is held to the length its own header states.
void holdToHeader(double seconds, char stream, TcFileInfo* info)
{
    if (seconds <= 0)
        return;
    const bool guessed = info->durationGuessed;
    double found = guessed ? 0 : info->duration;
    info->duration = guessed ? seconds : std::max(info->duration, seconds);
    info->durationGuessed = false;
    for (TcStreamInfo& s : info->streams) {
        if (s.type != stream || s.attachedPicture)
            continue;
        if (s.end > 0) {
            found = s.end - s.begin;
            s.end = std::max(s.end, s.begin + seconds);
        }
        break;
    }
    info->shortOfHeader = info->shortOfHeader || (found > 0 && TcFailure::CameShort(found, seconds));
}

TcFileInfo infoOf(const FfxProbeFacts& facts)
{
    TcFileInfo info;
    info.duration = facts.duration;
    info.durationGuessed = facts.durationGuessed;
    for (const FfxStreamFacts& f : facts.streams) {
        TcStreamInfo s;
        s.codec = avcodec_get_name(f.codecId);
        s.begin = f.begin;
        s.end = f.end;
        switch (f.type) {
        case AVMEDIA_TYPE_VIDEO:
            s.type = 'v';
            s.width = f.width;
            s.height = f.height;
            s.sarNum = f.sarNum;
            s.sarDen = f.sarDen;
            s.attachedPicture = f.disposition & AV_DISPOSITION_ATTACHED_PIC;
            // The program turns the picture upright: the size as shown.
            if (f.rotation % 180 == 90) {
                std::swap(s.width, s.height);
                std::swap(s.sarNum, s.sarDen);
            }
            break;
        case AVMEDIA_TYPE_AUDIO:
            s.type = 'a';
            break;
        case AVMEDIA_TYPE_SUBTITLE: {
            s.type = 's';
            const AVCodecDescriptor* d = avcodec_descriptor_get(f.codecId);
            s.bitmapSubtitle = d && (d->props & AV_CODEC_PROP_BITMAP_SUB);
            break;
        }
        default:
            break;
        }
        info.streams.push_back(s);
    }
    holdToHeader(facts.headerSeconds, facts.headerStream, &info);
    holdToHeader(facts.headerSoundSeconds, 'a', &info);
    // Its sizes say it lacks data, however little.
    info.shortOfHeader = info.shortOfHeader || facts.headerCut;
    info.headerCut = facts.headerCut;
    info.heldEnd = facts.headerHeldSeconds;
    info.lengthFound = facts.lengthFound;
    for (size_t i = 0; i < info.streams.size(); ++i) {
        TcStreamInfo& s = info.streams[i];
        const FfxStreamFacts& f = facts.streams[i];
        if (s.type != 'v' || f.frames <= 0 || f.rate <= 0 || s.end <= s.begin)
            continue;
        const double frame = 1 / f.rate;
        if (std::abs(f.frames * frame - (s.end - s.begin)) <= frame)
            s.frameTime = frame;
    }
    info.endLost = facts.endLost;
    info.soundKept = facts.soundDropped && !facts.soundEdited;
    info.soundReadShort = facts.soundDropped && facts.soundEdited;
    info.decodeTimesIgnored = facts.decodeTimesDisordered;
    info.endsInZeros =
        facts.endsInZeros && (facts.zerosWhateverTheMedia ||
                              std::none_of(info.streams.begin(), info.streams.end(),
                                           [](const TcStreamInfo& s) { return uncompressed(s.codec); }));
    return info;
}

bool probeUrl(const std::string& url, const std::string& shown, int playlist, TcFileInfo* info,
              std::string* error, const char* format = nullptr, AVDictionary** extra = nullptr)
{
    AVFormatContext* fmt = nullptr;
    AVDictionary* options = nullptr;
    if (extra)
        av_dict_copy(&options, *extra, 0);
    if (playlist >= 0)
        av_dict_set_int(&options, "playlist", playlist, 0);
    int rc = format ? avformat_open_input(&fmt, url.c_str(), av_find_input_format(format), &options)
                    : ffx_open_input(&fmt, url.c_str(), &options);
    av_dict_free(&options);
    if (rc >= 0)
        rc = avformat_find_stream_info(fmt, nullptr);
    if (rc < 0) {
        *error = "cannot open \"" + shown + "\": " + errorText(rc, url);
        ffx_close_input(&fmt);
        return false;
    }
    *info = infoOf(FfxProbeFacts::Of(fmt));
    ffx_close_input(&fmt);
    return true;
}

bool openDvd(const std::string& address, TcInputSource* source, TcFileInfo* info, std::string* error)
{
    std::string device(address.size() + 1, '\0');
    int title = 0;
    int chapter = 0;
    if (udvd_parse_address(address.c_str(), &device[0], device.size(), &title, &chapter) < 0) {
        *error = "cannot open \"" + address + "\": not a DVD title address";
        return false;
    }
    udvd_stream* dvd = nullptr;
    const int rc = udvd_open(address.c_str(), &dvd);
    if (rc < 0) {
        *error = "cannot open \"" + address + "\": " + errorText(rc, address);
        return false;
    }
    const double length = udvd_seconds(dvd);
    udvd_close(dvd);
    if (!probeUrl(address, address, -1, info, error))
        return false;
    info->duration = length;
    info->durationGuessed = false;
    *source = TcInputSource();
    source->options = {"-f", "mpeg"};
    source->url = "pipe:0";
    source->feedAddress = address;
    source->disc = device.c_str();
    return true;
}

bool openPlaylist(const std::string& address, const std::string& disc, int number, TcInputSource* source,
                  TcFileInfo* info, std::string* error)
{
    const double length = ffx_bluray_seconds(disc.c_str(), number);
    if (length < 0) {
        // A disc folder that is gone has no playlist either; that it is gone
        // says more.
        const int gone = access(disc.c_str(), R_OK | X_OK) != 0 ? errno : 0;
        *error = "cannot open \"" + address +
                 "\": " + (gone ? errorText(AVERROR(gone), address) : "no such playlist on a Blu-ray disc");
        return false;
    }
    *source = TcInputSource();
    std::string ignored;
    if (probeUrl("bluray:" + disc, address, number, info, &ignored)) {
        source->options = {"-playlist", std::to_string(number)};
        source->url = "bluray:" + disc;
    } else {
        char* url = nullptr;
        double ignoredSeconds = 0;
        const int rc = ffx_bluray_clips(disc.c_str(), number, &url, &ignoredSeconds);
        if (rc < 0) {
            *error = "cannot open \"" + address + "\": " + errorText(rc, address);
            return false;
        }
        source->url = url;
        av_free(url);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "safe", "0", 0);
        const bool ok = probeUrl(source->url, address, -1, info, error, "concat", &options);
        av_dict_free(&options);
        if (!ok)
            return false;
        source->options = {"-f", "concat", "-safe", "0"};
    }
    info->duration = length;
    info->durationGuessed = false;
    source->disc = disc;
    return true;
}

// A regular file opened as any reader opens it, following the user's links;
// from then on it is read through the descriptor. Null and *rc (an AVERROR)
// when it cannot be.
std::shared_ptr<const TcHeldFile> holdRegular(const std::string& path, int* rc)
{
    // Not blocking on a named pipe, which is refused below.
    auto file = std::make_shared<TcHeldFile>();
    file->fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st;
    if (file->fd < 0 || fstat(file->fd, &st) != 0)
        *rc = AVERROR(errno);
    else if (S_ISDIR(st.st_mode))
        *rc = AVERROR(EISDIR);
    else if (!S_ISREG(st.st_mode))
        *rc = FFX_ERROR_NOT_REGULAR;
    else
        return file;
    return nullptr;
}

// A reason names the file by what the caller asked for: a disc's stream
// file by its address.
bool probeFile(const std::string& path, const std::string& shown, std::shared_ptr<const TcHeldFile>* held,
               TcFileInfo* info, std::string* error)
{
    const auto refuse = [&](int rc) {
        *error = "cannot open \"" + shown + "\": " + errorText(rc, "file:" + path);
        return false;
    };
    int rc = 0;
    const auto file = holdRegular(path, &rc);
    if (!file)
        return refuse(rc);
    const FfxProbeCache::Stamp described = FfxProbeCache::Described(path);
    if (described.valid && !described.sameFile(FfxProbeCache::Stamp::OfHeld(file->fd))) {
        *error =
            "the source \"" + shown + "\" is not the file that was read: its name leads to another file now";
        return false;
    }
    const auto facts = FfxProbeCache::ProbeHeld(file->fd, &rc);
    if (!facts)
        return refuse(rc);
    *info = infoOf(*facts);
    *held = file;
    return true;
}

// How far before a trim's start the seek is tried, doubled each time up to
// the most: a longer group of pictures is not looked for.
const double kSeekBackStep = 0.5;
const double kSeekBackMost = 64.0;

// The program's input as it opens it: its format and options, the file by
// its path, a fed DVD title as the pipe gives it.
bool openAsProgram(const TcInputSource& source, AVFormatContext** fmt)
{
    if (source.fed()) {
        const int rc = ffx_open_fed(fmt, source.feedAddress.c_str(), std::max(0LL, source.fromByte));
        if (rc >= 0 && avformat_find_stream_info(*fmt, nullptr) < 0)
            ffx_close_input(fmt);
        return rc >= 0 && *fmt;
    }
    const AVInputFormat* format = nullptr;
    AVDictionary* options = nullptr;
    for (size_t i = 0; i + 1 < source.options.size(); i += 2) {
        const std::string& key = source.options[i];
        if (key == "-f")
            format = av_find_input_format(source.options[i + 1].c_str());
        else if (key.size() > 1 && key[0] == '-')
            av_dict_set(&options, key.c_str() + 1, source.options[i + 1].c_str(), 0);
    }
    // The file the run holds, not what its name leads to by now.
    const std::string url =
        source.within(source.held && source.held->fd >= 0 ? "file:/dev/fd/" + std::to_string(source.held->fd)
                      : source.path.empty()               ? source.url
                                                          : "file:" + source.path);
    int rc = format ? avformat_open_input(fmt, url.c_str(), format, &options)
                    : ffx_open_input(fmt, url.c_str(), &options);
    av_dict_free(&options);
    if (rc >= 0)
        rc = avformat_find_stream_info(*fmt, nullptr);
    if (rc < 0)
        ffx_close_input(fmt);
    return rc >= 0;
}

// The source as the program opens it, for one reading: the context the
// caller opened that way and has read nothing of yet (taken from it), where
// it has one, else a new one; null where it cannot be opened. The program's
// stream search and its length estimate are most of a reading's cost.
AVFormatContext* freshContext(const TcInputSource& source, AVFormatContext** unread)
{
    AVFormatContext* fmt = std::exchange(*unread, nullptr);
    if (!fmt && !openAsProgram(source, &fmt))
        return nullptr;
    return fmt;
}

// Whether the program, seeking to `at` as it does for "-ss" (reading from
// the file's start for 0, without a seek), decodes a key frame of the
// stream shown at or before `start` ahead of any later picture; -1 when the
// input cannot be read. *lands: the earliest time of a picture or sound
// read until then, from the file's start.
int landsBeforeKeyFrame(const TcInputSource& source, AVFormatContext** unread, int stream, double at,
                        double start, double* lands)
{
    AVFormatContext* fmt = freshContext(source, unread);
    if (!fmt)
        return -1;
    if (stream >= int(fmt->nb_streams)) {
        ffx_close_input(&fmt);
        return -1;
    }
    const int64_t base = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0;
    int64_t ts = llround(at * AV_TIME_BASE) + base;
    // The program's own allowance for decoding times before the shown ones.
    bool delayed = false;
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        delayed = delayed || fmt->streams[i]->codecpar->video_delay;
    if (delayed && !(fmt->iformat->flags & AVFMT_SEEK_TO_PTS))
        ts -= 3 * AV_TIME_BASE / 23;
    if (at > 0)
        avformat_seek_file(fmt, -1, INT64_MIN, ts, ts, 0);
    const AVStream* st = fmt->streams[stream];
    // The last time a frame shown at the start may have, in the stream's
    // units: counted to the nearest, a start half a frame into a picture
    // timed in whole frames (an AVI's, a DV file's) would take the next.
    const int64_t limit = av_rescale_q_rnd(llround(FrameTime::limitOf(start) * AV_TIME_BASE) + base,
                                           av_get_time_base_q(), st->time_base, AV_ROUND_DOWN);
    // The decoder tells which picture comes first: a key frame's packet may
    // carry no time, and pictures shown before it may need the group before.
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int found = -1;
    int64_t earliest = INT64_MAX;
    if (dec && pkt && frame && avcodec_parameters_to_context(dec, st->codecpar) >= 0 &&
        avcodec_open2(dec, codec, nullptr) >= 0) {
        found = 0;
        bool fed = true;
        for (bool decided = false; !decided;) {
            const int got = avcodec_receive_frame(dec, frame);
            if (got == 0) {
                const int64_t t = frame->best_effort_timestamp;
                if (frame->key_frame && t != AV_NOPTS_VALUE) {
                    found = t <= limit;
                    decided = true;
                } else if (t != AV_NOPTS_VALUE && t > limit) {
                    decided = true;
                }
                av_frame_unref(frame);
                continue;
            }
            if (got != AVERROR(EAGAIN) || !fed)
                break;
            // A key frame shown at or before the start is decoded before
            // any packet decoded after the start.
            if (av_read_frame(fmt, pkt) < 0) {
                avcodec_send_packet(dec, nullptr);
                fed = false;
                continue;
            }
            const AVStream* read = fmt->streams[pkt->stream_index];
            const int64_t t = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
            if (t != AV_NOPTS_VALUE && (read->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ||
                                        read->codecpar->codec_type == AVMEDIA_TYPE_AUDIO))
                earliest = std::min(earliest, av_rescale_q(t, read->time_base, av_get_time_base_q()));
            if (pkt->stream_index == stream) {
                const bool late = pkt->dts != AV_NOPTS_VALUE && pkt->dts > limit;
                avcodec_send_packet(dec, pkt);
                if (late) {
                    avcodec_send_packet(dec, nullptr);
                    fed = false;
                }
            }
            av_packet_unref(pkt);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    ffx_close_input(&fmt);
    *lands = earliest == INT64_MAX ? at : double(earliest - base) / AV_TIME_BASE;
    return found;
}

// How far before a part of an ASF file's sound (WMA) its reading starts at
// the least: the seek lands on the data packet that holds the time asked,
// and the decoder gives the samples of its first two frames after it none.
const double kSoundBefore = 1.0;

// Where the program, seeking to `at` as it does for "-ss", reads the first
// packet of the file's sound; `start` where it reads none.
double soundLands(const TcInputSource& source, AVFormatContext** unread, double at, double start)
{
    AVFormatContext* fmt = freshContext(source, unread);
    if (!fmt)
        return start;
    double lands = start;
    const int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const int64_t base = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0;
    const int64_t ts = llround(at * AV_TIME_BASE) + base;
    AVPacket* pkt = av_packet_alloc();
    if (stream >= 0 && pkt && avformat_seek_file(fmt, -1, INT64_MIN, ts, ts, 0) >= 0) {
        // A few seconds of packets of the other streams at the most.
        for (int n = 0; n < 1000 && av_read_frame(fmt, pkt) >= 0; ++n) {
            const bool found = pkt->stream_index == stream && pkt->pts != AV_NOPTS_VALUE;
            if (found)
                lands = double(av_rescale_q(pkt->pts, fmt->streams[stream]->time_base, av_get_time_base_q()) -
                               base) /
                        AV_TIME_BASE;
            av_packet_unref(pkt);
            if (found)
                break;
        }
    }
    av_packet_free(&pkt);
    ffx_close_input(&fmt);
    return lands;
}

// A packet of a picture or sound as the program's reader gives it: its
// stream by id, its data by sum and size, its times in microseconds from
// the file's start (AV_NOPTS_VALUE where it gives none).
struct ReadPacket
{
    int id = 0;
    uint32_t sum = 0;
    int size = 0;
    bool key = false;
    int64_t pts = AV_NOPTS_VALUE, dts = AV_NOPTS_VALUE;

    int64_t time() const { return dts != AV_NOPTS_VALUE ? dts : pts; }
    bool same(const ReadPacket& o) const { return id == o.id && sum == o.sum && size == o.size; }
};

// A program stream read as the program reads it from one of its packs on.
struct PackReading
{
    bool read = false;
    int64_t start = 0;    // the reader's first time, the program's zero
    int64_t earliest = 0; // the earliest time it reads
    std::vector<int> ids; // the stream id of each stream it finds, in its order
    std::vector<AVMediaType> types;
    std::vector<ReadPacket> packets;
};

// Times of a stream of `wrapBits` counted from `base`, both in
// microseconds: a clock that wrapped after the file's start counts on.
int64_t sinceStart(int64_t t, int64_t base, const AVStream* st)
{
    int64_t since = t - base;
    if (st->pts_wrap_bits < 63) {
        const int64_t wrap =
            av_rescale_q(int64_t(1) << st->pts_wrap_bits, st->time_base, av_get_time_base_q());
        since = ((since + wrap / 4) % wrap + wrap) % wrap - wrap / 4;
    }
    return since;
}

// Reads the pictures and sounds of a program stream on from where fmt
// stands until its pictures pass `until` (microseconds from the file's
// start at `base`) or the file ends.
PackReading readOn(AVFormatContext* fmt, int64_t base, int64_t until)
{
    PackReading r;
    const AVCRC* crc = av_crc_get_table(AV_CRC_32_IEEE);
    r.earliest = INT64_MAX;
    AVPacket* pkt = av_packet_alloc();
    // A tenth of a million packets is minutes of a program stream.
    for (int n = 0; pkt && fmt->start_time != AV_NOPTS_VALUE && n < 100000; ++n) {
        const int rc = av_read_frame(fmt, pkt);
        if (rc < 0) {
            r.read = rc == AVERROR_EOF;
            break;
        }
        const AVStream* st = fmt->streams[pkt->stream_index];
        const AVMediaType type = st->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO) {
            ReadPacket p;
            p.id = st->id;
            p.sum = av_crc(crc, 0, pkt->data, size_t(pkt->size));
            p.size = pkt->size;
            p.key = pkt->flags & AV_PKT_FLAG_KEY;
            for (auto [given, to] : {std::pair{pkt->pts, &p.pts}, {pkt->dts, &p.dts}}) {
                if (given != AV_NOPTS_VALUE)
                    *to = sinceStart(av_rescale_q(given, st->time_base, av_get_time_base_q()), base, st);
            }
            if (p.time() != AV_NOPTS_VALUE)
                r.earliest =
                    std::min(r.earliest, std::min(p.time(), p.pts != AV_NOPTS_VALUE ? p.pts : INT64_MAX));
            r.packets.push_back(p);
            const bool past = type == AVMEDIA_TYPE_VIDEO && p.time() != AV_NOPTS_VALUE && p.time() > until;
            av_packet_unref(pkt);
            if (past) {
                r.read = true;
                break;
            }
        } else {
            av_packet_unref(pkt);
        }
    }
    av_packet_free(&pkt);
    return r;
}

// Reads a program stream as the program does from the pack at `byte` (the
// file's start for 0) on, opened from there: its streams in the order it
// meets them, its times as it counts them from its own start.
PackReading readFromPack(const TcInputSource& file, long long byte, int64_t base, int64_t until)
{
    TcInputSource from = file;
    from.fromByte = byte > 0 ? byte : -1;
    AVFormatContext* fmt = nullptr;
    if (!openAsProgram(from, &fmt))
        return PackReading();
    std::vector<int> ids;
    std::vector<AVMediaType> types;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        ids.push_back(fmt->streams[i]->id);
        types.push_back(fmt->streams[i]->codecpar->codec_type);
    }
    PackReading r = readOn(fmt, base, until);
    r.ids = std::move(ids);
    r.types = std::move(types);
    if (fmt->start_time != AV_NOPTS_VALUE && fmt->nb_streams > 0)
        r.start = sinceStart(fmt->start_time, base, fmt->streams[0]);
    r.earliest = std::min(r.earliest, r.start);
    ffx_close_input(&fmt);
    return r;
}

// Reads a program stream from the pack at `byte` on through `whole`, the
// context that reads the file from its start, moved there: the times the
// reader gives its pictures and sounds once it has caught up with those the
// stream carries, for a reading from a later pack to agree with. Unlike a
// reading opened at the pack, it costs no stream search.
PackReading readOnFromPack(AVFormatContext* whole, long long byte, int64_t base, int64_t until)
{
    if (av_seek_frame(whole, -1, byte, AVSEEK_FLAG_BYTE) < 0)
        return PackReading();
    return readOn(whole, base, until);
}

// Whether the later reading gives every picture and sound it reads the
// times the earlier one gives them, and holds two key frames at or before
// `start`. The reader counts on the times of pictures that carry none from
// the pictures before: where two readings agree, it has caught up with the
// times the stream carries, as it runs from the file's start. Agreeing only
// from a later picture on is not enough: the program takes a step back in
// the times of the pictures before for a jump, and moves all that follow.
// Where the reader is told to leave out the file's decode times, it guesses
// them from the presentation times, differently at each reading's start:
// the presentation times alone agree.
bool agrees(const PackReading& later, const PackReading& earlier, int videoId, int64_t start,
            bool decodeTimesKept)
{
    const auto keys = std::count_if(later.packets.begin(), later.packets.end(), [&](const ReadPacket& p) {
        return p.id == videoId && p.key && p.time() != AV_NOPTS_VALUE && p.time() <= start;
    });
    if (keys < 2)
        return false;
    const size_t kRun = 8;
    for (const int id : later.ids) {
        std::vector<const ReadPacket*> a, b;
        for (const ReadPacket& p : later.packets) {
            if (p.id == id)
                a.push_back(&p);
        }
        for (const ReadPacket& p : earlier.packets) {
            if (p.id == id)
                b.push_back(&p);
        }
        if (a.empty())
            continue;
        // A sound's packets, as the reader cuts them from a pack on, may
        // begin inside a frame: they agree where each comes at a time the
        // earlier reading gives one.
        if (id != videoId) {
            std::set<int64_t> times;
            for (const ReadPacket* p : b)
                times.insert(p->time());
            const int64_t last = b.empty() ? INT64_MIN : *times.rbegin();
            if (std::any_of(a.begin(), a.end(), [&](const ReadPacket* p) {
                    return p->time() <= last && !times.count(p->time());
                }))
                return false;
            continue;
        }
        // The same packets in the earlier reading: a run of them alike. The
        // first ones read may be the ends of packets cut by the pack.
        const auto alike = [](const ReadPacket* x, const ReadPacket* y) { return x->same(*y); };
        const auto matchFrom = [&](size_t first) {
            const size_t run = std::min(kRun, a.size() - first);
            for (size_t at = 0; at + run <= b.size(); ++at) {
                if (std::equal(a.begin() + long(first), a.begin() + long(first + run), b.begin() + long(at),
                               alike))
                    return long(at);
            }
            return -1L;
        };
        size_t first = 0;
        long at = -1;
        for (; at < 0 && first < std::min<size_t>(a.size(), 3); ++first)
            at = matchFrom(first);
        if (at < 0)
            return false;
        --first;
        const long shift = at - long(first);
        for (size_t k = 0; k < a.size() && shift + long(k) < long(b.size()); ++k) {
            if (shift + long(k) < 0)
                return false;
            const ReadPacket &x = *a[k], &y = *b[size_t(shift + long(k))];
            if (x.pts != y.pts || (decodeTimesKept && x.dts != y.dts) || (k >= first && !x.same(y)))
                return false;
        }
    }
    return true;
}

// The packs a reading may start from, nearest first, back from where the
// reader's seek to `seconds` lands: those whose first packet is a
// picture's, the `most` nearest. Empty where the seek fails.
std::vector<long long> packsBefore(AVFormatContext* fmt, double seconds, int64_t base, size_t most)
{
    const int64_t ts = base + llround(seconds * AV_TIME_BASE);
    if (avformat_seek_file(fmt, -1, INT64_MIN, ts, ts, 0) < 0)
        return {};
    const int64_t landed = avio_tell(fmt->pb);
    // A few groups of pictures of a DVD.
    const int64_t from = std::max<int64_t>(0, landed - (1 << 20));
    std::vector<unsigned char> b(size_t(landed - from) + 64);
    if (avio_seek(fmt->pb, from, SEEK_SET) < 0)
        return {};
    const int got = std::max(0, avio_read(fmt->pb, b.data(), int(b.size())));
    const auto code = [&](size_t at, unsigned char c) {
        return at + 4 <= size_t(got) && b[at] == 0 && b[at + 1] == 0 && b[at + 2] == 1 && b[at + 3] == c;
    };
    std::vector<long long> packs;
    for (int64_t at = std::min<int64_t>(got, landed - from + 4) - 4; at >= 0 && packs.size() < most; --at) {
        if (!code(size_t(at), 0xBA) || size_t(at) + 14 > size_t(got))
            continue;
        // An MPEG-2 pack header, its stuffing, and a system header.
        size_t next = size_t(at) + ((b[size_t(at) + 4] & 0xC0) == 0x40 ? 14 + (b[size_t(at) + 13] & 7) : 12);
        if (code(next, 0xBB) && next + 6 <= size_t(got))
            next += 6 + (size_t(b[next + 4]) << 8 | b[next + 5]);
        if (next + 4 <= size_t(got) && b[next] == 0 && b[next + 1] == 0 && b[next + 2] == 1 &&
            (b[next + 3] & 0xF0) == 0xE0)
            packs.push_back(from + at);
    }
    return packs;
}

// Has the program read the source from the pack at `byte` on, as the
// reading `l` from there finds it, where that reading finds every picture,
// sound and subtitle of the file (the first `count` streams of fmt, those
// the program numbers reading the file whole); false where it does not.
bool readFromPackAt(TcInputSource* source, const AVFormatContext* fmt, unsigned count, long long byte,
                    const PackReading& l)
{
    std::vector<int> streams;
    for (unsigned i = 0; i < count && i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        int found = -1;
        for (size_t n = 0; n < l.ids.size() && found < 0; ++n) {
            if (l.ids[n] == st->id && l.types[n] == st->codecpar->codec_type)
                found = int(n);
        }
        const AVMediaType type = st->codecpar->codec_type;
        if (found < 0 &&
            (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_SUBTITLE))
            return false;
        streams.push_back(found);
    }
    source->fromByte = byte;
    source->streamsFrom = streams;
    source->seekFrom = double(l.start) / AV_TIME_BASE;
    source->seekLands = double(l.earliest) / AV_TIME_BASE;
    return true;
}

// How far before a program stream's trim its reading starts, doubled up
// to the most; and how many packs are tried at each. Nearer its start the
// file is read from there.
const double kPackBackFirst = 1.5;
const size_t kPacksTried = 8;

// Reads a program stream from a pack a few groups of pictures before
// `start` on, where the reader times its pictures and sounds as it does
// read from an earlier pack, as from the file's start; false where no such
// pack is found within reach. fmt: the source as the program opens it,
// where nothing was read yet; it finds the packs and reads from the earlier
// one, so that only the reading from the later one is opened as the program
// opens it.
bool readFromPackBefore(TcInputSource* source, AVFormatContext* fmt, int videoStream, double start)
{
    bool placed = false;
    // Read on, fmt may meet streams its search did not find.
    const unsigned streams = fmt->nb_streams;
    if (videoStream < int(streams) && fmt->start_time != AV_NOPTS_VALUE) {
        const int64_t base = fmt->start_time;
        const int videoId = fmt->streams[videoStream]->id;
        const int64_t at = llround(start * AV_TIME_BASE);
        const std::vector<std::string>& o = source->options;
        const bool decodeTimesKept = std::find(o.begin(), o.end(), "+igndts") == o.end();
        for (double back = kPackBackFirst; !placed && back <= kSeekBackMost && start > 2 * back + 1;
             back *= 2) {
            const std::vector<long long> earlierPacks = packsBefore(fmt, start - 2 * back - 1, base, 1);
            const std::vector<long long> packs = packsBefore(fmt, start - back, base, kPacksTried);
            if (earlierPacks.empty() || packs.empty())
                continue;
            const PackReading e = readOnFromPack(fmt, earlierPacks[0], base, at + 2 * AV_TIME_BASE);
            for (size_t k = 0; !placed && e.read && k < std::min(packs.size(), kPacksTried); ++k) {
                if (packs[k] <= earlierPacks[0])
                    break;
                const PackReading l = readFromPack(*source, packs[k], base, at + AV_TIME_BASE);
                if (!l.read || !agrees(l, e, videoId, at, decodeTimesKept))
                    continue;
                placed = readFromPackAt(source, fmt, streams, packs[k], l);
            }
        }
    }
    return placed;
}

// How far before a part of a DVD title its feed starts at first, doubled
// up to the most.
const double kFeedBackFirst = 2.0;

// Feeds a DVD title from a VOBU a few seconds before `start` on, where the
// program times its pictures and sounds as it does fed from an earlier
// VOBU, as from the title's start; false where no VOBU within reach does.
bool feedFromVobuBefore(TcInputSource* source, double start)
{
    udvd_stream* dvd = nullptr;
    if (udvd_open(source->feedAddress.c_str(), &dvd) < 0)
        return false;
    TcInputSource whole = *source;
    whole.fromByte = -1;
    AVFormatContext* fmt = nullptr;
    bool placed = false;
    if (openAsProgram(whole, &fmt)) {
        const int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const int64_t at = llround(start * AV_TIME_BASE);
        for (double back = kFeedBackFirst; !placed && video >= 0 && fmt->start_time != AV_NOPTS_VALUE &&
                                           back <= kSeekBackMost && start > back;
             back *= 2) {
            const long long byte = udvd_vobu_before(dvd, start - back);
            const long long earlier = udvd_vobu_before(dvd, start - 2 * back - 1);
            if (byte <= 0)
                break;
            if (earlier >= byte)
                continue;
            const PackReading e = readFromPack(whole, earlier, fmt->start_time, at + 2 * AV_TIME_BASE);
            const PackReading l = readFromPack(whole, byte, fmt->start_time, at + AV_TIME_BASE);
            placed = e.read && l.read && agrees(l, e, fmt->streams[video]->id, at, true) &&
                     readFromPackAt(source, fmt, fmt->nb_streams, byte, l);
        }
        ffx_close_input(&fmt);
    }
    udvd_close(dvd);
    return placed;
}

} // namespace

bool TcFileInfo::reachesLoss(double seek, double length) const
{
    if (!headerCut)
        return false;
    if (length <= 0)
        return true;
    // Up to where its media stops, a part holds all it asks for.
    const double end = std::max(0.0, seek) + length;
    return heldEnd > 0 ? end > heldEnd + 0.001 : duration > 0 && end >= duration;
}

void TcProbe::PlaceSeek(TcInputSource* source, int videoStream, double start)
{
    source->seekFrom = start;
    source->seekLands = start;
    source->fromByte = -1;
    source->streamsFrom.clear();
    source->readerStart = 0;
    source->pictureUnit = 0;
    if (start <= 0)
        return;
    if (source->fed()) {
        feedFromVobuBefore(source, start);
        return;
    }
    // Opened once for what every reading below starts from: which reader
    // the program takes, where its times start, its streams; the first
    // reading that seeks as the program does reads it.
    AVFormatContext* fmt = nullptr;
    if (!openAsProgram(*source, &fmt))
        return;
    const std::string reader = fmt->iformat->name;
    if (videoStream >= 0 && reader == "mpeg") {
        const bool placed = readFromPackBefore(source, fmt, videoStream, start);
        ffx_close_input(&fmt);
        if (placed) {
            if (std::find(source->options.begin(), source->options.end(), "-f") == source->options.end())
                source->options.insert(source->options.begin(), {"-f", "mpeg"});
            return;
        }
        source->seekFrom = 0;
        source->seekLands = 0;
        return;
    }
    if (videoStream < 0) {
        bool placed = reader != "asf";
        for (double back = kSoundBefore; !placed && back <= kSeekBackMost; back *= 2) {
            const double at = std::max(0.0, std::round((start - back) * 1e4) / 1e4);
            const double lands = at > 0 ? soundLands(*source, &fmt, at, start) : 0;
            placed = lands <= start - kSoundBefore / 2;
            if (placed) {
                source->seekFrom = at;
                source->seekLands = std::min(lands, at);
            }
        }
        if (!placed) {
            source->seekFrom = 0;
            source->seekLands = 0;
        }
        ffx_close_input(&fmt);
        return;
    }
    const AVRational unit =
        videoStream < int(fmt->nb_streams) ? fmt->streams[videoStream]->time_base : AVRational{0, 1};
    if (unit.num > 0 && unit.den > 0 && av_q2d(unit) > 0.001) {
        source->pictureUnit = av_q2d(unit);
        source->readerStart = fmt->start_time != AV_NOPTS_VALUE ? double(fmt->start_time) / AV_TIME_BASE : 0;
    }
    for (double back = 0; back <= kSeekBackMost; back = back > 0 ? 2 * back : kSeekBackStep) {
        // As the program reads the time from its command line.
        const double at = std::max(0.0, std::round((start - back) * 1e4) / 1e4);
        double lands = start;
        const int found = landsBeforeKeyFrame(*source, &fmt, videoStream, at, start, &lands);
        if (found > 0) {
            source->seekFrom = at;
            source->seekLands = lands;
        }
        if (found != 0 || at <= 0)
            break;
    }
    ffx_close_input(&fmt);
}

std::string TcInputSource::within(const std::string& address) const
{
    return fromByte < 0 ? address : "subfile,,start," + std::to_string(fromByte) + ",end,0,,:" + address;
}

int TcInputSource::streamRead(int stream) const
{
    if (fromByte < 0)
        return stream;
    return stream >= 0 && size_t(stream) < streamsFrom.size() ? streamsFrom[size_t(stream)] : -1;
}

TcHeldFile::~TcHeldFile()
{
    if (fd >= 0)
        close(fd);
}

TcInputSource TcInputSource::File(const std::string& path, std::shared_ptr<const TcHeldFile> held,
                                  const TcFileInfo& info)
{
    TcInputSource s;
    s.path = path;
    s.url = "file:" + path;
    s.held = std::move(held);
    // The sound decoder drops no sample the reader marks to be dropped.
    if (info.soundKept)
        s.options = {"-flags2:a", "+skip_manual"};
    // The reader derives each picture's decode time from the presentation
    // times, in order, so that no step back reads as a jump.
    if (info.decodeTimesIgnored)
        s.options.insert(s.options.end(), {"-fflags", "+igndts"});
    return s;
}

bool TcProbe::Open(const std::string& address, TcInputSource* source, TcFileInfo* info, std::string* error)
{
    for (const char* prefix : {"udvd:", "dvd:"}) {
        // The local 8-bit encoding of "dvd:" reaches the file system unchanged here.
        if (startsWith(address, prefix))
            return openDvd("udvd:" + address.substr(strlen(prefix)), source, info, error);
    }
    for (const char* prefix : {"ubf:", "bf:", "ubd:", "bd:"}) {
        if (!startsWith(address, prefix))
            continue;
        std::string disc;
        int number = 0;
        if (!discAndNumber(address.substr(strlen(prefix)), &disc, &number)) {
            *error = "cannot open \"" + address + "\": not a Blu-ray address";
            return false;
        }
        if (prefix[strlen(prefix) - 2] == 'd')
            return openPlaylist(address, disc, number, source, info, error);
        char stem[16];
        snprintf(stem, sizeof stem, "%05d", number);
        const std::string file = streamFile(disc, stem);
        std::shared_ptr<const TcHeldFile> held;
        if (!probeFile(file, address, &held, info, error))
            return false;
        *source = TcInputSource::File(file, held, *info);
        return true;
    }
    std::string path;
    std::shared_ptr<const TcHeldFile> held;
    if (!PathOf(address, &path, error) || !Probe(path, &held, info, error))
        return false;
    *source = TcInputSource::File(path, held, *info);
    return true;
}

bool TcProbe::PathOf(const std::string& address, std::string* path, std::string* error)
{
    static const char* const kFiles[] = {"ufile:", "file:"};
    for (const char* prefix : kFiles) {
        const std::string p(prefix);
        if (address.compare(0, p.size(), p) == 0) {
            *path = address.substr(p.size());
            return !path->empty() || (*error = "empty address", false);
        }
    }
    static const char* const kOthers[] = {"udvd:", "ubd:", "ubf:", "dvd:", "bd:", "bf:", "apple:"};
    for (const char* prefix : kOthers) {
        if (address.compare(0, std::string(prefix).size(), prefix) == 0) {
            *error = "cannot open \"" + address + "\": the conversion program reads only files";
            return false;
        }
    }
    if (address.empty()) {
        *error = "empty address";
        return false;
    }
    *path = address;
    return true;
}

bool TcProbe::HoldPicture(const std::string& path, std::shared_ptr<const TcHeldFile>* held,
                          std::string* error)
{
    int rc = 0;
    auto file = holdRegular(path, &rc);
    const auto facts = file ? FfxProbeCache::ProbeHeld(file->fd, &rc) : nullptr;
    if (!facts) {
        *error = "cannot open the watermark picture \"" + path + "\": " + errorText(rc, "file:" + path);
        return false;
    }
    const bool picture = std::any_of(facts->streams.begin(), facts->streams.end(),
                                     [](const FfxStreamFacts& s) { return s.type == AVMEDIA_TYPE_VIDEO; });
    if (!picture) {
        *error = "the watermark picture \"" + path + "\" holds no picture";
        return false;
    }
    *held = std::move(file);
    return true;
}

// A file the application or the conversion tool has just probed is not
// read again.
bool TcProbe::Probe(const std::string& path, std::shared_ptr<const TcHeldFile>* held, TcFileInfo* info,
                    std::string* error)
{
    return probeFile(path, path, held, info, error);
}

bool TcProbe::Probe(const std::string& path, TcFileInfo* info, std::string* error)
{
    std::shared_ptr<const TcHeldFile> held;
    return Probe(path, &held, info, error);
}
