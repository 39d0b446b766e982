/*
 * Serves what a media file holds from a process-wide table keyed by the file's stat data, and
 * reads the file through libavformat when no entry matches. A probe stamps the file, looks the
 * stamp up and, on a miss, reads the file, stamps it again and stores the facts where both stamps
 * agree. Facts are built in two layers: the demuxer's own values, then what the file's bytes say,
 * which may replace the duration. One mutex guards all shared state but is not held while a file
 * is read, so two threads may probe one file at once.
 */
#include "FfxProbeCache.h"

#include "FfxClosingIndex.h"
#include "FfxDecodeOrder.h"
#include "FfxFragments.h"
#include "FfxHeaderLength.h"
#include "FfxIncomplete.h"
#include "FfxWalk.h"
#include "ffextras.h"
#include "ffxinput.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace {

// Enough for a long conversion list; the least recently used goes first.
const size_t kMaxEntries = 256;

struct Entry
{
    FfxProbeCache::Stamp stamp;
    std::shared_ptr<const FfxProbeFacts> facts;
    unsigned long long used = 0;
};

std::mutex g_mutex;
std::vector<Entry> g_entries;
// Goes up by one at each hit or store; the entry with the smallest value in used is the one to
// evict.
unsigned long long g_clock = 0;
// The version each name was last probed at.
std::map<std::string, FfxProbeCache::Stamp> g_described;

std::shared_ptr<const FfxProbeFacts> lookUp(const FfxProbeCache::Stamp& stamp)
{
    // Invalid stamps compare equal to one another, so they must not serve as a key.
    if (!stamp.valid)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    for (Entry& e : g_entries) {
        if (e.stamp == stamp) {
            e.used = ++g_clock;
            return e.facts;
        }
    }
    return nullptr;
}

// Facts of a file that held still while it was read; path: the name it was
// read by, empty for a held file.
void keep(const std::string& path, const FfxProbeCache::Stamp& before, const FfxProbeCache::Stamp& after,
          const std::shared_ptr<const FfxProbeFacts>& facts)
{
    // If the stamps differ, the facts may mix two versions of the file, so neither they nor the
    // name are recorded.
    if (!before.valid || !(after == before))
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    // Evicting an entry leaves this record alone: a name keeps its version after the facts are
    // gone.
    if (!path.empty())
        g_described[path] = before;
    // The version may be here already, stored by another thread since the caller's lookup or by an
    // earlier probe; replacing it in place keeps one entry per stamp.
    for (Entry& e : g_entries) {
        if (e.stamp == before) {
            e.facts = facts;
            e.used = ++g_clock;
            return;
        }
    }
    if (g_entries.size() >= kMaxEntries) {
        auto oldest = g_entries.begin();
        for (auto it = g_entries.begin(); it != g_entries.end(); ++it) {
            if (it->used < oldest->used)
                oldest = it;
        }
        g_entries.erase(oldest);
    }
    g_entries.push_back(Entry{before, facts, ++g_clock});
}

} // namespace

namespace {

// "01:02:03.500000000": Matroska writers tag each track with the time it
// ends at (FFmpeg's) or with its length (others'); read as the end, which
// is never later than the track's.
double taggedEnd(const AVStream* st)
{
    const AVDictionaryEntry* e = av_dict_get(st->metadata, "DURATION", nullptr, 0);
    int h = 0, m = 0;
    double s = 0;
    if (!e || sscanf(e->value, "%d:%d:%lf", &h, &m, &s) != 3 || h < 0 || m < 0 || s < 0)
        return 0;
    // "01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5 seconds.
    return h * 3600.0 + m * 60.0 + s;
}

// Seconds from the file's start to the stream's: a stream starting at 1.5 s in a file starting at
// 0.5 s begins at 1. Clamped at 0, which also stands for an unknown start.
double beginOf(const AVFormatContext* fmt, const AVStream* st)
{
    if (st->start_time == AV_NOPTS_VALUE || fmt->start_time == AV_NOPTS_VALUE)
        return 0;
    return std::max(0.0, st->start_time * av_q2d(st->time_base) - fmt->start_time / double(AV_TIME_BASE));
}

// A stream's duration is a length, so its begin is added; the tag is a time on the file's own
// clock, so the file's start is taken off: a tag of 10.5 in a file starting at 0.5 ends at 10.
// With a guessed duration the stream's own value is passed over, as it may come from the same
// guess.
double endOf(const AVFormatContext* fmt, const AVStream* st, bool guessed)
{
    if (!guessed && st->duration != AV_NOPTS_VALUE && st->duration > 0)
        return beginOf(fmt, st) + st->duration * av_q2d(st->time_base);
    const double tagged = taggedEnd(st);
    const double fileStart = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time / double(AV_TIME_BASE) : 0;
    return tagged > fileStart ? tagged - fileStart : 0;
}

// Through the reader's own context, which is left where it was: the file is
// opened and walked once for all its facts. *incomplete, where asked: its
// structure says it is incomplete where its reader may not tell
// (ffx_check_complete).
FfxProbeFacts withEnds(const AVFormatContext* fmt, bool* incomplete = nullptr)
{
    FfxProbeFacts f = FfxProbeFacts::Of(fmt);
    // The structure can only be read by seeking; without that the demuxer's facts stand alone and
    // *incomplete keeps the caller's value.
    AVIOContext* pb = fmt->pb;
    if (!pb || !(pb->seekable & AVIO_SEEKABLE_NORMAL))
        return f;
    const int64_t size = avio_size(pb);
    const int64_t was = avio_tell(pb);
    if (size <= 0 || was < 0)
        return f;
    const FfxHeaderLength::Reader read = FfxHeaderLength::ReaderOf(pb);
    // The file's structure is walked once, for every question asked of it.
    const FfxWalk walk = FfxWalk::Of(read, uint64_t(size));
    const FfxHeaderLength header = FfxHeaderLength::Parse(read, uint64_t(size), walk);
    if (incomplete)
        *incomplete = FfxIncomplete::ReaderMayMiss(fmt) && FfxIncomplete::TextOf(walk, header);
    f.headerSeconds = header.seconds;
    f.headerStream = header.stream;
    f.headerSoundSeconds = header.soundSeconds;
    f.headerCut = header.cut;
    f.headerHeldSeconds = header.heldSeconds;
    f.lengthFound = FfxFragments::StatesNoLength(walk.boxes);
    if (header.streamed) {
        // Whatever length a reader derives from the placeholders, the file
        // has as much as its data.
        f.durationGuessed = true;
        // With no length found in the data, the reader's duration stays, marked as guessed.
        if (header.dataSeconds > 0)
            f.duration = header.dataSeconds;
        // The stream ends were worked out before the header was known to hold placeholders, so
        // they are reset to 0, meaning not stated.
        for (FfxStreamFacts& s : f.streams)
            s.end = 0;
    } else if ((f.duration <= 0 || f.durationGuessed) && header.dataSeconds > 0) {
        // A file that states no length at all, or one whose reader guesses
        // it, has as much as its data.
        f.durationGuessed = true;
        f.duration = header.dataSeconds;
    }
    f.endsInZeros = FfxHeaderLength::EndsInZeros(read, uint64_t(size), walk, &f.zerosWhateverTheMedia);
    f.endLost = FfxClosingIndex::Lost(read, uint64_t(size));
    const FfxFragments::Sound sound = FfxFragments::Of(walk.boxes);
    f.soundDropped = sound.dropped;
    f.soundEdited = sound.edited;
    f.decodeTimesDisordered = FfxDecodeOrder::Disordered(read, uint64_t(size));
    // The reads above moved the context's position, and Remember and Opened work on a context
    // their caller still owns.
    avio_seek(pb, was, SEEK_SET);
    return f;
}

} // namespace

FfxProbeFacts FfxProbeFacts::Of(const AVFormatContext* fmt)
{
    FfxProbeFacts f;
    // AV_NOPTS_VALUE is negative, so this test turns an unknown duration into 0 as well.
    f.duration = fmt->duration > 0 ? fmt->duration / static_cast<double>(AV_TIME_BASE) : 0;
    // Must be set before the loop, since endOf chooses its source by it.
    f.durationGuessed = fmt->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        const AVCodecParameters* par = st->codecpar;
        FfxStreamFacts s;
        s.type = par->codec_type;
        s.codecId = par->codec_id;
        s.width = par->width;
        s.height = par->height;
        s.sarNum = par->sample_aspect_ratio.num;
        s.sarDen = par->sample_aspect_ratio.den;
        s.disposition = st->disposition;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO)
            s.rotation = ffx_upright_rotation(st);
        s.begin = beginOf(fmt, st);
        s.end = endOf(fmt, st, f.durationGuessed);
        s.frames = st->nb_frames;
        s.rate = st->r_frame_rate.num > 0 && st->r_frame_rate.den > 0 ? av_q2d(st->r_frame_rate) : 0;
        f.streams.push_back(s);
    }
    return f;
}

namespace {

// Anything but a regular file gets an invalid stamp, which keeps pipes and devices out of the
// cache.
FfxProbeCache::Stamp stampOf(const struct stat& st)
{
    FfxProbeCache::Stamp s;
    if (!S_ISREG(st.st_mode))
        return s;
    s.valid = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    // Setting a file's modification time back still updates its change time, so such a rewrite is
    // noticed.
    s.changed = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return s;
}

} // namespace

FfxProbeCache::Stamp FfxProbeCache::Stamp::Of(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link and its target share one entry.
    return path.empty() || stat(path.c_str(), &st) != 0 ? Stamp() : stampOf(st);
}

FfxProbeCache::Stamp FfxProbeCache::Stamp::OfHeld(int fd)
{
    struct stat st;
    return fd < 0 || fstat(fd, &st) != 0 ? Stamp() : stampOf(st);
}

// Two invalid stamps pass too, so a caller has to look at valid itself.
bool FfxProbeCache::Stamp::sameFile(const Stamp& o) const
{
    return valid == o.valid && device == o.device && inode == o.inode;
}

bool FfxProbeCache::Stamp::operator==(const Stamp& o) const
{
    return valid == o.valid && device == o.device && inode == o.inode && size == o.size &&
           modified == o.modified && changed == o.changed;
}

namespace {

// The facts of a file by its url, for a file that is regular or may be read
// (rc 0), else null and *error.
std::shared_ptr<const FfxProbeFacts> read(const std::string& url, int rc, int* error)
{
    AVFormatContext* fmt = nullptr;
    if (rc == 0)
        rc = avformat_open_input(&fmt, url.c_str(), nullptr, nullptr);
    if (rc >= 0)
        rc = avformat_find_stream_info(fmt, nullptr);
    bool incomplete = false;
    std::shared_ptr<const FfxProbeFacts> facts;
    if (rc >= 0)
        facts = std::make_shared<const FfxProbeFacts>(withEnds(fmt, &incomplete));
    // The facts are plain copies with no pointers into the context, so they outlive it. After a
    // failed open fmt is null, which this call accepts.
    avformat_close_input(&fmt);
    // Failing here drops the facts, so the callers store nothing and the next probe reads the file
    // again.
    if (rc >= 0 && incomplete)
        rc = AVERROR_INVALIDDATA;
    if (rc < 0) {
        if (error)
            *error = rc;
        return nullptr;
    }
    return facts;
}

} // namespace

std::shared_ptr<const FfxProbeFacts> FfxProbeCache::Probe(const std::string& path, int* error)
{
    const Stamp before = Stamp::Of(path);
    // lookUp has released the mutex by the time it returns; it is not recursive, so locking it
    // here depends on that.
    if (auto facts = lookUp(before)) {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_described[path] = before;
        return facts;
    }
    // The prefix keeps a path with a colon in it from being taken for another protocol.
    auto facts = read("file:" + path, ffx_check_regular(path.c_str()), error);
    if (facts)
        keep(path, before, Stamp::Of(path), facts);
    return facts;
}

std::shared_ptr<const FfxProbeFacts> FfxProbeCache::ProbeHeld(int fd, int* error)
{
    const Stamp before = Stamp::OfHeld(fd);
    if (auto facts = lookUp(before))
        return facts;
    auto facts = read("file:/dev/fd/" + std::to_string(fd), before.valid ? 0 : FFX_ERROR_NOT_REGULAR, error);
    if (facts)
        keep(std::string(), before, Stamp::OfHeld(fd), facts);
    return facts;
}

FfxProbeCache::Stamp FfxProbeCache::Described(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_described.find(path);
    return it == g_described.end() ? Stamp() : it->second;
}

// Does not look in the cache first: the facts are built from the given context and replace those
// stored for the same version. They are returned even if the file changed meanwhile and nothing
// was kept.
std::shared_ptr<const FfxProbeFacts> FfxProbeCache::Remember(const std::string& path, const Stamp& before,
                                                             const AVFormatContext* fmt)
{
    if (!fmt || !before.valid)
        return nullptr;
    auto facts = std::make_shared<const FfxProbeFacts>(withEnds(fmt));
    keep(path, before, Stamp::Of(path), facts);
    return facts;
}

std::shared_ptr<const FfxProbeFacts> FfxProbeCache::Opened(const std::string& path, const Stamp& before,
                                                           const AVFormatContext* fmt)
{
    if (!fmt || !before.valid)
        return nullptr;
    if (auto facts = lookUp(before))
        return facts;
    auto facts = std::make_shared<const FfxProbeFacts>(withEnds(fmt));
    // The empty name keeps this read out of what Described reports.
    keep(std::string(), before, Stamp::Of(path), facts);
    return facts;
}

// Facts already handed out stay alive through their shared pointers.
void FfxProbeCache::Forget()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_entries.clear();
    g_described.clear();
}
