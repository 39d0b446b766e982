#include "TcArgs.h"

#include "FrameTime.h"
#include "TcParser.h"
#include "TcSpawn.h"
#include "TcTrimStart.h"
#include "VfGraph.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The program's name for a local source the run holds: the held ones take
// the numbers from kFirstHeldFd in the order of the inputs.
std::string heldName(const std::vector<TcInputSource>& sources, size_t input)
{
    const auto before = std::count_if(sources.begin(), sources.begin() + long(input),
                                      [](const TcInputSource& s) { return s.held != nullptr; });
    return "/dev/fd/" + std::to_string(TcArgs::kFirstHeldFd + int(before));
}

std::string num(long long v)
{
    return std::to_string(v);
}

std::string dec(double v)
{
    return VfGraph::decimal(v);
}

class Graph
{
public:
    std::string label() { return "[t" + num(m_next++) + "]"; }

    // from (may be empty for a source) through the filters into a new label.
    std::string chain(const std::string& from, const std::vector<std::string>& filters)
    {
        if (filters.empty())
            return from;
        std::string text = from;
        for (size_t i = 0; i < filters.size(); ++i)
            text += (i ? "," : "") + filters[i];
        const std::string to = label();
        m_statements.push_back(text + to);
        return to;
    }

    void add(const std::string& statement) { m_statements.push_back(statement); }

    std::string text() const
    {
        std::string t;
        for (size_t i = 0; i < m_statements.size(); ++i)
            t += (i ? ";" : "") + m_statements[i];
        return t;
    }

private:
    std::vector<std::string> m_statements;
    int m_next = 0;
};

// Containers that keep a cover picture beside the sound.
bool carriesCover(const TcOutput& out, const std::string& path)
{
    static const char* const formats[] = {"mp3", "ipod", "mp4", "mov", "flac"};
    static const char* const endings[] = {".mp3", ".m4a", ".mp4", ".mov", ".flac"};
    for (const char* f : formats) {
        if (out.format == f)
            return true;
    }
    if (!out.format.empty())
        return false;
    for (const char* e : endings) {
        const size_t n = strlen(e);
        if (path.size() > n && strcasecmp(path.c_str() + path.size() - n, e) == 0)
            return true;
    }
    return false;
}

bool isQuickTime(const TcOutput& out, const std::string& path)
{
    return out.format == "mov" ||
           (out.format.empty() && path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".mov") == 0);
}

// FFmpeg's QuickTime writer drops a cover; its MP4 writer keeps it, and
// writes a QuickTime file under the QuickTime brand, for the sound codecs it
// takes.
bool mp4KeepsCover(const TcOutput& out)
{
    const AVOutputFormat* mp4 = av_guess_format("mp4", nullptr, nullptr);
    const AVCodec* codec = out.acodec.empty() ? nullptr : avcodec_find_encoder_by_name(out.acodec.c_str());
    const AVCodecID id = out.acodec.empty() ? AV_CODEC_ID_AAC : codec ? codec->id : AV_CODEC_ID_NONE;
    return mp4 && id != AV_CODEC_ID_NONE && avformat_query_codec(mp4, id, FF_COMPLIANCE_NORMAL) == 1;
}

// "num:den" of -aspect for the finished frame of a full-size 3D layout.
std::string frameAspect(const std::string& aspect, int out3D)
{
    const size_t colon = aspect.find(':');
    long long n = 0, d = 0;
    if (colon == std::string::npos)
        return aspect;
    const std::string a = aspect.substr(0, colon), b = aspect.substr(colon + 1);
    if (std::from_chars(a.data(), a.data() + a.size(), n).ptr != a.data() + a.size() ||
        std::from_chars(b.data(), b.data() + b.size(), d).ptr != b.data() + b.size() || n <= 0 || d <= 0)
        return aspect;
    VfGraph::frameAspect(out3D, &n, &d);
    return num(n) + ":" + num(d);
}

struct Context
{
    Context(const TcJob& j, const std::vector<TcFileInfo>& i, const std::vector<TcInputSource>& s,
            std::string* e)
        : job(j), infos(i), sources(s), error(e)
    {
    }

    const TcJob& job;
    const std::vector<TcFileInfo>& infos;
    const std::vector<TcInputSource>& sources;
    int width = 0, height = 0;
    std::string rate;
    int sampleRate = 44100;
    std::string layout;
    bool merge = false;
    int frameWidth = 0, frameHeight = 0; // the output size, or the two views of a full-size 3D layout
    int out3D = 0;
    int nextPictureInput = 0;
    int nextEdit = 0;
    bool video = false, audio = false; // the streams the output carries
    bool holdLastPicture = false;
    bool soundBesidePicture = false; // one output of both, not a merge
    // Pictures the graph overlays, read after the inputs: by name, or
    // through what the run holds.
    struct Picture
    {
        std::string path;
        std::shared_ptr<const TcHeldFile> held;
    };
    std::vector<Picture> pictureInputs;
    // Where the program reads each input cut from a start.
    std::vector<TcTrimStart> starts;
    std::string* error;
    std::vector<std::string>* warnings = nullptr;

    // A part is cut after decoding: the frame shown at its start may lie
    // before it, and a picture may pause or end inside it.
    bool cutAfterDecoding(int file) const
    {
        const TcInput& in = job.inputs[file];
        return in.seek > 0 || in.length > 0;
    }

    // The part's length as far as the file reaches, 0 when unknown.
    double partLength(int file) const
    {
        const TcInput& in = job.inputs[file];
        const double rest = infos[file].duration > 0 ? std::max(0.0, infos[file].duration - in.seek) : 0;
        if (in.length > 0)
            return rest > 0 ? std::min(in.length, rest) : in.length;
        return rest;
    }

    double lengthOf(int file) const
    {
        const TcInput& in = job.inputs[file];
        if (in.length > 0)
            return in.length;
        return std::max(0.0, infos[file].duration - in.seek);
    }

    // A stream of an input as the graph names it: by the program's number
    // for it where it reads only part of the file.
    std::string streamLabel(int file, int stream) const
    {
        return "[" + num(file) + ":" + num(sources[size_t(file)].streamRead(stream)) + "]";
    }

    const TcStreamInfo* stream(const TcSource& s) const
    {
        if (s.file < 0 || s.file >= static_cast<int>(infos.size()) || s.stream < 0 ||
            s.stream >= static_cast<int>(infos[s.file].streams.size()))
            return nullptr;
        return &infos[s.file].streams[s.stream];
    }
};

// The length a converted stream's file states for it, from the input's
// seek on, or -1 when it states none: a length guessed from the bitrate, or a
// stream without a length of its own beside streams that are left out (a
// file's length may end with a sound or words the output does not carry).
// A disc states its title's or playlist's length.
double statedLength(const Context& c, const TcGroup& grp, const TcSource& src)
{
    const TcFileInfo& info = c.infos[src.file];
    const TcInput& in = c.job.inputs[src.file];
    const TcStreamInfo* s = c.stream(src);
    if (info.durationGuessed || !s)
        return -1;
    double end = info.duration;
    if (c.sources[src.file].disc.empty() && !c.sources[src.file].fed() && s->end > 0) {
        end = s->end;
    } else if (c.sources[src.file].disc.empty() && !c.sources[src.file].fed()) {
        for (size_t k = 0; k < info.streams.size(); ++k) {
            const TcStreamInfo& other = info.streams[k];
            const bool timed =
                (other.type == 'v' && !other.attachedPicture) || other.type == 'a' || other.type == 's';
            const bool converted = int(k) == src.stream || int(k) == in.subIdx ||
                                   (grp.video.file == src.file && grp.video.stream == int(k)) ||
                                   (grp.audio.file == src.file && grp.audio.stream == int(k));
            if (timed && !converted)
                return -1;
        }
    }
    if (end <= 0)
        return -1;
    const double rest = std::max(0.0, end - std::max(0.0, in.seek));
    return in.length > 0 ? std::min(in.length, rest) : rest;
}

// Where a converted stream ends as its own file states it, from the input's
// seek on, and where it begins; no end where the file states none for it.
// A disc states only its title's length. A picture's last frame may last
// longer than the output keeps it (a writer that times frames by their
// count), so a picture is held to the start of its last frame, and only
// where no frame lasts longer than one at its rate.
TcOutputCheck::Plan::Stream ownLength(const Context& c, const TcSource& src)
{
    TcOutputCheck::Plan::Stream own;
    const TcStreamInfo* s = src.kind == TcSource::Stream ? c.stream(src) : nullptr;
    if (!s || s->end <= 0 || c.infos[src.file].durationGuessed || !c.sources[src.file].disc.empty() ||
        c.sources[src.file].fed() || (s->type == 'v' && s->frameTime <= 0))
        return own;
    const TcInput& in = c.job.inputs[src.file];
    const double seek = std::max(0.0, in.seek);
    const double rest = s->end - (s->type == 'v' ? s->frameTime : 0) - seek;
    if (rest <= 0)
        return own;
    own.seconds = in.length > 0 ? std::min(in.length, rest) : rest;
    own.lead = std::min(own.seconds, std::max(0.0, s->begin - seek));
    return own;
}

// The cover picture of the file a sound comes from, if it has one.
TcSource coverOf(const Context& c, const TcSource& sound)
{
    if (sound.kind != TcSource::Stream)
        return TcSource();
    const std::vector<TcStreamInfo>& streams = c.infos[sound.file].streams;
    for (size_t k = 0; k < streams.size(); ++k) {
        if (streams[k].type == 'v' && streams[k].attachedPicture)
            return TcSource{TcSource::Stream, sound.file, static_cast<int>(k)};
    }
    return TcSource();
}

// The graph counts an input's times from the part's start before the part
// is cut.
void shiftCutInput(const Context& c, int file, bool audio, std::vector<std::string>* f)
{
    if (c.job.inputs[file].seek <= 0)
        return;
    // A picture's times may come in whole frames (an Ogg file's, an AVI's):
    // moved by part of a frame there, two frames would round to one time.
    if (!audio)
        f->push_back("settb=AVTB");
    f->push_back(std::string(audio ? "asetpts" : "setpts") + "=PTS-" + dec(c.starts[size_t(file)].shift) +
                 "/TB");
}

std::string videoOf(Context& c, Graph& g, const TcSource& src, double length)
{
    std::vector<std::string> f;
    std::string cur;
    const TcInput* in = nullptr;
    if (src.kind == TcSource::Color) {
        f.push_back("color=c=black:s=" + num(c.frameWidth) + "x" + num(c.frameHeight) + ":r=" + c.rate +
                    ":d=" + dec(length));
        cur = g.chain("", f);
        f.clear();
    } else {
        in = &c.job.inputs[src.file];
        const TcStreamInfo* s = c.stream(src);
        cur = c.streamLabel(src.file, src.stream);
        shiftCutInput(c, src.file, false, &f);
        // Frames from before the start show at the start, edited as the
        // rest of the part.
        if (c.cutAfterDecoding(src.file))
            f.push_back("setpts=max(PTS\\,0)");
        if (in->video.deinterlace)
            f.push_back(VfGraph::deinterlaceFilter());
        if (in->subIdx >= 0) {
            const TcSource sub{TcSource::Stream, src.file, in->subIdx};
            const TcStreamInfo* si = c.stream(sub);
            if (!si || si->type != 's') {
                c.warnings->push_back("input " + num(src.file) + " has no subtitle stream " +
                                      num(in->subIdx));
            } else if (si->bitmapSubtitle) {
                cur = g.chain(cur, f);
                f.clear();
                std::string pictures = c.streamLabel(src.file, in->subIdx);
                std::vector<std::string> shift;
                shiftCutInput(c, src.file, false, &shift);
                pictures = g.chain(pictures, shift);
                const std::string to = g.label();
                g.add(cur + pictures + "overlay" + to);
                cur = to;
            } else {
                // Text subtitles are read by the filter from the file itself;
                // a path is written into the graph only when it needs no
                // escaping there.
                const TcInputSource& file = c.sources[src.file];
                const std::string path = file.held ? heldName(c.sources, size_t(src.file)) : file.path;
                if (path.empty()) {
                    c.warnings->push_back("subtitles not burnt in: the filter reads only files");
                } else if (path.find_first_of("'\\:,;[]=\"") != std::string::npos || path.back() == ' ') {
                    c.warnings->push_back("subtitles not burnt in: the path holds characters of the filter "
                                          "syntax: " +
                                          path);
                } else {
                    int nth = 0;
                    for (int k = 0; k < in->subIdx; ++k)
                        nth += c.infos[src.file].streams[k].type == 's' ? 1 : 0;
                    // The filter times from the file's start; the frames from the seek.
                    if (in->seek > 0)
                        f.push_back("setpts=PTS+" + dec(in->seek) + "/TB");
                    f.push_back("subtitles=filename=" + path + ":si=" + num(nth));
                    if (in->seek > 0)
                        f.push_back("setpts=PTS-" + dec(in->seek) + "/TB");
                }
            }
        }
        cur = g.chain(cur, f);
        f.clear();
        VfGraph::Labels labels;
        labels.in = cur;
        labels.out = g.label();
        labels.prefix = "e" + num(c.nextEdit++) + "_";
        VfEdit edit = in->video;
        edit.deinterlace = false; // done above, before the subtitles are drawn
        if (edit.watermark) {
            labels.wm = "[" + num(c.nextPictureInput++) + ":v]";
            c.pictureInputs.push_back({in->wmFile, c.sources[src.file].watermark});
        }
        std::string text;
        if (!VfGraph::build(edit, VfSource{s->width, s->height, s->sarNum, s->sarDen}, c.width, c.height, 1.0,
                            labels, &text, c.error))
            return std::string();
        g.add(text);
        cur = labels.out;
    }
    if (!in)
        f.push_back("setsar=1");
    if (in && c.cutAfterDecoding(src.file)) {
        // A pause in the picture holds its last frame, as a player shows it,
        // and with sound beside it the last picture is held to the part's
        // end (the sound ends the output where the file ends).
        const double part = c.partLength(src.file);
        if (c.holdLastPicture && part > 0)
            f.push_back("tpad=stop_mode=clone:stop_duration=" + dec(part));
        // Each time of the output shows the last frame at or before it, as
        // a player does: the frame shown at the start is the first one. A
        // frame within the slack after a time counts as at it; in a file's
        // own units, so that a frame after it is never taken for it.
        f.push_back("setpts=PTS-floor(" + dec(FrameTime::kSlack) + "/TB)");
        f.push_back("fps=" + c.rate + ":start_time=0:round=up");
        if (part > 0)
            f.push_back("trim=end=" + dec(part));
    }
    if (c.merge) {
        // A part cut above has its rate; another rate filter after the cut
        // would repeat its last picture up to the first one the cut dropped,
        // which may lie far later (in a stream read from its start).
        if (!in || !c.cutAfterDecoding(src.file))
            f.push_back("fps=" + c.rate);
        f.push_back("format=yuv420p");
    }
    return g.chain(cur, f);
}

std::string audioOf(Context& c, Graph& g, const TcSource& src, double length)
{
    std::vector<std::string> f;
    std::string from;
    if (src.kind == TcSource::Silence) {
        f.push_back("aevalsrc=0:s=" + num(c.sampleRate) + ":d=" + dec(length));
    } else {
        from = c.streamLabel(src.file, src.stream);
        // The WMA decoder gives its first samples two frames after the
        // file's start, at the times of the packets it read them from: read
        // whole, the sound would start there, and come out that much earlier
        // than the same sound of a part. It starts at the file's start.
        const TcStreamInfo* s = c.stream(src);
        if (c.job.inputs[src.file].seek <= 0 && s && s->codec.compare(0, 3, "wma") == 0)
            f.push_back("aresample=first_pts=0");
        shiftCutInput(c, src.file, true, &f);
        if (c.cutAfterDecoding(src.file)) {
            const double part = c.partLength(src.file);
            f.push_back("atrim=start=0" + (part > 0 ? ":end=" + dec(part) : std::string()));
            // A part of a picture that runs on past the sound's end keeps
            // its sound to its end, silent there, as a player plays it; one
            // that starts after it is not refused for having none.
            if (c.soundBesidePicture && part > 0 && s && s->end > 0 &&
                s->end < c.job.inputs[src.file].seek + part)
                f.push_back("apad=whole_dur=" + dec(part));
        }
        const int volume = c.job.inputs[src.file].volume;
        if (volume != 256)
            f.push_back("volume=" + dec(std::max(0, volume) / 256.0));
    }
    if (c.merge || src.kind == TcSource::Silence) {
        f.push_back("aresample=" + num(c.sampleRate));
        if (!c.layout.empty())
            f.push_back("aformat=channel_layouts=" + c.layout);
    }
    if (f.empty())
        f.push_back("anull");
    return g.chain(from, f);
}

} // namespace

bool TcArgs::PresetArgs(const std::string& text, std::vector<std::string>* args, std::string* error)
{
    args->clear();
    size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        ++number;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        line = line.substr(first);
        const size_t eq = line.find('=');
        // The reasons name the line, never its text: the file may not be a preset at all.
        if (eq == std::string::npos || eq == 0) {
            *error = "line " + std::to_string(number) + " of the preset is not key=value";
            return false;
        }
        // The preset is the video codec's; its options must not reach the audio encoder.
        const std::string key = line.substr(0, eq);
        const std::vector<std::string> pair = {"-" + key + (key.find(':') == std::string::npos ? ":v" : ""),
                                               line.substr(eq + 1)};
        std::string why;
        if (!TcParser::CheckExtraOptions(pair, &why)) {
            *error = "line " + std::to_string(number) + " of the preset sets an option that is not allowed";
            return false;
        }
        args->insert(args->end(), pair.begin(), pair.end());
    }
    return true;
}

bool TcArgs::TooMany(size_t files, std::string* error)
{
    size_t limit = 0;
    const size_t most = TcSpawn::MostPassed(kFirstHeldFd, &limit);
    if (files <= most)
        return false;
    *error = "too many files in one conversion: " + std::to_string(files) + " where the system's limit of " +
             std::to_string(limit) + " open files allows " + std::to_string(most);
    return true;
}

bool TcArgs::SortMaps(const TcJob& job, const std::vector<TcFileInfo>& infos, std::vector<TcGroup>* groups,
                      std::string* error)
{
    const std::vector<TcInputSource> none;
    const Context c(job, infos, none, error);
    *groups = job.groups;
    for (TcGroup& grp : *groups) {
        for (const TcSource& m : grp.plainMaps) {
            const TcStreamInfo* s = c.stream(m);
            if (!s) {
                *error = "input " + num(m.file) + " has no stream " + num(m.stream);
                return false;
            }
            TcSource src = m;
            src.kind = TcSource::Stream;
            if (s->type == 'v' && !s->attachedPicture && grp.video.kind == TcSource::None)
                grp.video = src;
            else if (s->type == 'a' && grp.audio.kind == TcSource::None)
                grp.audio = src;
        }
        if (grp.video.kind == TcSource::Stream && c.stream(grp.video) && c.stream(grp.video)->attachedPicture)
            grp.video = TcSource();
        for (const TcSource* src : {&grp.video, &grp.audio}) {
            if (src->kind == TcSource::Stream) {
                const TcStreamInfo* s = c.stream(*src);
                if (!s || s->type != (src == &grp.video ? 'v' : 'a')) {
                    *error = "input " + num(src->file) + " has no " +
                             (src == &grp.video ? "video" : "audio") + " stream " + num(src->stream);
                    return false;
                }
            }
        }
    }
    return true;
}

namespace {

// What the job's files cannot give the output; false, and *c.error says
// why.
bool convertible(const Context& c, const std::vector<TcGroup>& groups)
{
    const TcJob& job = c.job;
    const TcOutput& out = job.output;
    const std::vector<TcFileInfo>& infos = c.infos;
    const bool video = c.video, audio = c.audio;
    std::string* error = c.error;
    if (!video && !audio) {
        // A source of one kind alone, given a profile of the other.
        const auto holds = [&infos](char type) {
            return std::any_of(infos.begin(), infos.end(), [type](const TcFileInfo& info) {
                return std::any_of(info.streams.begin(), info.streams.end(), [type](const TcStreamInfo& s) {
                    return s.type == type && !s.attachedPicture;
                });
            });
        };
        *error = holds('v') && !holds('a')   ? "nothing to convert: the source has no sound"
                 : holds('a') && !holds('v') ? "nothing to convert: the source has no picture"
                                             : "nothing to convert: no video and no audio stream";
        return false;
    }
    for (const TcGroup& grp : groups) {
        if (audio && grp.audio.kind == TcSource::Stream && infos[grp.audio.file].soundReadShort) {
            *error = "the source's sound cannot be read whole";
            return false;
        }
    }
    // The PSP's MP4 takes exactly one picture and one sound.
    if (out.format == "psp" && (!video || !audio)) {
        *error = !video ? "the PSP format needs a picture, and the source has none"
                        : "the PSP format needs sound, and the source has none";
        return false;
    }
    for (size_t i = 0; i < job.inputs.size(); ++i) {
        const double seek = job.inputs[i].seek;
        const TcFileInfo& info = infos[i];
        if (seek > 0 && info.duration > 0 && !info.durationGuessed && seek >= info.duration) {
            char text[128];
            snprintf(text, sizeof text, "the trim starts at %.2f s, after the source's end at %.2f s", seek,
                     info.duration);
            *error = text;
            return false;
        }
    }
    // A part of the sound alone that starts after the sound's end holds
    // nothing; beside a picture, it would be silence.
    for (const TcGroup& grp : groups) {
        const TcStreamInfo* heard = c.stream(grp.audio);
        if (audio && !video && !c.merge && heard && !infos[grp.audio.file].durationGuessed &&
            heard->end > 0 && job.inputs[grp.audio.file].seek >= heard->end) {
            *error = "the source has no sound in the part converted";
            return false;
        }
    }
    return true;
}

// The size and 3D layout of the output's frames, and whether its last
// picture is held to the sound's end.
bool frameOf(Context& c, const std::vector<TcGroup>& groups)
{
    const TcJob& job = c.job;
    const TcOutput& out = job.output;
    const std::vector<TcFileInfo>& infos = c.infos;
    const bool video = c.video, audio = c.audio;
    std::string* error = c.error;
    // Where the file states that its sound ends before its picture, the
    // picture is not held to the sound's end; nor where the file lost its
    // end: its picture stops where it is cut, for the written output to show.
    const TcStreamInfo* shown = c.stream(groups[0].video);
    const TcStreamInfo* heard = c.stream(groups[0].audio);
    c.soundBesidePicture = video && audio && !c.merge;
    c.holdLastPicture = video && audio && !c.merge && shown && heard &&
                        !(shown->end > 0 && heard->end > 0 && heard->end < shown->end) &&
                        !infos[groups[0].video.file].shortOfHeader;

    c.width = out.width;
    c.height = out.height;
    if (c.width <= 0 || c.height <= 0) {
        for (const TcGroup& grp : groups) {
            if (grp.video.kind == TcSource::Stream) {
                c.width = c.stream(grp.video)->width;
                c.height = c.stream(grp.video)->height;
                break;
            }
        }
        if (c.width <= 0 || c.height <= 0) {
            c.width = 320;
            c.height = 240;
        }
    }
    // Encoders of subsampled pictures take even sizes only.
    c.width = std::max(2, c.width & ~1);
    c.height = std::max(2, c.height & ~1);
    // One layout for the whole output: a merge cannot join frames of two sizes.
    bool layoutSet = false;
    for (const TcGroup& grp : groups) {
        if (grp.video.kind != TcSource::Stream)
            continue;
        const VfEdit& e = job.inputs[grp.video.file].video;
        int w = 0, h = 0, layoutW = 0, layoutH = 0;
        VfGraph::frameSize(e.out3D, c.width, c.height, &w, &h);
        VfGraph::frameSize(c.out3D, c.width, c.height, &layoutW, &layoutH);
        if (layoutSet && (w != layoutW || h != layoutH)) {
            *error = "the merged inputs ask for different 3D layouts";
            return false;
        }
        if (!layoutSet)
            c.out3D = e.out3D;
        layoutSet = true;
    }
    VfGraph::frameSize(c.out3D, c.width, c.height, &c.frameWidth, &c.frameHeight);
    return true;
}

// The labels of the graph's outputs.
struct GraphOut
{
    std::string video, audio;
    bool preview = false;
};

// The filter graph: each group's picture and sound cut and edited, the
// groups joined, the small frames of the preview split off.
bool graphOf(Context& c, const std::vector<TcGroup>& groups, Graph& g, TcPlan* plan, GraphOut* go)
{
    const TcJob& job = c.job;
    const TcOutput& out = job.output;
    const bool video = c.video, audio = c.audio;
    std::string* error = c.error;
    c.nextPictureInput = static_cast<int>(job.inputs.size());
    std::vector<std::string> vLabels, aLabels;
    double stated = 0; // below 0 once a converted stream states no length
    for (const TcGroup& grp : groups) {
        // A merged stream ends where its last part does, after the parts
        // before it.
        const double before = stated;
        for (auto [src, own] :
             {std::pair{&grp.video, &plan->videoStream}, {&grp.audio, &plan->audioStream}}) {
            *own = before < 0 ? TcOutputCheck::Plan::Stream() : ownLength(c, *src);
            own->seconds += own->seconds > 0 ? before : 0;
        }
        double length = 0;
        double groupStated = 0;
        for (const TcSource* src : {&grp.video, &grp.audio}) {
            if (src->kind != TcSource::Stream)
                continue;
            length = std::max(length, c.lengthOf(src->file));
            if (src == &grp.video ? !video : !audio)
                continue;
            const double l = statedLength(c, grp, *src);
            groupStated = l < 0 || groupStated < 0 ? -1 : std::max(groupStated, l);
        }
        stated = stated < 0 || groupStated < 0 ? -1 : stated + groupStated;
        if (c.merge && length <= 0) {
            *error = "a merged input has no known length";
            return false;
        }
        if (video) {
            const TcSource src = grp.video.kind == TcSource::None ? TcSource{TcSource::Color} : grp.video;
            const std::string l = videoOf(c, g, src, length);
            if (l.empty())
                return false;
            vLabels.push_back(l);
        }
        if (audio) {
            const TcSource src = grp.audio.kind == TcSource::None ? TcSource{TcSource::Silence} : grp.audio;
            aLabels.push_back(audioOf(c, g, src, length));
        }
    }
    std::string vOut = video ? vLabels[0] : std::string();
    std::string aOut = audio ? aLabels[0] : std::string();
    if (c.merge) {
        std::string s;
        for (size_t i = 0; i < groups.size(); ++i)
            s += (video ? vLabels[i] : "") + (audio ? aLabels[i] : "");
        vOut = video ? "[vout]" : "";
        aOut = audio ? "[aout]" : "";
        g.add(s + "concat=n=" + num(groups.size()) + ":v=" + (video ? "1" : "0") +
              ":a=" + (audio ? "1" : "0") + vOut + aOut);
    }
    const bool preview = video && out.preview && out.previewWidth > 0 && out.previewHeight > 0;
    if (preview) {
        const std::string main = g.label(), small = g.label();
        g.add(vOut + "split" + main + small);
        plan->previewWidth = out.previewWidth;
        plan->previewHeight = out.previewHeight;
        plan->previewRate = 4;
        g.add(small + "fps=4,scale=" + num(out.previewWidth) + ":" + num(out.previewHeight) +
              ",format=bgr24[pv]");
        vOut = main;
    }

    plan->expectedSeconds = std::max(0.0, stated);
    go->video = vOut;
    go->audio = aOut;
    go->preview = preview;
    return true;
}

// A held file reaches the program at the next of the held numbers: the
// sources' in their order (as heldName counts them), the pictures after.
bool hold(const std::string& path, const std::shared_ptr<const TcHeldFile>& file, TcPlan* plan,
          std::string* url, std::string* error)
{
    if (TcArgs::TooMany(plan->held.size() + 1, error))
        return false;
    const int fd = TcArgs::kFirstHeldFd + int(plan->held.size());
    plan->held.push_back({fd, path, file});
    *url = "file:/dev/fd/" + num(fd);
    return true;
}

// The program's inputs: the sources, each from where its part is read,
// then the pictures the graph overlays.
bool inputsOf(const Context& c, TcPlan* plan)
{
    const TcJob& job = c.job;
    const std::vector<TcInputSource>& sources = c.sources;
    std::string* error = c.error;
    std::vector<std::string>& a = plan->args;
    for (size_t i = 0; i < job.inputs.size(); ++i) {
        const TcInput& in = job.inputs[i];
        const TcInputSource& src = sources[i];
        // The graph cuts the part from what is decoded.
        if (in.seek > 0) {
            const TcTrimStart& start = c.starts[i];
            if (!start.fromStart)
                a.insert(a.end(), {"-noaccurate_seek", "-ss", dec(start.seek)});
            a.insert(a.end(), {"-itsoffset", dec(start.lead)});
        }
        std::string url = src.url;
        if (src.fed()) {
            if (int(plan->feeds.size()) == TcArgs::kMaxFeeds) {
                *error = "too many DVD titles or chapters in one conversion";
                return false;
            }
            const int fd = TcArgs::kFirstFeedFd + int(plan->feeds.size());
            plan->feeds.push_back({fd, src.feedAddress, std::max(0LL, src.fromByte)});
            url = "pipe:" + num(fd);
        } else if (src.held) {
            if (!hold(src.path, src.held, plan, &url, error))
                return false;
        }
        if (!src.fed())
            url = src.within(url);
        a.insert(a.end(), src.options.begin(), src.options.end());
        a.insert(a.end(), {"-i", url});
    }
    for (const Context::Picture& picture : c.pictureInputs) {
        std::string url = "file:" + picture.path;
        if (picture.held && !hold(picture.path, picture.held, plan, &url, error))
            return false;
        a.insert(a.end(), {"-i", url});
    }
    return true;
}

// The graph's outputs mapped into the output file, with its format and
// encoders, and the preview's frames into their pipe.
void outputOf(const Context& c, const std::vector<TcGroup>& groups, const std::string& outputPath,
              const std::vector<std::string>& presetArgs, const GraphOut& go, TcPlan* plan)
{
    const TcOutput& out = c.job.output;
    const bool video = c.video, audio = c.audio;
    std::vector<std::string>& a = plan->args;
    if (video)
        a.insert(a.end(), {"-map", go.video});
    if (audio)
        a.insert(a.end(), {"-map", go.audio});
    // The cover of the first sound comes along, mapped or not.
    TcSource cover =
        !video && audio && carriesCover(out, outputPath) ? coverOf(c, groups[0].audio) : TcSource();
    const bool coverAsMp4 = cover.kind == TcSource::Stream && isQuickTime(out, outputPath);
    if (coverAsMp4 && !mp4KeepsCover(out)) {
        plan->warnings.push_back("the cover is left out: QuickTime files keep it only with sound the MP4 "
                                 "writer takes");
        cover = TcSource();
    }
    if (cover.kind == TcSource::Stream && coverAsMp4)
        a.insert(a.end(), {"-f", "mp4", "-brand", "qt  "});
    else if (!out.format.empty())
        a.insert(a.end(), {"-f", out.format});
    if (video) {
        if (!out.vcodec.empty())
            a.insert(a.end(), {"-c:v", out.vcodec});
        if (out.vbitrate > 0)
            a.insert(a.end(), {"-b:v", num(out.vbitrate)});
        if (out.tolerance > 0)
            a.insert(a.end(), {"-bt", num(out.tolerance)});
        if (!out.aspect.empty())
            a.insert(a.end(), {"-aspect", frameAspect(out.aspect, c.out3D)});
        if (!out.rate.empty())
            a.insert(a.end(), {"-r", out.rate});
        a.insert(a.end(), presetArgs.begin(), presetArgs.end());
        if (!out.pixFmt.empty())
            a.insert(a.end(), {"-pix_fmt", out.pixFmt});
    }
    if (cover.kind == TcSource::Stream)
        a.insert(a.end(), {"-map", num(cover.file) + ":" + num(cover.stream), "-c:v", "copy",
                           "-disposition:v:0", "attached_pic"});
    if (audio) {
        if (!out.acodec.empty())
            a.insert(a.end(), {"-c:a", out.acodec});
        if (out.sampleRate > 0)
            a.insert(a.end(), {"-ar", num(out.sampleRate)});
        if (out.channels > 0)
            a.insert(a.end(), {"-ac", num(out.channels)});
        if (out.abitrate > 0)
            a.insert(a.end(), {"-b:a", num(out.abitrate)});
    }
    double part = 0;
    for (const TcSource* src : {&groups[0].video, &groups[0].audio}) {
        if (!c.merge && src->kind == TcSource::Stream && c.cutAfterDecoding(src->file))
            part = std::max(part, c.partLength(src->file));
    }
    if (part > 0) {
        a.insert(a.end(), {"-t", dec(part)});
        // A held picture lasts only while the sound plays.
        if (c.holdLastPicture) {
            a.push_back("-shortest");
            plan->videoStream.seconds = std::min(plan->videoStream.seconds, plan->audioStream.seconds);
        }
    }
    a.insert(a.end(), out.extra.begin(), out.extra.end());
    if (out.bitexact)
        a.insert(a.end(), {"-flags", "+bitexact"});
    a.push_back("file:" + outputPath);
    if (go.preview)
        a.insert(a.end(),
                 {"-map", "[pv]", "-f", "rawvideo", "-pix_fmt", "bgr24", "pipe:" + num(TcArgs::kPreviewFd)});
}

// What the finished output is checked against.
void checksOf(const Context& c, const std::vector<TcGroup>& groups, TcPlan* plan)
{
    const TcJob& job = c.job;
    const std::vector<TcFileInfo>& infos = c.infos;
    const std::vector<TcInputSource>& sources = c.sources;
    const bool video = c.video, audio = c.audio;
    double lead = -1;
    for (const TcSource* src : {&groups[0].video, &groups[0].audio}) {
        const TcStreamInfo* s = src->kind == TcSource::Stream ? c.stream(*src) : nullptr;
        if (!s || (src == &groups[0].video ? !video : !audio) || !sources[src->file].disc.empty() ||
            sources[src->file].fed())
            continue;
        const double l = std::max(0.0, s->begin - std::max(0.0, job.inputs[src->file].seek));
        lead = lead < 0 ? l : std::min(lead, l);
    }
    plan->leadSeconds = std::max(0.0, lead);
    // A part that ends before the source's end does not reach its zeros,
    // its lost end or the data its header lacks.
    for (size_t i = 0; i < job.inputs.size() && i < infos.size(); ++i) {
        const TcInput& in = job.inputs[i];
        plan->sourceCut = plan->sourceCut || ((infos[i].endsInZeros || infos[i].endLost) && in.length <= 0);
        plan->shortOfHeader = plan->shortOfHeader || infos[i].reachesLoss(in.seek, in.length);
        plan->lengthFound = plan->lengthFound || infos[i].lengthFound;
        plan->part = plan->part || in.seek > 0 || in.length > 0;
    }
    plan->from = c.merge || job.inputs.empty() ? 0 : std::max(0.0, job.inputs[0].seek);
    plan->dataEnd = c.merge || infos.empty() || !infos[0].headerCut ? 0 : infos[0].heldEnd;
}

} // namespace

bool TcArgs::Build(const TcJob& job, const std::vector<TcInputSource>& sources, const std::string& outputPath,
                   const std::vector<TcFileInfo>& infos, const std::vector<std::string>& presetArgs,
                   TcPlan* plan, std::string* error)
{
    const TcOutput& out = job.output;
    Context c(job, infos, sources, error);
    c.warnings = &plan->warnings;
    c.merge = job.groups.size() > 1;
    c.rate = out.rate.empty() ? std::string("25") : out.rate;
    if (out.sampleRate > 0)
        c.sampleRate = out.sampleRate;
    c.layout = out.channels == 1 ? "mono" : out.channels == 2 ? "stereo" : "";
    for (size_t i = 0; i < job.inputs.size(); ++i)
        c.starts.push_back(job.inputs[i].seek > 0 ? TcTrimStart::Of(job.inputs[i].seek, sources[i])
                                                  : TcTrimStart());

    std::vector<TcGroup> groups;
    if (!SortMaps(job, infos, &groups, error))
        return false;
    c.video = !out.noVideo && std::any_of(groups.begin(), groups.end(), [](const TcGroup& grp) {
        return grp.video.kind != TcSource::None;
    });
    c.audio = !out.noAudio && std::any_of(groups.begin(), groups.end(), [](const TcGroup& grp) {
        return grp.audio.kind != TcSource::None;
    });
    if (!convertible(c, groups) || !frameOf(c, groups))
        return false;
    Graph g;
    GraphOut go;
    if (!graphOf(c, groups, g, plan, &go))
        return false;
    plan->args = {"-hide_banner", "-nostdin", "-nostats",      "-loglevel", "error",
                  "-progress",    "pipe:1",   "-stats_period", "0.25",      "-y"};
    if (!inputsOf(c, plan))
        return false;
    plan->args.insert(plan->args.end(), {"-filter_complex", g.text()});
    outputOf(c, groups, outputPath, presetArgs, go, plan);
    checksOf(c, groups, plan);
    plan->outputPath = outputPath;
    plan->video = c.video;
    plan->audio = c.audio;
    return true;
}
