/*
 * Turns the records of a conversion task into the text of an engine command line, and cuts such a
 * text back into arguments. Builder collects the text in order: an input's options and address,
 * the stream maps, then the output options and address. The two build functions first settle which
 * kinds of stream the output gets, and the later pieces follow that choice. A refused value ends
 * the build with a message, so *line is written only on success. Split reads the quoting that
 * Builder writes.
 */
#include "FfCommandLine.h"

#include "FfHelper.h"
#include "ff_quoting.h"
#include "ff_streams.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const int kMaxWatermarkPath = 4096;

std::string num(long long v)
{
    return std::to_string(v);
}

// How far the rate may stray: twice the bitrate, as far as the encoder's
// tolerance reaches (a whole number of bits per second).
long long tolerance(int bitrate)
{
    // The product is formed in 64 bits because twice a large int would overflow: 800000 gives
    // 1600000, while 1500000000 gives 3000000000 and is cut to 2147483647.
    return std::min(2LL * bitrate, static_cast<long long>(std::numeric_limits<int>::max()));
}

// Always '.', whatever the process locale.
std::string fixed3(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    return std::string(buf, r.ptr);
}

// After a method returns false the caller must give up, since the text may end in the middle of an
// option. The context is held by reference and has to outlive the builder.
class Builder
{
public:
    Builder(const CI_Context& ctx, std::string* error) : m_ctx(ctx), m_error(error) {}

    bool ok() const { return m_ok; }
    std::string& text() { return m_text; }

    void add(const std::string& s) { m_text += s; }

    // A value written between double quotes in the quoting form; it must end
    // inside its field.
    bool quoted(const char* what, const char* field, size_t size)
    {
        const size_t len = strnlen(field, size);
        if (len == size)
            return fail(std::string(what) + " is too long");
        return quotedText(what, std::string(field, len));
    }

    bool quotedText(const char* what, const std::string& value)
    {
        // An empty value would leave a bare pair of quotes, which Split drops, and the option
        // before it would then take the next word as its value.
        if (value.empty())
            return fail(std::string(what) + " is empty");
        m_text += '"';
        m_text += ff_quoting::Encode(value);
        m_text += "\" ";
        return true;
    }

    // A value written as one bare argument.
    bool token(const char* what, const char* field, size_t size, std::string* out)
    {
        const size_t len = strnlen(field, size);
        if (len == size)
            return fail(std::string(what) + " is too long");
        out->assign(field, len);
        // The bytes are read as unsigned so that those from 0x80 up, as in UTF-8 text, are not
        // taken for control characters. An empty field passes, and the caller decides whether it
        // may be left out.
        for (unsigned char c : *out) {
            if (c == '"' || c <= 0x20 || c == 0x7f)
                return fail(std::string(what) + " is not a plain word: " + *out);
        }
        return true;
    }

    bool fail(const std::string& message)
    {
        // Only the first failure is kept, so a later one cannot hide the cause. The constant false
        // lets callers return this call directly.
        if (m_ok && m_error)
            *m_error = message;
        m_ok = false;
        return false;
    }

    // Called for the input file and again for its external audio, so both get the same start and
    // length and stay in step.
    void trimArgs(const CIInput& in)
    {
        if (!(in.flags & CI_FLAG_TRIM))
            return;
        // startOffset counts into the seek: an offset of 1.4 and a trim start of 10 give -ss
        // 11.400. A sum of zero or less writes nothing.
        const double start = in.startOffset + in.trimStart;
        if (start > 0)
            add("-ss " + fixed3(start) + " ");
        if (FfCommandLine::CutsLength(in))
            add("-it " + fixed3(in.trimLength) + " ");
    }

    void volumeArg(const CIInput& in)
    {
        if ((in.flags & CI_FLAG_EFFECT) && in.effect.volume != 256)
            add("-ivol " + num(in.effect.volume) + " ");
    }

    // Writes one input. The options stand before -i because they belong to the input named next.
    // withAudio and withVideo tell whether the output takes that kind of stream from here; options
    // for a dropped one are left out.
    bool inputArgs(const CIInput& in, bool withAudio, bool withVideo)
    {
        trimArgs(in);
        if (withAudio)
            volumeArg(in);
        if (withVideo) {
            if (in.flags & CI_FLAG_3D) {
                add("-3di " + num(in.in3D) + " -3do " + num(in.out3D) + " -3d_depth " + num(in.depth) +
                    " -3d_switch " + num(in.swap) + " ");
                if (in.sdarW != 0 && in.sdarH != 0 && (in.in3D == 1 || in.in3D == 3))
                    add("-sdar_w " + num(in.sdarW) + " -sdar_h " + num(in.sdarH) + " ");
            }
            if (in.flags & CI_FLAG_EFFECT) {
                if (in.effect.deinterlace != 0)
                    add("-ideinterlace ");
                AVEffect e;
                FfHelper::ParseEffect(&e, &in.effect);
                if (e.brightness || e.contrast || e.saturation || e.hue)
                    add("-br " + num(e.brightness) + " -co " + num(e.contrast) + " -sa " + num(e.saturation) +
                        " -hue " + num(e.hue) + " ");
            }
            if (in.flags & CI_FLAG_CROP) {
                const int w = in.mediaInfo.width;
                const int h = in.mediaInfo.height;
                const CICrop& c = in.crop;
                if (c.left != 0)
                    add("-icl " + num(c.left) + " ");
                if (c.top != 0)
                    add("-ict " + num(c.top) + " ");
                // The right and bottom margins are derived from the picture size: width 1920, left
                // 100 and crop width 1700 give -icr 120. When left and crop width add up to the
                // picture width, the option is left out.
                if (w - c.left != c.width)
                    add("-icr " + num(w - c.left - c.width) + " ");
                if (h - c.top != c.height)
                    add("-icb " + num(h - c.top - c.height) + " ");
                add("-zoom " + num(in.zoom) + " ");
            }
            if ((in.flags & CI_FLAG_WATERMARK) && in.wmFile) {
                add("-wm_file ");
                // Looking one byte past the limit is enough to tell a path of 4096 bytes, which is
                // accepted, from a longer one, without reading a long text to its end.
                const size_t len = strnlen(in.wmFile, kMaxWatermarkPath + 1);
                if (len > kMaxWatermarkPath)
                    return fail("watermark path is too long");
                if (!quotedText("watermark path", std::string(in.wmFile, len)))
                    return false;
                add("-wm_x " + num(in.wmX) + " -wm_y " + num(in.wmY) + " -wm_w " + num(in.wmW) + " -wm_h " +
                    num(in.wmH) + " -wm_trans " + num(in.wmTrans) + " ");
            }
            add("-ividx " + num(in.videoIdx) + " ");
            if ((in.flags & CI_FLAG_SUBTITLE_INDEX) && in.subIdx != -1)
                add("-isidx " + num(in.subIdx) + " ");
        }
        add("-i ");
        return quoted("input address", in.file, sizeof in.file);
    }

    // The external entry that the audio index selects; null (and a failure)
    // when the index is outside the eight entries.
    const CIExtAudio* externalEntry(const CIInput& in)
    {
        // With external audio the audio index picks an entry of the table, not a stream; the
        // stream number inside that file is the entry's own.
        if (in.audioIdx < 0 || in.audioIdx >= CI_MAX_EXT_AUDIO) {
            fail("external audio entry " + num(in.audioIdx) + " does not exist");
            return nullptr;
        }
        return &in.extAudio[in.audioIdx];
    }

    bool externalAudioArgs(const CIInput& in)
    {
        if (!in.hasExtAudio)
            return true;
        const CIExtAudio* ext = externalEntry(in);
        if (!ext)
            return false;
        trimArgs(in);
        volumeArg(in);
        add("-i ");
        return quoted("external audio path", ext->file, sizeof ext->file);
    }

    bool outputArgs(const COOutput& out, bool audio, bool video)
    {
        std::string format;
        if (!token("container format", out.format, sizeof out.format, &format))
            return false;
        if (!format.empty())
            add("-f " + format + " ");
        if (video) {
            std::string vcodec;
            if (!token("video codec", out.vcodec, sizeof out.vcodec, &vcodec))
                return false;
            if (vcodec.empty())
                return fail("no video codec");
            add("-codec:v " + vcodec + " -s " + num(out.width) + "x" + num(out.height) + " -b:v " +
                num(out.vbitrate) + " -bt " + num(tolerance(out.vbitrate)) + " ");
            // Without a stated ratio the frame size serves as the ratio, which means square
            // pixels: 320 by 240 writes 320:240.
            if (out.ratioW != 0 && out.ratioH != 0)
                add("-aspect " + num(out.ratioW) + ":" + num(out.ratioH) + " ");
            else
                add("-aspect " + num(out.width) + ":" + num(out.height) + " ");
            // The rate is stored in thousandths of a frame per second: 29970 becomes -r 29.970.
            if (out.fps > 0)
                add("-r " + fixed3(out.fps / 1000.0) + " ");
            if (vcodec == "libx264") {
                const char* preset =
                    format == "ipod" ? "ffpresets/libx264-ipod640.ffpreset" : "ffpresets/libx264.ffpreset";
                const size_t len = strnlen(m_ctx.presetFolder, sizeof m_ctx.presetFolder);
                if (len == sizeof m_ctx.presetFolder)
                    return fail("preset folder is too long");
                add("-fpre ");
                if (!quotedText("preset file", std::string(m_ctx.presetFolder, len) + preset))
                    return false;
                add("-pix_fmt yuv420p ");
            }
            add("-pv " + num(m_ctx.preview) + " -pvw " + num(m_ctx.previewWidth) + " -pvh " +
                num(m_ctx.previewHeight) + " ");
        } else {
            add("-vn ");
        }
        if (audio) {
            std::string acodec;
            if (!token("audio codec", out.acodec, sizeof out.acodec, &acodec))
                return false;
            if (acodec.empty())
                return fail("no audio codec");
            add("-codec:a " + acodec + " -ar " + num(out.samplerate) + " -ac " + num(out.channels) +
                " -b:a " + num(out.abitrate) + " ");
        } else {
            add("-an ");
        }
        const size_t extraLen = strnlen(out.extra, sizeof out.extra);
        if (extraLen == sizeof out.extra)
            return fail("extra options are too long");
        if (extraLen > 0) {
            const std::string extra(out.extra, extraLen);
            for (unsigned char c : extra) {
                // A quote here could swallow the output address.
                if (c == '"' || c < 0x20 || c == 0x7f)
                    return fail("extra options hold a double quote or a control character: " + extra);
            }
            // The engine reads the file -fpre names; presets come from the
            // preset folder alone.
            size_t word = extra.find("-fpre");
            while (word != std::string::npos) {
                const size_t end = word + 5;
                if ((word == 0 || extra[word - 1] == ' ') && (end == extra.size() || extra[end] == ' '))
                    return fail("extra options may not name a preset file (-fpre): presets come from the "
                                "preset folder");
                word = extra.find("-fpre", end);
            }
            add(extra + " ");
        }
        add("-y ");
        return quoted("output address", out.file, sizeof out.file);
    }

private:
    const CI_Context& m_ctx;
    std::string* m_error;
    // The first word fills the program-name place of the argument list, so the real options start
    // at index 1.
    std::string m_text = "ffdummy -flags +bitexact ";
    bool m_ok = true;
};

} // namespace

// Input 0 is the file itself and input 1 its external audio, if it has one. The maps name streams
// by these numbers, so the order in which the inputs are written matters.
bool FfCommandLine::BuildTask(const CI_Context& ctx, const COOutput& out, const CIInput& in,
                              std::string* line, std::string* error)
{
    bool audio = ff_streams::HasAudio(in);
    bool video = ff_streams::HasVideo(in);
    // Settled before anything is written, so that input options, maps and output options agree on
    // the same streams.
    ff_streams::Keep(out, &audio, &video);

    Builder b(ctx, error);
    if (!b.inputArgs(in, audio, video))
        return false;
    if (audio && !b.externalAudioArgs(in))
        return false;
    if (video)
        b.add("-map 0:" + num(in.videoIdx) + " ");
    if (audio) {
        // The entry cannot be null here, because externalAudioArgs has already refused a bad
        // index.
        if (in.hasExtAudio)
            b.add("-map 1:" + num(b.externalEntry(in)->stream) + " ");
        else
            b.add("-map 0:" + num(in.audioIdx) + " ");
    }
    if (!b.outputArgs(out, audio, video))
        return false;
    *line = std::move(b.text());
    return true;
}

// The first input is written with its maps and the output options. Each later input follows as a
// group closed by -map_group, with black or silence in place of a kept stream it lacks.
bool FfCommandLine::BuildMergeTask(const CI_Context& ctx, const COOutput& out, const CIInput* inputs,
                                   int count, std::string* line, std::string* error)
{
    Builder b(ctx, error);
    if (count <= 0 || !inputs)
        return b.fail("a merge needs at least one input");

    bool audio = false;
    bool video = false;
    for (int i = 0; i < count; ++i) {
        audio = audio || ff_streams::HasAudio(inputs[i]);
        video = video || ff_streams::HasVideo(inputs[i]);
    }
    ff_streams::Keep(out, &audio, &video);

    const CIInput& first = inputs[0];
    const bool firstAudio = ff_streams::HasAudio(first);
    const bool firstVideo = ff_streams::HasVideo(first);
    if (!b.inputArgs(first, firstAudio && audio, firstVideo && video))
        return false;
    if (firstAudio && audio && !b.externalAudioArgs(first))
        return false;
    if (video) {
        if (firstVideo)
            b.add("-map 0:" + num(first.videoIdx) + " ");
        else
            b.add("-filter_complex \"color=black [fov0] \" -map [fov0] ");
    }
    // n is the highest input number used so far. It can run ahead of the loop index, because
    // external audio in use takes an input number of its own.
    int n = 0;
    if (audio) {
        if (!firstAudio) {
            b.add("-filter_complex \"aevalsrc=0 [foa0] \" -map [foa0] ");
        } else if (first.hasExtAudio) {
            b.add("-map 1:" + num(b.externalEntry(first)->stream) + " ");
            n = 1;
        } else {
            b.add("-map 0:" + num(first.audioIdx) + " ");
        }
    }
    if (!b.outputArgs(out, audio, video))
        return false;

    for (int i = 1; i < count; ++i) {
        const CIInput& in = inputs[i];
        const int k = n + 1;
        const bool thisAudio = ff_streams::HasAudio(in);
        const bool thisVideo = ff_streams::HasVideo(in);
        if (!b.inputArgs(in, thisAudio && audio, thisVideo && video))
            return false;
        if (thisAudio && audio && !b.externalAudioArgs(in))
            return false;
        const std::string ks = num(k);
        if (video) {
            // The null and anull filters pass a stream through unchanged; they give it a label
            // that -map can name, and the input number keeps the labels apart.
            if (thisVideo)
                b.add("-filter_complex \"[" + ks + ":" + num(in.videoIdx) + "] null [fov" + ks +
                      "] \" -map [fov" + ks + "] ");
            else
                b.add("-filter_complex \"color=black [fov" + ks + "] \" -map [fov" + ks + "] ");
        }
        int m = k;
        if (audio) {
            if (thisAudio && in.hasExtAudio) {
                // The file is input k, so its external audio is the one after it. With n at 0 the
                // file is 1, the audio is 2, and the next file becomes 3.
                m = n + 2;
                const std::string ms = num(m);
                b.add("-filter_complex \"[" + ms + ":" + num(b.externalEntry(in)->stream) + "] anull [foa" +
                      ms + "] \" -map [foa" + ms + "] ");
            } else if (thisAudio) {
                b.add("-filter_complex \"[" + ks + ":" + num(in.audioIdx) + "] anull [foa" + ks +
                      "] \" -map [foa" + ks + "] ");
            } else {
                b.add("-filter_complex \"aevalsrc=0 [foa" + ks + "] \" -map [foa" + ks + "] ");
            }
        }
        b.add("-map_group ");
        n = (audio && thisAudio && in.hasExtAudio) ? m : k;
    }
    if (!b.ok())
        return false;
    *line = std::move(b.text());
    return true;
}

bool FfCommandLine::CutsLength(const CIInput& in)
{
    if (!(in.trimLength > 0))
        return false;
    // With a duration of 60.7, start 0 and length 60 is the whole file, but a cut once
    // CI_FLAG_EXACT_LENGTH is set. Start 10 and length 50.6998 ends at 60.6998, less than half a
    // millisecond before the end, and is no cut.
    const double from = in.startOffset + in.trimStart;
    const double file = in.mediaInfo.duration;
    // The editors count whole seconds: from the start over all of them is the
    // whole file, the last partial second included.
    if (!(in.flags & CI_FLAG_EXACT_LENGTH) && from <= 0 && in.trimLength == std::floor(file))
        return false;
    // Less than the command line's millisecond short of the end is the end.
    return from + in.trimLength < file - 0.0005;
}

std::vector<std::string> FfCommandLine::Split(const std::string& line)
{
    // The line -i "ufile:a b" -y gives three arguments: -i, ufile:a b and -y. The quotes go, but
    // the encoding between them is left as it is.
    std::vector<std::string> args;
    size_t i = 0;
    const size_t end = line.size();
    while (i < end) {
        while (i < end && line[i] == ' ')
            ++i;
        if (i >= end)
            break;
        char stop = ' ';
        if (line[i] == '"') {
            stop = '"';
            ++i;
        }
        const size_t from = i;
        while (i < end && line[i] != stop)
            ++i;
        if (i > from)
            args.emplace_back(line, from, i - from);
        // Steps over the closing quote or space. A quoted argument that is not closed runs to the
        // end of the line.
        ++i;
    }
    return args;
}
