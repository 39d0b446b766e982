#include "TcProbe.h"

#include "FfxProbeCache.h"
#include "TcFailure.h"
#include "bdclips.h"
#include "ffextras.h"
#include "udvd.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
// its path.
bool openAsProgram(const TcInputSource& source, AVFormatContext** fmt)
{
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
    const std::string url = source.held && source.held->fd >= 0
                                ? "file:/dev/fd/" + std::to_string(source.held->fd)
                            : source.path.empty() ? source.url
                                                  : "file:" + source.path;
    int rc = format ? avformat_open_input(fmt, url.c_str(), format, &options)
                    : ffx_open_input(fmt, url.c_str(), &options);
    av_dict_free(&options);
    if (rc >= 0)
        rc = avformat_find_stream_info(*fmt, nullptr);
    if (rc < 0)
        ffx_close_input(fmt);
    return rc >= 0;
}

// Whether the program, seeking to `at` as it does for "-ss" (reading from
// the file's start for 0, without a seek), decodes a key frame of the
// stream shown at or before `start` ahead of any later picture; -1 when the
// input cannot be read. *lands: the earliest time of a picture or sound
// read until then, from the file's start.
int landsBeforeKeyFrame(const TcInputSource& source, int stream, double at, double start, double* lands)
{
    AVFormatContext* fmt = nullptr;
    if (!openAsProgram(source, &fmt))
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
    const int64_t limit =
        av_rescale_q(llround(start * AV_TIME_BASE) + base, av_get_time_base_q(), st->time_base);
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

// Whether the program times a file's pictures (or, with `sound`, its sound)
// right only when it reads it from its start. An MPEG program stream leaves
// the presentation time out of some pictures, which the program then counts
// on from the decoding time of the first one it read; after a seek, that is
// a guess of its own, and the pictures come out up to three frames off. Read from its start, as a DVD
// title is, they come out where they are.
//
// An ASF file's sound (WMA) the decoder times from its packets' times: read
// from the start, a frame and a half after the samples; after a seek, half a
// frame or a frame and a half after them, as the seek lands. Only read from
// the start does a part hold what a player plays at its times.
bool timedFromStartOnly(const TcInputSource& source, bool sound)
{
    AVFormatContext* fmt = nullptr;
    if (!openAsProgram(source, &fmt))
        return false;
    const char* name = fmt->iformat->name;
    const bool fromStart = sound ? strcmp(name, "asf") == 0 : strcmp(name, "mpeg") == 0;
    ffx_close_input(&fmt);
    return fromStart;
}

} // namespace

double TcProbe::SeekPoint(const TcInputSource& source, int videoStream, double start, double* lands)
{
    *lands = start;
    if (source.fed() || start <= 0)
        return start;
    if (timedFromStartOnly(source, videoStream < 0)) {
        *lands = 0;
        return 0;
    }
    if (videoStream < 0)
        return start;
    for (double back = 0; back <= kSeekBackMost; back = back > 0 ? 2 * back : kSeekBackStep) {
        // As the program reads the time from its command line.
        const double at = std::max(0.0, std::round((start - back) * 1e4) / 1e4);
        const int found = landsBeforeKeyFrame(source, videoStream, at, start, lands);
        if (found < 0) {
            *lands = start;
            return start;
        }
        if (found > 0)
            return at;
        if (at <= 0)
            break;
    }
    *lands = start;
    return start;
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
