/*
 * Lets ffmpeg options through only when their name is in a fixed table and their value has the
 * form that table asks for, with further refusals for values that would make a muxer or an encoder
 * use other files. ruleOf looks an option up and checks its stream specifier; checkValue then
 * tests the value, first its raw characters, then its pattern, then what an encoder would make of
 * it. Key lists for x264 and x265, FFmpeg's own flag parser and its list of muxers settle what a
 * pattern cannot tell. The first refusal ends the check with its reason in *error, which the
 * caller must supply.
 */
#include "TcExtraOptions.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/opt.h>
}

#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The form a value must have. A new kind needs its pattern in valueAllowed and its wording in
// kindText; without them it falls to the defaults there and is treated as a plain name.
enum class Kind
{
    Flag, // takes no value
    Int,
    Number,
    Bitrate,
    Name,
    Codec, // a name, which may hold a dash (libvpx-vp9)
    Ratio,
    Rate,
    Size,
    Flags,      // +word-word
    X264Params, // key=value:key=value as x264 reads it
    X265Params, // the same, as x265 reads it
    // More than a pattern: the name must also belong to a muxer of the linked libavformat, see
    // SingleFileFormat.
    Format
};

// What one option of the table accepts. ruleOf hands out pointers to these, so they must live as
// long as the table.
struct Rule
{
    Kind kind;
    bool perStream; // may carry a stream specifier (:v, :a, :v:0, :1)
};

// Every option here takes a value in the program exactly when its kind is not
// Flag; an option that is not listed could read the next word differently.
const std::map<std::string, Rule>& rules()
{
    // Keys stand without the dash and without the specifier: "-b:v" is looked up as "b". The map
    // is built on the first call and never changed, which keeps pointers to its rules valid.
    static const std::map<std::string, Rule> r = {
        {"c", {Kind::Codec, true}},
        {"codec", {Kind::Codec, true}},
        {"vcodec", {Kind::Codec, false}},
        {"acodec", {Kind::Codec, false}},
        {"b", {Kind::Bitrate, true}},
        {"ab", {Kind::Bitrate, false}},
        {"bt", {Kind::Bitrate, true}},
        {"maxrate", {Kind::Bitrate, true}},
        {"minrate", {Kind::Bitrate, true}},
        {"bufsize", {Kind::Bitrate, true}},
        {"crf", {Kind::Number, true}},
        {"qp", {Kind::Int, true}},
        {"q", {Kind::Number, true}},
        {"qscale", {Kind::Number, true}},
        {"global_quality", {Kind::Int, true}},
        {"qmin", {Kind::Int, true}},
        {"qmax", {Kind::Int, true}},
        {"qdiff", {Kind::Int, true}},
        {"qcomp", {Kind::Number, true}},
        {"preset", {Kind::Name, true}},
        {"tune", {Kind::Name, true}},
        {"profile", {Kind::Name, true}},
        {"level", {Kind::Name, true}},
        {"g", {Kind::Int, true}},
        {"keyint_min", {Kind::Int, true}},
        {"sc_threshold", {Kind::Int, true}},
        {"bf", {Kind::Int, true}},
        {"b_strategy", {Kind::Int, true}},
        {"refs", {Kind::Int, true}},
        {"coder", {Kind::Name, true}},
        {"subq", {Kind::Int, true}},
        {"trellis", {Kind::Int, true}},
        {"me_method", {Kind::Name, true}},
        {"me_range", {Kind::Int, true}},
        {"cmp", {Kind::Name, true}},
        {"partitions", {Kind::Flags, true}},
        {"flags", {Kind::Flags, true}},
        {"flags2", {Kind::Flags, true}},
        {"direct-pred", {Kind::Name, true}},
        {"weightp", {Kind::Name, true}},
        {"weightb", {Kind::Int, true}},
        {"aq-mode", {Kind::Name, true}},
        {"aq-strength", {Kind::Number, true}},
        {"rc-lookahead", {Kind::Int, true}},
        {"mbtree", {Kind::Int, true}},
        {"8x8dct", {Kind::Int, true}},
        {"fast-pskip", {Kind::Int, true}},
        {"mixed-refs", {Kind::Int, true}},
        {"b-pyramid", {Kind::Name, true}},
        {"forced-idr", {Kind::Int, true}},
        {"intra-refresh", {Kind::Int, true}},
        {"slices", {Kind::Int, true}},
        {"nal-hrd", {Kind::Name, true}},
        {"x264-params", {Kind::X264Params, true}},
        {"x264opts", {Kind::X264Params, true}},
        {"x265-params", {Kind::X265Params, true}},
        {"deadline", {Kind::Name, true}},
        {"quality", {Kind::Name, true}},
        {"cpu-used", {Kind::Int, true}},
        {"speed", {Kind::Int, true}},
        {"row-mt", {Kind::Int, true}},
        {"tile-columns", {Kind::Int, true}},
        {"lag-in-frames", {Kind::Int, true}},
        {"auto-alt-ref", {Kind::Int, true}},
        {"compression_level", {Kind::Int, true}},
        {"cutoff", {Kind::Int, true}},
        {"aac_coder", {Kind::Name, true}},
        {"color_primaries", {Kind::Name, true}},
        {"color_trc", {Kind::Name, true}},
        {"colorspace", {Kind::Name, true}},
        {"color_range", {Kind::Name, true}},
        {"strict", {Kind::Name, true}},
        {"threads", {Kind::Name, true}},
        {"tag", {Kind::Name, true}},
        {"vtag", {Kind::Name, false}},
        {"atag", {Kind::Name, false}},
        {"pix_fmt", {Kind::Name, true}},
        {"aspect", {Kind::Ratio, true}},
        {"r", {Kind::Rate, true}},
        {"s", {Kind::Size, true}},
        {"ac", {Kind::Int, true}},
        {"ar", {Kind::Int, true}},
        {"fps_mode", {Kind::Name, true}},
        {"max_muxing_queue_size", {Kind::Int, true}},
        {"f", {Kind::Format, false}},
        {"movflags", {Kind::Flags, false}},
        {"brand", {Kind::Name, false}},
        {"frag_duration", {Kind::Int, false}},
        {"an", {Kind::Flag, false}},
        {"vn", {Kind::Flag, false}},
        {"sn", {Kind::Flag, false}},
        {"dn", {Kind::Flag, false}},
    };
    return r;
}

// Splits at blanks. The lists below are string literals that the compiler joins into one text, so
// the blank before each closing quote matters: without it the last word of a line and the first of
// the next become one key that nothing matches.
std::set<std::string> words(const std::string& text)
{
    std::set<std::string> found;
    std::istringstream split(text);
    for (std::string word; split >> word;)
        found.insert(word);
    return found;
}

// The encoders' own options that shape the stream alone, as each encoder
// spells them after reading a key (encoderName). Any other key is refused:
// both encoders have options that read or write a file in the working folder
// ("dump-yuv", "cqm", "stats", "pass", "opencl", "csv", "analysis-save" ...),
// and a new release may add more.
const std::set<std::string>& x264Keys()
{
    // Entries must be spelled as encoderName leaves a key: dashes for underscores and no leading
    // "no". That is why "n-deterministic" is here: it is what remains of "non-deterministic".
    static const std::set<std::string> keys = words(
        "threads lookahead-threads sliced-threads sync-lookahead deterministic n-deterministic "
        "cpu-independent level bluray-compat sar overscan videoformat fullrange range colorprim transfer "
        "colormatrix chromaloc fps ref frameref keyint min-keyint keyint-min scenecut intra-refresh bframes "
        "b-adapt b-bias b-pyramid open-gop nf deblock filter slice-max-size slice-max-mbs slice-min-mbs "
        "slices slices-max cabac cabac-idc interlaced tff bff constrained-intra pulldown fake-interlaced "
        "frame-packing log analyse partitions weightb weightp direct direct-pred chroma-qp-offset me merange "
        "me-range mvrange mv-range mvrange-thread mv-range-thread subme subq psy-rd psy chroma-me 8x8dct "
        "trellis fast-pskip dct-decimate deadzone-inter deadzone-intra mixed-refs nr bitrate qp qp-constant "
        "crf crf-max rc-lookahead qpmin qp-min qpmax qp-max qpstep qp-step ratetol vbv-maxrate vbv-bufsize "
        "vbv-init ipratio pbratio qcomp qblur cplxblur mbtree aq-mode aq-strength psnr ssim aud sps-id "
        "global-header repeat-headers annexb force-cfr nal-hrd filler pic-struct stitchable crop-rect "
        "alternative-transfer");
    return keys;
}

const std::set<std::string>& x265Keys()
{
    // The same spelling holds here: an entry with an underscore or a leading "no" could never be
    // matched.
    static const std::set<std::string> keys = words(
        "frame-threads pools numa-pools wpp pmode pme log-level level-idc high-tier ref "
        "allow-non-conformance repeat-headers aud hrd info hash temporal-layers open-gop keyint min-keyint "
        "scenecut scenecut-bias rc-lookahead lookahead-slices bframes bframe-bias b-adapt b-pyramid ctu "
        "min-cu-size max-tu-size tu-intra-depth tu-inter-depth limit-tu me subme merange max-merge "
        "temporal-mvp weightp weightb rect amp early-skip rskip fast-intra b-intra cu-lossless tskip "
        "tskip-fast constrained-intra rd rdoq-level psy-rd psy-rdoq signhide lossless cbqpoffs crqpoffs "
        "limit-refs limit-modes rc-grain bitrate crf crf-max crf-min qp vbv-maxrate vbv-bufsize vbv-init "
        "aq-mode aq-strength aq-motion qg-size cutree qpmin qpmax qpstep qcomp ipratio pbratio deblock sao "
        "sao-non-deblock strong-intra-smoothing nr-intra nr-inter sar overscan videoformat range colorprim "
        "transfer colormatrix chromaloc max-cll hdr hdr-opt hdr10 hdr10-opt min-luma max-luma psnr ssim "
        "slices radl interlace vui-timing-info vui-hrd-info annexb uhd-bd ssim-rd dynamic-rd limit-sao "
        "selective-sao idr-recovery-sei single-sei");
    return keys;
}

// Muxers that write other files than the output address, or none at all.
const std::set<std::string> kNotOneFile = {
    "segment",  "stream_segment", "ssegment", "hls", "dash",       "tee", "image2",          "image2pipe",
    "rtp",      "rtp_mpegts",     "rtsp",     "sap", "webm_chunk", "hds", "smoothstreaming", "fifo",
    "fifo_test"};

// The whole value must match, not a part of it, so the patterns need no anchors, and alternatives
// joined by '|' each cover the full text. No pattern used here matches an empty value.
bool matches(const std::string& value, const char* pattern)
{
    return std::regex_match(value, std::regex(pattern));
}

// Completes the phrase "wants ..." in checkValue's messages. A refused format has a message of its
// own there.
const char* kindText(Kind kind)
{
    switch (kind) {
    case Kind::Int:
        return "a whole number";
    case Kind::Number:
        return "a number";
    case Kind::Bitrate:
        return "a bitrate";
    case Kind::Codec:
        return "a codec name";
    case Kind::Ratio:
        return "a ratio";
    case Kind::Rate:
        return "a frame rate";
    case Kind::Size:
        return "a size WxH";
    case Kind::Flags:
        return "flag words";
    case Kind::X264Params:
    case Kind::X265Params:
        return "key=value pairs that name no file";
    default:
        return "a plain name";
    }
}

// Either a signed whole number or a word that starts with a letter, digit or underscore. So "-1"
// and "4.1" pass, while "-x" does not.
const char* const kName = "[+-]?[0-9]+|[A-Za-z0-9_][A-Za-z0-9_.]*";

// A key as the encoder looks it up. Both read '_' as '-' and a leading "no"
// or "no-" as "switch off" (the rest is the option, "nodump_yuv" is
// "dump-yuv"); x265 first skips a leading "--".
std::string encoderName(Kind kind, std::string key)
{
    // Done before underscores are turned into dashes, so only a literal "--" is skipped:
    // "--no-sao" ends as "sao", but "__sao" becomes "--sao" and is found in no list.
    if (kind == Kind::X265Params && key.compare(0, 2, "--") == 0)
        key.erase(0, 2);
    for (char& c : key) {
        if (c == '_')
            c = '-';
    }
    // Comes after the underscores are replaced, so "nombtree", "no-mbtree" and "no_mbtree" all end
    // as "mbtree". A key that is just "no" ends empty, which is in no list either.
    if (key.compare(0, 2, "no") == 0) {
        key.erase(0, 2);
        if (!key.empty() && key[0] == '-')
            key.erase(0, 1);
    }
    return key;
}

// The first key that the encoder would read as an option outside its list,
// with that option's name; false when every key is known. Quotes, backslashes
// and blanks, which change how FFmpeg splits the text, never pass the pattern,
// so a plain split on ':' and '=' is how both readings split it.
bool unknownKey(Kind kind, const std::string& value, std::string* key, std::string* name)
{
    // Callers pass only the two parameter kinds; anything that is not x264 is looked up as x265.
    const std::set<std::string>& known = kind == Kind::X264Params ? x264Keys() : x265Keys();
    size_t from = 0;
    // Relies on valueAllowed having passed the value, so that each piece holds exactly one '='.
    // For "crf=20:no_mbtree=1" the first piece is 0 to 6 with key "crf"; the second starts at 7
    // and ends at the text's end, 18, with key "no_mbtree" read as "mbtree"; then from is 19 and
    // the loop ends.
    while (from < value.size()) {
        size_t end = value.find(':', from);
        if (end == std::string::npos)
            end = value.size();
        *key = value.substr(from, value.find('=', from) - from);
        *name = encoderName(kind, *key);
        // *key and *name stay on the refused key, for the caller's message.
        if (!known.count(*name))
            return true;
        from = end + 1;
    }
    return false;
}

// Tests the form of the value alone; what its words mean to an encoder is left to checkValue.
bool valueAllowed(Kind kind, const std::string& value)
{
    switch (kind) {
    case Kind::Int:
        // Eighteen digits at most still fit a signed 64-bit number.
        return matches(value, "[+-]?[0-9]{1,18}");
    case Kind::Number:
        return matches(value, "[+-]?[0-9]{1,18}(\\.[0-9]{1,9})?");
    case Kind::Bitrate:
        // No sign, and at most one unit letter: "2500k" and "1.5M" pass, "-1" and "2Mk" do not.
        return matches(value, "[0-9]{1,18}(\\.[0-9]{1,9})?[kKMG]?");
    case Kind::Ratio:
        // One number or two: "1.7778", "16:9" and "16/9" all pass.
        return matches(value, "[0-9]{1,9}(\\.[0-9]{1,9})?([:/][0-9]{1,9}(\\.[0-9]{1,9})?)?");
    // A fraction such as "30000/1001", a plain number or a word such as "ntsc".
    case Kind::Rate:
        // The rate also reaches the filter graph: no ':' here.
        return matches(value, "[0-9]{1,9}(\\.[0-9]{1,9})?(/[0-9]{1,9})?|[A-Za-z][A-Za-z0-9_]*");
    case Kind::Size:
        // Digits only, so size names such as "hd720" are refused.
        return matches(value, "[0-9]{1,5}x[0-9]{1,5}");
    case Kind::Codec:
        // Dashes are allowed inside the name but not at its start, so a codec cannot look like an
        // option.
        return matches(value, "[A-Za-z0-9_][A-Za-z0-9_.-]*");
    case Kind::Flags:
        // The first sign may be missing, but later words need one: "mv4+aic" passes, "mv4,aic"
        // does not.
        return matches(value, "[+-]?[A-Za-z0-9_]+([+-][A-Za-z0-9_]+)*");
    case Kind::X264Params:
    case Kind::X265Params:
        // Each key needs a value, and a value holds neither ':' nor '/'. So "deblock=1,1" passes,
        // while "deblock=1:1" fails because its second piece has no '='.
        return matches(value, "[A-Za-z0-9_-]+=[A-Za-z0-9_.,+-]+(:[A-Za-z0-9_-]+=[A-Za-z0-9_.,+-]+)*");
    case Kind::Format:
        return TcExtraOptions::SingleFileFormat(value);
    default:
        return matches(value, kName);
    }
}

// The encoder's flags as its context reads them: a word, a number or "max"
// may switch on a pass of two-pass encoding, whose statistics file the
// encoder writes or reads in its working folder. Words the context cannot
// read fail in the program as they fail here.
bool setsPass(const std::string& value)
{
    // Setting the value on a real context lets FFmpeg's own parser decide, so numbers and combined
    // words count by the bits they leave and not by their spelling.
    AVCodecContext* context = avcodec_alloc_context3(nullptr);
    // Without a context the question cannot be answered, and the value is refused as if it set a
    // pass.
    if (!context)
        return true;
    // Signed words change the flags already there, so starting from zero leaves only what the
    // value itself sets.
    context->flags = 0;
    const bool read = av_opt_set(context, "flags", value.c_str(), 0) >= 0;
    // The final bits count: "+pass1" is caught, "+pass1-pass1" leaves nothing set.
    const bool pass = read && (context->flags & (AV_CODEC_FLAG_PASS1 | AV_CODEC_FLAG_PASS2)) != 0;
    avcodec_free_context(&context);
    return pass;
}

// "-name" of "-name[:spec]".
std::string optionName(const std::string& option)
{
    // For "-b:v" the colon is at 2, so one character from position 1 is taken: "b". The option
    // must not be empty, since substr throws when it starts past the end; ruleOf checks the length
    // first.
    const size_t colon = option.find(':');
    return option.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
}

// The order of the tests matters: the later messages quote the value, and the search for unknown
// keys needs the form that valueAllowed has confirmed.
bool checkValue(const char* what, const std::string& option, const Rule& rule, const std::string& value,
                std::string* error)
{
    // Read as unsigned, so bytes from 0x80 on are not negative and do not count as control
    // characters.
    for (unsigned char c : value) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\'') {
            *error =
                std::string(what) + " \"" + option + "\" has a value with a quote or a control character";
            return false;
        }
    }
    // A format gets its own message because a name such as "hls" is well formed; "wants a plain
    // name" would mislead.
    if (rule.kind == Kind::Format && !valueAllowed(rule.kind, value)) {
        *error = std::string(what) + " \"" + option + " " + value +
                 "\" is not allowed: that format does not write one ordinary file";
        return false;
    }
    if (!valueAllowed(rule.kind, value)) {
        *error = std::string(what) + " \"" + option + "\" wants " + kindText(rule.kind) + ", not \"" + value +
                 "\"";
        return false;
    }
    // Compared without the specifier, so "-flags:v" is tested as well.
    if (optionName(option) == "flags" && setsPass(value)) {
        *error = std::string(what) + " \"" + option + "\" asks for a pass of two-pass encoding (\"" + value +
                 "\"), whose statistics file the encoder writes or reads";
        return false;
    }
    std::string key, name;
    if ((rule.kind == Kind::X264Params || rule.kind == Kind::X265Params) &&
        unknownKey(rule.kind, value, &key, &name)) {
        // The second name is told only where it differs: "nodump_yuv" is reported along with
        // "dump-yuv", but "csv" stands alone.
        const char* encoder = rule.kind == Kind::X264Params ? "x264" : "x265";
        *error =
            std::string(what) + " \"" + option + "\" wants " + kindText(rule.kind) + ", not \"" + key + "\"" +
            (key == name ? std::string() : ", which " + std::string(encoder) + " reads as \"" + name + "\"") +
            ": it is not among the " + encoder + " options allowed";
        return false;
    }
    return true;
}

// The rule of "-name[:spec]", or null with the reason in *error.
const Rule* ruleOf(const char* what, const std::string& option, std::string* error)
{
    // Also turns away the empty word and a lone "-", so optionName always has a character to skip.
    if (option.size() < 2 || option[0] != '-') {
        *error =
            std::string(what) + " \"" + option + "\" is not allowed: a bare word would name another file";
        return nullptr;
    }
    const size_t colon = option.find(':');
    const auto it = rules().find(optionName(option));
    if (it == rules().end()) {
        *error = std::string(what) + " \"" + option + "\" is not allowed";
        return nullptr;
    }
    // For "-b:v:0" the part tested is ":v:0". A colon with nothing after it fails, and so do other
    // forms of specifier, such as those by program or metadata. Options that are not per stream
    // take none at all.
    if (colon != std::string::npos &&
        (!it->second.perStream || !matches(option.substr(colon), ":[vVas](:[0-9]{1,2})?|:[0-9]{1,2}"))) {
        *error = std::string(what) + " \"" + option + "\" is not allowed with that stream specifier";
        return nullptr;
    }
    // Points into the static table: it stays valid, and the caller must not free it.
    return &it->second;
}

} // namespace

// True when the linked libavformat has a muxer of this name that writes through the one output it
// is given. A name no muxer knows gives false.
bool TcExtraOptions::SingleFileFormat(const std::string& name)
{
    // The pattern keeps commas out, because av_match_name would read them as a list of names. The
    // lookup in kNotOneFile is exact as to case; other spellings are caught below.
    if (!matches(name, "[A-Za-z0-9_]+") || kNotOneFile.count(name))
        return false;
    void* opaque = nullptr;
    while (const AVOutputFormat* f = av_muxer_iterate(&opaque)) {
        // Ignores case, and a muxer may carry several names separated by commas. "HLS" passes the
        // test above but finds the muxer "hls" here.
        if (!av_match_name(name.c_str(), f->name))
            continue;
        // Tests every name of the muxer found, not just the one asked for, so neither another case
        // nor an alias gets past kNotOneFile.
        std::string names = f->name;
        size_t from = 0;
        while (from <= names.size()) {
            size_t end = names.find(',', from);
            if (end == std::string::npos)
                end = names.size();
            if (kNotOneFile.count(names.substr(from, end - from)))
                return false;
            from = end + 1;
        }
        // Muxers with this flag do not write through an output file opened for them, which also
        // rules out ones that kNotOneFile does not list. The first muxer that matches decides.
        return !(f->flags & AVFMT_NOFILE);
    }
    return false;
}

// Checks one pair; the option is given with its dash, as in "-b:v". When there is no rule, ruleOf
// has already set *error.
bool TcExtraOptions::CheckValue(const std::string& option, const std::string& value, std::string* error)
{
    const Rule* rule = ruleOf("option", option, error);
    return rule && checkValue("option", option, *rule, value, error);
}

// Walks the words as the program will read them. In "-an -b:v 2M" the flag takes one word and
// "-b:v" takes two. An empty list passes, and *error is written only on refusal.
bool TcExtraOptions::Check(const std::vector<std::string>& args, std::string* error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const Rule* rule = ruleOf("extra option", args[i], error);
        if (!rule)
            return false;
        if (rule->kind == Kind::Flag)
            continue;
        if (i + 1 >= args.size()) {
            *error = "extra option \"" + args[i] + "\" has no value";
            return false;
        }
        if (!checkValue("extra option", args[i], *rule, args[i + 1], error))
            return false;
        // Steps over the value, which may itself start with a dash: in "-bf -1" the "-1" would
        // otherwise be looked up as an option and refused.
        ++i;
    }
    return true;
}
