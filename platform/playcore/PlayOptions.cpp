/*
 * Turns a command line into a PlayOptions record and an input address into something that can be
 * opened. The parser fills a local record, decodes the quoted texts, resolves the address once all
 * arguments are read, and copies the record out only at the end, so a failed parse leaves the
 * caller's options as they were. Address handling tries the DVD forms first, then the Blu-ray
 * forms, and treats what is left as a plain file.
 */
#include "PlayOptions.h"

#include "ff_quoting.h"
#include "udvd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

bool toInt(const char* text, int* out)
{
    char* end = nullptr;
    errno = 0;
    // Base 0 follows C notation: "0x10" gives 16 and "010" gives 8.
    const long v = strtol(text, &end, 0);
    // The end pointer must have moved and must stand at the terminator, so "", "abc" and "12px"
    // are refused. The range is symmetric, which excludes -2147483648 as well.
    if (errno || end == text || *end || v < -2147483647L || v > 2147483647L)
        return false;
    *out = static_cast<int>(v);
    return true;
}

bool toDouble(const char* text, double* out)
{
    char* end = nullptr;
    errno = 0;
    const double v = strtod(text, &end);
    // strtod accepts "nan"; the comparison with itself is true just for that value and rejects it.
    if (errno || end == text || *end || v != v)
        return false;
    *out = v;
    return true;
}

bool hasPrefix(const std::string& s, const char* prefix)
{
    const size_t n = strlen(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

} // namespace

bool PlayOptions::fileOfAddress(const std::string& address, std::string* file)
{
    std::string path = address;
    // One prefix at most is removed, in any letter case; an address without one is taken as a path
    // as it stands.
    for (const char* prefix : {"ufile:", "file:", "apple:"}) {
        if (hasPrefix(address, prefix)) {
            path = address.substr(strlen(prefix));
            break;
        }
    }
    // Tested on the address as given, so "file:dvd:x" is still a file named "dvd:x", while "dvd:x"
    // is refused.
    for (const char* prefix : {"udvd:", "dvd:", "ubd:", "bd:", "ubf:", "bf:"}) {
        if (hasPrefix(address, prefix))
            return false;
    }
    if (path.empty())
        return false;
    *file = path;
    return true;
}

bool PlayOptions::sourceOfAddress(const std::string& address, std::string* url, int* playlist,
                                  std::string* file)
{
    *playlist = -1;
    file->clear();
    for (const char* prefix : {"udvd:", "dvd:"}) {
        if (!hasPrefix(address, prefix))
            continue;
        // The local 8-bit encoding of "dvd:" reaches the file system unchanged here.
        const std::string dvd = "udvd:" + address.substr(strlen(prefix));
        // The device is a part of the address, so a buffer of the full length plus terminator
        // holds it. The parsed parts are dropped: the call serves as a syntax check, and the whole
        // address becomes the URL.
        std::string device(dvd.size() + 1, '\0');
        int title = 0;
        int chapter = 0;
        if (udvd_parse_address(dvd.c_str(), &device[0], device.size(), &title, &chapter) < 0)
            return false;
        *url = dvd;
        return true;
    }
    for (const char* prefix : {"ubf:", "bf:", "ubd:", "bd:"}) {
        if (!hasPrefix(address, prefix))
            continue;
        const std::string rest = address.substr(strlen(prefix));
        const size_t slash = rest.rfind('/');
        // The difference counts the slash too, so at most six digits may follow it: "disc/000800"
        // passes, "disc/0000800" does not. An empty disc or an empty number is refused as well.
        if (slash == std::string::npos || slash == 0 || slash + 1 >= rest.size() || rest.size() - slash > 7)
            return false;
        const std::string disc = rest.substr(0, slash);
        const std::string digits = rest.substr(slash + 1);
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        // Six digits give 999999 at most, so atoi cannot overflow.
        const int number = atoi(digits.c_str());
        // The letter before the colon tells the two kinds apart: 'f' in "ubf:" and "bf:" names a
        // stream file, 'd' in "ubd:" and "bd:" a playlist.
        if (prefix[strlen(prefix) - 2] == 'f') {
            char name[32];
            snprintf(name, sizeof name, "/BDMV/STREAM/%05d.m2ts", number);
            *file = disc + name;
            // The upper-case extension is used only when the lower-case file is absent and this
            // one exists. With neither present the lower-case name stays and the address still
            // counts as valid; the open is what fails.
            snprintf(name, sizeof name, "/BDMV/STREAM/%05d.M2TS", number);
            if (access(file->c_str(), F_OK) != 0 && access((disc + name).c_str(), F_OK) == 0)
                *file = disc + name;
            *url = "file:" + *file;
        } else {
            *url = "bluray:" + disc;
            *playlist = number;
        }
        return true;
    }
    if (!fileOfAddress(address, file))
        return false;
    *url = "file:" + *file;
    return true;
}

bool PlayOptions::parse(int argc, const char* const* argv, PlayOptions* out, std::string* error)
{
    PlayOptions o;
    struct IntOption
    {
        const char* name;
        int* value;
    };
    // The pointers lead into the local record, so a matching option is stored directly by toInt.
    const IntOption ints[] = {
        {"-x", &o.width},
        {"-y", &o.height},
        {"-cx", &o.pictureWidth},
        {"-cy", &o.pictureHeight},
        {"-ox", &o.originalWidth},
        {"-oy", &o.originalHeight},
        {"-vol", &o.volume},
        {"-br", &o.video.brightness},
        {"-co", &o.video.contrast},
        {"-sa", &o.video.saturation},
        {"-hue", &o.video.hue},
        {"-cropleft", &o.video.cropLeft},
        {"-croptop", &o.video.cropTop},
        {"-cropright", &o.video.cropRight},
        {"-cropbottom", &o.video.cropBottom},
        {"-zoom", &o.video.zoom},
        {"-wm_x", &o.video.wmX},
        {"-wm_y", &o.video.wmY},
        {"-wm_w", &o.video.wmW},
        {"-wm_h", &o.video.wmH},
        {"-wm_trans", &o.video.wmTrans},
        {"-3di", &o.video.in3D},
        {"-3do", &o.video.out3D},
        {"-3d_depth", &o.video.depth},
        {"-3d_switch", &o.video.swap},
        {"-sdar_w", &o.video.sdarW},
        {"-sdar_h", &o.video.sdarH},
        {"-vst", &o.videoStream},
        {"-ast", &o.audioStream},
        {"-east", &o.extAudioStream},
        {"-sst", &o.subtitleStream},
    };
    std::string address;
    bool haveAddress = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool last = i + 1 >= argc;
        auto fail = [&](const char* why) {
            if (error)
                *error = std::string(why) + ": " + a;
            return false;
        };
        // An empty argument and a lone "-" also count as the input address, not as options.
        if (a[0] != '-' || a[1] == 0) {
            if (haveAddress)
                return fail("more than one input");
            if (!ff_quoting::Decode("input address", a, &address, error))
                return false;
            haveAddress = true;
            continue;
        }
        if (!strcmp(a, "-deinterlace")) {
            o.video.deinterlace = true;
            continue;
        }
        if (!strcmp(a, "-vn")) {
            o.noVideo = true;
            continue;
        }
        if (!strcmp(a, "-an")) {
            o.noAudio = true;
            continue;
        }
        // Flags that stand alone were handled above; from here on an option takes the next
        // argument whatever it looks like, so "-vst -1" reads -1 as the value. An unknown option
        // at the very end is therefore reported as lacking a value.
        if (last)
            return fail("option without a value");
        const char* v = argv[++i];
        bool known = false;
        for (const IntOption& opt : ints) {
            if (!strcmp(a, opt.name)) {
                if (!toInt(v, opt.value))
                    return fail("not a number");
                known = true;
                break;
            }
        }
        if (known)
            continue;
        if (!strcmp(a, "-ss") || !strcmp(a, "-t")) {
            if (!toDouble(v, !strcmp(a, "-ss") ? &o.start : &o.length))
                return fail("not a time");
        } else if (!strcmp(a, "-wm_file")) {
            if (!ff_quoting::Decode("watermark path", v, &o.wmFile, error))
                return false;
        } else if (!strcmp(a, "-eaf")) {
            if (!ff_quoting::Decode("external audio path", v, &o.extAudio, error))
                return false;
        } else if (!strcmp(a, "-skip_frame")) {
            if (strcmp(v, "noref"))
                return fail("unknown frame skipping");
            o.skipNonReference = true;
        } else if (!strcmp(a, "-winid") || !strcmp(a, "-viewid")) {
            // Frames reach the host through the callbacks only.
        } else {
            return fail("unknown option");
        }
    }
    if (!haveAddress) {
        if (error)
            *error = "no input";
        return false;
    }
    if (!sourceOfAddress(address, &o.input, &o.playlist, &o.inputFile)) {
        if (error)
            *error = "input address is not a file: " + address;
        return false;
    }
    // 65535 is folded into -1, the field's default.
    if (o.subtitleStream == 0xFFFF)
        o.subtitleStream = -1;
    // Negative times are not errors: "-ss -3" starts at 0, and a negative length becomes 0, the
    // whole file.
    if (o.start < 0)
        o.start = 0;
    if (o.length < 0)
        o.length = 0;
    *out = o;
    return true;
}
