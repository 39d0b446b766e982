/*
 * Turns a start record into the engine's command line and splits such a line into arguments. build
 * appends options one by one through LineWriter, each limited by the option buffer, and puts the
 * input address last. Texts from the record are either checked as bare words or encoded and
 * quoted, so that split finds the same argument borders that build intended. The caller's line is
 * written only when every step has succeeded.
 */
#include "PreviewCommandLine.h"

#include "FfHelper.h"
#include "ff_quoting.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

class LineWriter
{
public:
    // Appends one formatted option; false when it would not fit the engine's
    // option buffer.
    bool add(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char buffer[PreviewCommandLine::OptionBufferSize];
        va_list args;
        va_start(args, format);
        const int n = vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        // vsnprintf returns the length the full text would need without its terminator, so 1023
        // characters fit the 1024-byte buffer and 1024 do not. A text that is cut short is not
        // appended at all.
        if (n < 0 || n >= static_cast<int>(sizeof buffer))
            return false;
        m_line.append(buffer, static_cast<size_t>(n));
        return true;
    }

    std::string m_line;
};

// Accepts the empty text. The unsigned type matters: bytes from 0x80 up, as in UTF-8, would be
// negative in a signed char and be refused as control characters.
bool bareWord(const std::string& text)
{
    for (unsigned char c : text) {
        if (c == '"' || c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

// Looks only at the part before the first colon, so "ufile:test.mp4" is tested as "ufile" and a
// "bd" in the path does not count.
bool isBluRayAddress(const std::string& address)
{
    const size_t colon = address.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string scheme = address.substr(0, colon);
    return scheme.find("bd") != std::string::npos || scheme.find("bf") != std::string::npos;
}

bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

std::string PreviewCommandLine::field(const char* text, size_t size)
{
    // strnlen stops at the field's size, so a field filled to its last byte needs no terminator.
    return std::string(text, strnlen(text, size));
}

bool PreviewCommandLine::build(const FfPreviewContext& context, std::string* line, std::string* error)
{
    const CIInput& in = context.input;
    const AVFileMediaInfo& info = in.mediaInfo;
    LineWriter w;
    // Once ok is false, the && chain skips the remaining options, and the failure is reported
    // before the address is added.
    bool ok = w.add("ffdummy ");

    const std::string winId = field(context.winId, sizeof context.winId);
    const std::string viewId = field(context.viewId, sizeof context.viewId);
    // The view is passed on only together with a window.
    if (!winId.empty()) {
        if (!bareWord(winId) || (!viewId.empty() && !bareWord(viewId)))
            return fail(error, "window identification is not a plain word");
        ok = ok && w.add("-winid %s ", winId.c_str());
        if (!viewId.empty())
            ok = ok && w.add("-viewid %s ", viewId.c_str());
    }
    ok = ok && w.add("-x %d -y %d ", context.frameWidth, context.frameHeight);

    if (in.flags & CI_FLAG_EFFECT) {
        if (in.effect.volume != 256)
            ok = ok && w.add("-vol %d ", in.effect.volume);
        if (in.effect.deinterlace != 0)
            ok = ok && w.add("-deinterlace ");
        AVEffect e;
        FfHelper::ParseEffect(&e, &in.effect);
        ok = ok && w.add("-br %d -co %d -sa %d -hue %d ", e.brightness, e.contrast, e.saturation, e.hue);
    }

    if (in.flags & CI_FLAG_TRIM) {
        // The trim start counts from startOffset: an offset of 600 and a start of 5 give "-ss
        // 605.000".
        const double s = in.startOffset + in.trimStart;
        if (s > 0)
            ok = ok && w.add("-ss %.3f ", s);
        if (in.trimLength != 0)
            ok = ok && w.add("-t %.3f ", in.trimLength);
    }

    if (info.videoCount > 0 && (in.flags & CI_FLAG_CROP)) {
        const CICrop& c = in.crop;
        if (c.left != 0)
            ok = ok && w.add("-cropleft %d ", c.left);
        if (c.top != 0)
            ok = ok && w.add("-croptop %d ", c.top);
        // The right and bottom options are margins: a width of 720, left 8 and a crop width of 704
        // leave 8. A margin of zero is left out.
        if (info.width - c.left != c.width)
            ok = ok && w.add("-cropright %d ", info.width - c.left - c.width);
        if (info.height - c.top != c.height)
            ok = ok && w.add("-cropbottom %d ", info.height - c.top - c.height);
        ok = ok && w.add("-zoom %d ", in.zoom);
    }

    if ((in.flags & CI_FLAG_WATERMARK) && in.wmFile) {
        // wmFile is a pointer without a size of its own, so the read is limited to the option
        // buffer's length.
        const std::string file = ff_quoting::Encode(field(in.wmFile, OptionBufferSize));
        if (!w.add("-wm_file \"%s\" -wm_x %d -wm_y %d -wm_w %d -wm_h %d -wm_trans %d ", file.c_str(), in.wmX,
                   in.wmY, in.wmW, in.wmH, in.wmTrans))
            return fail(error, "watermark path is too long");
    }

    if (in.flags & CI_FLAG_3D) {
        ok = ok && w.add("-3di %d -3do %d -3d_depth %d -3d_switch %d ", in.in3D, in.out3D, in.depth, in.swap);
        if (in.sdarW != 0 && in.sdarH != 0 && (in.in3D == 1 || in.in3D == 3))
            ok = ok && w.add("-sdar_w %d -sdar_h %d ", in.sdarW, in.sdarH);
    }

    const std::string address = field(in.file, sizeof in.file);
    // An index counts only with its flag set, and -1 means no stream; either case turns the video
    // off with -vn.
    if ((in.flags & CI_FLAG_VIDEO_INDEX) && in.videoIdx != -1) {
        ok = ok && w.add("-vst %d ", in.videoIdx);
        if (isBluRayAddress(address) && info.interlaced != 0 &&
            field(info.videoCodec, sizeof info.videoCodec) == "vc1")
            ok = ok && w.add("-skip_frame noref ");
    } else {
        ok = ok && w.add("-vn ");
    }

    if ((in.flags & CI_FLAG_AUDIO_INDEX) && in.audioIdx != -1) {
        if (in.hasExtAudio) {
            // Here audioIdx selects an entry of extAudio, so extCount is capped at the array's
            // limit before the index is checked against it.
            const int count = in.extCount < CI_MAX_EXT_AUDIO ? in.extCount : CI_MAX_EXT_AUDIO;
            if (in.audioIdx < 0 || in.audioIdx >= count)
                return fail(error, "the chosen external audio entry does not exist");
            const CIExtAudio& ext = in.extAudio[in.audioIdx];
            const std::string file = ff_quoting::Encode(field(ext.file, sizeof ext.file));
            if (!w.add("-eaf \"%s\" ", file.c_str()))
                return fail(error, "external audio path is too long");
            if (ext.stream != -1)
                ok = ok && w.add("-east %d ", ext.stream);
        } else {
            ok = ok && w.add("-ast %d ", in.audioIdx);
        }
    } else {
        ok = ok && w.add("-an ");
    }

    if ((in.flags & CI_FLAG_SUBTITLE_INDEX) && in.subIdx != -1)
        ok = ok && w.add("-sst %d ", in.subIdx);
    else
        ok = ok && w.add("-sst 0xFFFF ");

    // Rounded down to even sizes: 321 becomes 320, and 1 becomes 0, which drops the option.
    const int cw = context.pictureWidth & ~1;
    const int ch = context.pictureHeight & ~1;
    if (cw > 0 && ch > 0)
        ok = ok && w.add("-cx %d -cy %d ", cw, ch);

    if (context.originalOn) {
        const int ow = context.originalWidth & ~1;
        const int oh = context.originalHeight & ~1;
        if (ow > 0 && oh > 0)
            ok = ok && w.add("-ox %d -oy %d ", ow, oh);
    }

    if (!ok)
        return fail(error, "an option does not fit the engine's option buffer");
    if (!w.add("\"%s\"", ff_quoting::Encode(address).c_str()))
        return fail(error, "input address is too long");

    *line = w.m_line;
    return true;
}

std::vector<std::string> PreviewCommandLine::split(const std::string& line)
{
    std::vector<std::string> args;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && args.size() < MaxArguments) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        size_t start = i;
        char end = ' ';
        // A quote counts only at the start of an argument: -eaf "a b" gives -eaf and a b, while
        // a"b c" gives a"b and c". An empty pair of quotes gives an empty argument.
        if (line[i] == '"') {
            start = i + 1;
            end = '"';
        }
        size_t stop = line.find(end, start);
        // Without a closing quote or a further blank, the argument runs to the end of the line.
        if (stop == std::string::npos)
            stop = n;
        args.push_back(line.substr(start, stop - start));
        i = stop + 1;
    }
    return args;
}
