/*
 * Walks the engine's argument list once, left to right, and sorts each argument into a TcJob: its
 * inputs, its map groups and its single output. Options that describe an input gather in a pending
 * TcInput until -i closes it, and maps gather in a pending TcGroup until -y or -map_group closes
 * that, so the order of the arguments carries meaning. The small readers at the top turn text into
 * numbers, stream references, filter sources and bitrates, and refuse what they cannot read in
 * full. Words that no branch knows are collected and put before TcExtraOptions once the walk is
 * over.
 */
#include "TcParser.h"

#include "TcExtraOptions.h"
#include "ff_quoting.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

namespace {

// Succeeds only when the whole string is one decimal number that fits a long long. strtoll itself
// takes leading blanks and a sign, so callers that need a range check it themselves. On failure *v
// may already have been written.
bool toInt(const std::string& s, long long* v)
{
    // strtoll would read an empty string as 0 with its end on the terminator, which the test below
    // would accept.
    if (s.empty())
        return false;
    char* end = nullptr;
    // strtoll sets errno only on overflow and never clears it, so an old value would look like a
    // failure here.
    errno = 0;
    *v = strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == 0;
}

// strtod follows the locale; the line always uses '.'.
bool toSeconds(const std::string& s, double* v)
{
    // The whole part goes through toInt and the fraction is summed digit by digit: "12.25" gives
    // 12, then 2 * 0.1 and 5 * 0.01. Without a dot, substr takes the entire string. "5." is
    // accepted as 5, while ".5" is refused because its whole part is empty. Exponents and a second
    // dot fail too, being no digits.
    long long whole = 0;
    const size_t dot = s.find('.');
    if (!toInt(s.substr(0, dot), &whole) || whole < 0)
        return false;
    double frac = 0, scale = 0.1;
    if (dot != std::string::npos) {
        for (size_t i = dot + 1; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            frac += (s[i] - '0') * scale;
            scale /= 10;
        }
    }
    *v = static_cast<double>(whole) + frac;
    return true;
}

// "f:s" of a plain map.
bool streamRef(const std::string& s, TcSource* src)
{
    const size_t colon = s.find(':');
    long long f = 0, st = 0;
    // The limits keep both numbers well inside int for the casts below. "0:1" becomes file 0,
    // stream 1; "0:1:2" fails because "1:2" is no whole number. The kind stays Unknown for a plain
    // map, and filterSource overwrites it when the reference stands inside a filter.
    if (colon == std::string::npos || !toInt(s.substr(0, colon), &f) || !toInt(s.substr(colon + 1), &st) ||
        f < 0 || st < 0 || f > 1000 || st > 100000)
        return false;
    src->kind = TcSource::Unknown;
    src->file = static_cast<int>(f);
    src->stream = static_cast<int>(st);
    return true;
}

// The filters the conversion module writes after -filter_complex:
// "color=black [fovK] ", "aevalsrc=0 [foaK] ", "[f:s] null [fovK] " and
// "[f:s] anull [foaK] ". Returns the label, or "" for anything else.
std::string filterSource(const std::string& text, TcSource* src, bool* video)
{
    // Splitting on runs of spaces drops the trailing blank the filters are written with, so the
    // last word is the label itself.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const size_t from = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > from)
            words.push_back(text.substr(from, i - from));
    }
    // Two words mean a generated source and three a stream passed through unchanged. "[0:1] anull
    // [foa2] " gives file 0, stream 1, *video false and the label "[foa2]".
    if (words.size() == 2 && (words[0] == "color=black" || words[0] == "aevalsrc=0")) {
        *video = words[0] == "color=black";
        src->kind = *video ? TcSource::Color : TcSource::Silence;
    } else if (words.size() == 3 && (words[1] == "null" || words[1] == "anull") && words[0].size() > 2 &&
               words[0].front() == '[' && words[0].back() == ']') {
        if (!streamRef(words[0].substr(1, words[0].size() - 2), src))
            return std::string();
        *video = words[1] == "null";
        src->kind = TcSource::Stream;
    } else {
        return std::string();
    }
    // The label must match the kind of the filter, [fov for picture and [foa for sound, with at
    // least one character before the closing bracket: "[fov]" has five characters and is refused,
    // "[fov0]" has six and passes. The brackets stay in the returned label, since -map is compared
    // with it as written.
    const std::string& label = words.back();
    const std::string prefix = *video ? "[fov" : "[foa";
    if (label.size() <= prefix.size() + 1 || label.compare(0, prefix.size(), prefix) != 0 ||
        label.back() != ']')
        return std::string();
    return label;
}

// Options the conversion module writes before the output options.
const std::set<std::string> kInputSide = {
    "-flags",        "-ss",        "-it",        "-ivol",   "-3di",
    "-3do",          "-3d_depth",  "-3d_switch", "-sdar_w", "-sdar_h",
    "-ideinterlace", "-br",        "-co",        "-sa",     "-hue",
    "-icl",          "-ict",       "-icr",       "-icb",    "-zoom",
    "-wm_file",      "-wm_x",      "-wm_y",      "-wm_w",   "-wm_h",
    "-wm_trans",     "-ividx",     "-isidx",     "-i",      "-filter_complex",
    "-map",          "-map_group", "-y"};

// Options of the engine that only the conversion module writes, once.
const std::set<std::string> kOnce = {"-fpre", "-pv", "-pvw", "-pvh"};

// "500k", "1.5M" or a plain number of bits per second, as the program reads them.
bool toBitrate(const std::string& s, long long* v)
{
    // The position of a suffix in this string is its index in kScale below, so the two must keep
    // the same order. "1.5M" finds index 2 and becomes 1.5 * 1e6 = 1500000; k and K both mean
    // 1000. A suffix alone leaves an empty number, which toSeconds refuses.
    static const std::string kSuffixes = "kKMG";
    double number = 0;
    const size_t suffix = s.empty() ? std::string::npos : kSuffixes.find(s.back());
    if (!toSeconds(suffix == std::string::npos ? s : s.substr(0, s.size() - 1), &number))
        return false;
    static const double kScale[] = {1e3, 1e3, 1e6, 1e9};
    if (suffix != std::string::npos)
        number *= kScale[suffix];
    // Tested before the cast, because converting a double too large for long long is undefined.
    // Adding 0.5 then rounds to the nearest whole bit.
    if (number > 1e15)
        return false;
    *v = static_cast<long long>(number + 0.5);
    return true;
}

// Presets are read by name from the installation's preset folder
// ("<folder>/ffpresets/<name>.ffpreset"); any other path is refused, since
// the engine reads what it names.
bool presetByName(const std::string& path, std::string* error)
{
    // Splits "/a/ffpresets/x.ffpreset" into the name "x.ffpreset" and the folder name "ffpresets".
    // A path without a slash has an empty folder and is therefore refused.
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const size_t up = folder.rfind('/');
    const std::string folderName = up == std::string::npos ? folder : folder.substr(up + 1);
    // The suffix has nine characters, so a longer name has something before it; the length test
    // also comes first so that compare and name[0] stay within the string.
    bool plain = name.size() > 9 && name.compare(name.size() - 9, 9, ".ffpreset") == 0 &&
                 name.find("..") == std::string::npos && name[0] != '.';
    // The unsigned char matters: isalnum is undefined for negative values, which bytes above 127
    // can be as plain char.
    for (unsigned char c : name)
        plain = plain && (isalnum(c) || c == '-' || c == '_' || c == '.');
    if (plain && folderName == "ffpresets")
        return true;
    *error = "preset file \"" + path + "\" is not a preset of the preset folder (ffpresets/<name>.ffpreset)";
    return false;
}

} // namespace

bool TcParser::CheckExtraOptions(const std::vector<std::string>& args, std::string* error)
{
    return TcExtraOptions::Check(args, error);
}

// Returns true only when the whole line was read and the extra options passed. After a failure the
// job may be partly filled, so only *error is of use then. Both job and error must point to
// something, as they are written without a test.
bool TcParser::Parse(int argc, const char* const* argv, TcJob* job, std::string* error)
{
    *job = TcJob();
    if (argc < 1 || !argv) {
        *error = "empty command line";
        return false;
    }
    // Options such as -ss or -br stand before the -i they belong to, so they are kept here until
    // that -i arrives.
    TcInput pending;
    TcGroup group;
    bool outputDone = false;
    bool groupOpen = false; // a group after the output, waiting for -map_group
    std::vector<std::string> extra;
    // These three hold one filter between its -filter_complex and the -map that names its label.
    // There is room for a single one, so each filter needs its map before the next filter comes.
    std::string pendingLabel;
    TcSource pendingSource;
    bool pendingVideo = false;

    // Moves i onto the value, so that after success argv[i - 1] is the option's name; the helpers
    // below build their messages on that. On failure i stays on the option. The next argument is
    // taken whatever it looks like, so a negative number such as "-5" is read as a value.
    auto value = [&](int& i, std::string* v) {
        if (i + 1 >= argc || !argv[i + 1]) {
            *error = std::string("option ") + argv[i] + " has no value";
            return false;
        }
        *v = argv[++i];
        return true;
    };
    auto intValue = [&](int& i, int* v) {
        std::string s;
        long long n = 0;
        if (!value(i, &s))
            return false;
        // The bounds lie inside a 32-bit int, so the cast below loses nothing.
        if (!toInt(s, &n) || n < -1000000000LL || n > 1000000000LL) {
            *error = std::string("option ") + argv[i - 1] + " wants a whole number, not " + s;
            return false;
        }
        *v = static_cast<int>(n);
        return true;
    };
    auto secondsValue = [&](int& i, double* v) {
        std::string s;
        if (!value(i, &s))
            return false;
        if (!toSeconds(s, v)) {
            *error = std::string("option ") + argv[i - 1] + " wants seconds, not " + s;
            return false;
        }
        return true;
    };

    // Addresses and paths come in the quoting form of the modules.
    auto pathValue = [&](int& i, const char* what, std::string* v) {
        std::string s;
        return value(i, &s) && ff_quoting::Decode(what, s, v, error);
    };

    // A value of an output option, which may come from the extra options.
    auto checkedValue = [&](int& i, std::string* v) {
        // The && makes value() advance i first; only then does argv[i - 1] name the option whose
        // value is checked.
        return value(i, v) && TcExtraOptions::CheckValue(argv[i - 1], *v, error);
    };
    auto bitrateValue = [&](int& i, long long* v) {
        std::string s;
        if (!checkedValue(i, &s))
            return false;
        if (!toBitrate(s, v)) {
            *error = std::string("option ") + argv[i - 1] + " wants a bitrate, not " + s;
            return false;
        }
        return true;
    };

    TcOutput& out = job->output;
    std::set<std::string> seen;
    bool mapsSeen = false;      // in the current group
    bool outputOptions = false; // an output option before the address
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) {
            *error = "missing argument";
            return false;
        }
        const std::string a = argv[i];
        bool ok = true;
        // Once an output option has been seen, an input option before the address is refused,
        // since it would change an input that is already closed. -y is let through because it ends
        // the output options.
        if (outputOptions && !outputDone && a != "-y" && kInputSide.count(a)) {
            // The module's input options are all written; these come from the extra options.
            if (a == "-flags") {
                // Only the name is stored here. Its value comes round as the next argument, which
                // normally reaches the last branch and follows it into extra, keeping the pair in
                // order.
                extra.push_back(a);
                continue;
            }
            *error = "extra option \"" + a + "\" is not allowed";
            return false;
        }
        // insert reports false in .second when the name is already in the set, so the first use
        // passes and a repeat before the address is refused.
        if (!outputDone && kOnce.count(a) && !seen.insert(a).second) {
            *error = "extra option \"" + a + "\" is not allowed";
            return false;
        }
        if (a == "-flags") {
            std::string v;
            ok = value(i, &v);
            // Once set, bitexact stays set; any other value is consumed and has no effect.
            out.bitexact = out.bitexact || v == "+bitexact";
        } else if (a == "-ss") {
            ok = secondsValue(i, &pending.seek);
        } else if (a == "-it") {
            ok = secondsValue(i, &pending.length);
        } else if (a == "-ivol") {
            ok = intValue(i, &pending.volume);
        } else if (a == "-3di") {
            ok = intValue(i, &pending.video.in3D);
        } else if (a == "-3do") {
            ok = intValue(i, &pending.video.out3D);
        } else if (a == "-3d_depth") {
            ok = intValue(i, &pending.video.depth);
        } else if (a == "-3d_switch") {
            ok = intValue(i, &pending.video.swap);
        } else if (a == "-sdar_w") {
            ok = intValue(i, &pending.video.sdarW);
        } else if (a == "-sdar_h") {
            ok = intValue(i, &pending.video.sdarH);
        } else if (a == "-ideinterlace") {
            pending.video.deinterlace = true;
        } else if (a == "-br") {
            ok = intValue(i, &pending.video.brightness);
        } else if (a == "-co") {
            ok = intValue(i, &pending.video.contrast);
        } else if (a == "-sa") {
            ok = intValue(i, &pending.video.saturation);
        } else if (a == "-hue") {
            ok = intValue(i, &pending.video.hue);
        } else if (a == "-icl") {
            ok = intValue(i, &pending.video.cropLeft);
        } else if (a == "-ict") {
            ok = intValue(i, &pending.video.cropTop);
        } else if (a == "-icr") {
            ok = intValue(i, &pending.video.cropRight);
        } else if (a == "-icb") {
            ok = intValue(i, &pending.video.cropBottom);
        } else if (a == "-zoom") {
            ok = intValue(i, &pending.video.zoom);
        } else if (a == "-wm_file") {
            ok = pathValue(i, "watermark path", &pending.wmFile);
        } else if (a == "-wm_x") {
            ok = intValue(i, &pending.video.wmX);
        } else if (a == "-wm_y") {
            ok = intValue(i, &pending.video.wmY);
        } else if (a == "-wm_w") {
            ok = intValue(i, &pending.video.wmW);
        } else if (a == "-wm_h") {
            ok = intValue(i, &pending.video.wmH);
        } else if (a == "-wm_trans") {
            ok = intValue(i, &pending.video.wmTrans);
        } else if (a == "-ividx") {
            ok = intValue(i, &pending.videoIdx);
        } else if (a == "-isidx") {
            ok = intValue(i, &pending.subIdx);
        } else if ((a == "-i" || a == "-map" || a == "-filter_complex") && outputOptions && !outputDone) {
            *error = "option " + a + " among the output options";
            return false;
        } else if (a == "-i" && mapsSeen) {
            *error = "input after the maps of its group";
            return false;
        } else if (a == "-i") {
            ok = pathValue(i, "input address", &pending.address);
            if (ok) {
                // Can be settled here because the -wm_ options stand before their -i. A watermark
                // needs a file and a positive width and height; with any of them lacking, the flag
                // is false.
                pending.video.watermark =
                    !pending.wmFile.empty() && pending.video.wmW > 0 && pending.video.wmH > 0;
                job->inputs.push_back(pending);
                // A fresh TcInput keeps the seek, crop or colour settings of this input from
                // reaching the next one.
                pending = TcInput();
                if (outputDone)
                    groupOpen = true;
            }
        } else if (a == "-filter_complex") {
            std::string text;
            ok = value(i, &text);
            if (ok) {
                pendingLabel = filterSource(text, &pendingSource, &pendingVideo);
                if (pendingLabel.empty()) {
                    *error = "unknown filter \"" + text + "\"";
                    return false;
                }
            }
        } else if (a == "-map") {
            std::string v;
            ok = value(i, &v);
            mapsSeen = true;
            // A bracketed map takes the source of the filter just before it: after "[0:1] anull
            // [foa2] ", the map "[foa2]" puts stream 0:1 into group.audio. Clearing the label lets
            // it be used once, since v is not empty here and so cannot match an empty label.
            if (ok && !v.empty() && v[0] == '[') {
                if (v != pendingLabel) {
                    *error = "map " + v + " names no filter before it";
                    return false;
                }
                (pendingVideo ? group.video : group.audio) = pendingSource;
                pendingLabel.clear();
            } else if (ok) {
                TcSource src;
                if (!streamRef(v, &src)) {
                    *error = "bad map " + v;
                    return false;
                }
                group.plainMaps.push_back(src);
            }
            // A map after the output opens a group as an input does, and -map_group has to close
            // it.
            if (outputDone)
                groupOpen = true;
        } else if (a == "-map_group") {
            if (!outputDone || !groupOpen) {
                *error = "-map_group without inputs before it";
                return false;
            }
            // Groups keep the order of the line: the first is stored by -y, later ones here.
            job->groups.push_back(group);
            group = TcGroup();
            groupOpen = false;
            mapsSeen = false;
        } else if (outputDone && a == "-y") {
            *error = "option -y given twice: an extra option would name another output file";
            // After the address only the branches above this point can still be reached: the input
            // options, -i, the filters, the maps and -map_group. A new option meant for later
            // groups has to stand above it, and an output option below.
            return false;
        } else if (outputDone) {
            *error = "option " + a + " after the output address";
            return false;
        } else if (a == "-f") {
            ok = checkedValue(i, &out.format);
        } else if (a == "-codec:v") {
            ok = checkedValue(i, &out.vcodec);
        } else if (a == "-codec:a") {
            ok = checkedValue(i, &out.acodec);
        } else if (a == "-s") {
            // "1280x720" splits at the x into 1280 and 720. Both sides must be whole numbers from
            // 0 to 16384, so "1280x" fails on its empty height. When the value itself is missing,
            // the zeros stored below do not matter, as the end of the loop returns false.
            std::string v;
            ok = value(i, &v);
            long long w = 0, h = 0;
            const size_t x = v.find('x');
            if (ok && (x == std::string::npos || !toInt(v.substr(0, x), &w) || !toInt(v.substr(x + 1), &h) ||
                       w < 0 || h < 0 || w > 16384 || h > 16384)) {
                *error = "bad size " + v;
                return false;
            }
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else if (a == "-b:v") {
            ok = bitrateValue(i, &out.vbitrate);
        } else if (a == "-bt") {
            // toBitrate lets through up to 1e15, far more than an int holds, hence the second
            // limit: "2G" is 2000000000 and passes, "3G" is refused.
            ok = bitrateValue(i, &out.tolerance);
            // The encoder keeps its tolerance in a whole number.
            if (ok && out.tolerance > std::numeric_limits<int>::max()) {
                *error = "option -bt takes at most " + std::to_string(std::numeric_limits<int>::max()) +
                         " bits per second, not " + std::to_string(out.tolerance);
                return false;
            }
        } else if (a == "-aspect") {
            ok = checkedValue(i, &out.aspect);
        } else if (a == "-r") {
            ok = checkedValue(i, &out.rate);
        } else if (a == "-fpre") {
            // The path is decoded first, so the preset rule judges the very path that is kept in
            // the job.
            ok = pathValue(i, "preset file", &out.presetFile) && presetByName(out.presetFile, error);
        } else if (a == "-pix_fmt") {
            ok = checkedValue(i, &out.pixFmt);
        } else if (a == "-pv") {
            ok = intValue(i, &out.preview);
        } else if (a == "-pvw") {
            ok = intValue(i, &out.previewWidth);
        } else if (a == "-pvh") {
            ok = intValue(i, &out.previewHeight);
        } else if (a == "-vn") {
            out.noVideo = true;
        } else if (a == "-an") {
            out.noAudio = true;
        } else if (a == "-ar") {
            ok = intValue(i, &out.sampleRate);
        } else if (a == "-ac") {
            ok = intValue(i, &out.channels);
        } else if (a == "-b:a") {
            ok = bitrateValue(i, &out.abitrate);
        } else if (a == "-y") {
            ok = pathValue(i, "output address", &out.address);
            if (ok) {
                // The first group ends at the address even when it has no maps, so groups holds at
                // least one entry after a successful parse.
                job->groups.push_back(group);
                group = TcGroup();
                outputDone = true;
                mapsSeen = false;
            }
        } else {
            // Name and value arrive as separate arguments and are stored as such: "-g 50" adds
            // "-g", then "50". They are judged together after the loop, when the list is complete.
            extra.push_back(a);
        }
        // The first argument that is no input option marks the start of the output options, and
        // the flag is never cleared. From then on the test at the top of the loop applies.
        if (!outputDone && !kInputSide.count(a))
            outputOptions = true;
        // One exit for every value that could not be read; the helper that failed has already
        // filled *error.
        if (!ok)
            return false;
    }
    if (!outputDone) {
        *error = "no output address";
        return false;
    }
    // Inputs or maps after the address that no -map_group closed would belong to no group and be
    // lost without a word.
    if (groupOpen) {
        *error = "inputs after the output without -map_group";
        return false;
    }
    if (job->inputs.empty()) {
        *error = "no input";
        return false;
    }
    // The list reaches the job only after it has passed as a whole, so out.extra stays empty when
    // it is refused.
    if (!TcParser::CheckExtraOptions(extra, error))
        return false;
    out.extra = extra;
    return true;
}
