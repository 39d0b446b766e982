/*
 * Checks that path text survives the trip onto a command line and back, for both the conversion
 * and the preview engine. The round-trip helpers put a text into the records, build the line,
 * split it and parse the resulting arguments, and the tests compare the parsed paths with the
 * originals. The remaining tests take the encoder and decoder alone, and feed hand-written lines
 * with broken escapes to both parsers. The argument pointers borrow from the split strings, so
 * those strings must be kept until parsing is done.
 */
#include "FfCommandLine.h"
#include "PlayOptions.h"
#include "PreviewCommandLine.h"
#include "TcParser.h"
#include "ff_quoting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Args;

// Copies no text: the pointers hold only while args lives unchanged. Callers therefore keep the
// split result in a named variable and never pass it in as a temporary.
std::vector<const char*> pointers(const Args& args)
{
    std::vector<const char*> p;
    for (const std::string& a : args)
        p.push_back(a.c_str());
    return p;
}

// Every byte a path can hold, in one text.
std::string allBytes()
{
    // Starts at 1 because a zero byte would end the C strings that carry the text in the records.
    std::string s;
    for (int b = 1; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

// The texts each round trip carries: every non-zero byte alone between two
// letters, then all of them at once.
std::vector<std::string> carriedTexts()
{
    // Gives 255 texts with a single odd byte and one with all of them. The single ones show which
    // byte failed, the last shows bytes acting on each other.
    std::vector<std::string> texts;
    for (int b = 1; b < 256; ++b)
        texts.push_back(std::string("a") + static_cast<char>(b) + "b");
    texts.push_back(allBytes());
    return texts;
}

// Keeps raw control bytes out of the failure messages by showing the text in its encoded form.
std::string shown(const std::string& text)
{
    return ff_quoting::Encode(text);
}

// The conversion module's line for a task whose input, output, watermark and
// preset folder hold the text, as the conversion engine reads it back.
TcJob conversionRoundTrip(const std::string& text, std::string* line)
{
    // On the heap because the record is about 70 KB. Zeroing it gives the fields not set below a
    // known value.
    auto in = std::make_unique<CIInput>();
    memset(in.get(), 0, sizeof(CIInput));
    // The longest text is 255 bytes, so with this prefix and the terminator the copy takes 266.
    strcpy(in->file, ("ufile:/in/" + text).c_str());
    const std::string mark = "/marks/" + text;
    // The record holds only a pointer here, so mark has to stay alive until the line is built.
    in->wmFile = mark.c_str();
    in->flags = CI_FLAG_VIDEO_INDEX | CI_FLAG_AUDIO_INDEX | CI_FLAG_WATERMARK;
    in->audioIdx = 1;
    in->subIdx = -1;
    in->effect.volume = 256;
    in->wmW = in->wmH = 16;
    in->mediaInfo.duration = 2;
    COOutput out{};
    strcpy(out.file, ("ufile:/out/" + text).c_str());
    strcpy(out.format, "mp4");
    strcpy(out.vcodec, "libx264");
    strcpy(out.acodec, "aac");
    out.width = 320;
    out.height = 240;
    CI_Context ctx{};
    // The folder is given with its closing slash; the preset path expected later continues
    // directly with "ffpresets/" and the name of the video codec.
    strcpy(ctx.presetFolder, ("/presets/" + text + "/").c_str());

    std::string error;
    TcJob job;
    EXPECT_TRUE(FfCommandLine::BuildTask(ctx, out, *in, line, &error)) << error;
    // Goes through the same splitter and parser as a real line, so a quoting slip shows either as
    // a refusal or as a changed path.
    const Args args = FfCommandLine::Split(*line);
    const std::vector<const char*> argv = pointers(args);
    EXPECT_TRUE(TcParser::Parse(static_cast<int>(argv.size()), argv.data(), &job, &error)) << error;
    return job;
}

// The preview module's line for a run whose input, watermark and external
// sound hold the text, as the preview engine reads it back.
PlayOptions previewRoundTrip(const std::string& text, std::string* line)
{
    auto c = std::make_unique<FfPreviewContext>();
    memset(c.get(), 0, sizeof *c);
    // A reference into the context, so what is set here is what the builder reads.
    CIInput& in = c->input;
    strcpy(in.file, ("ufile:/in/" + text).c_str());
    const std::string mark = "/marks/" + text;
    in.wmFile = mark.c_str();
    in.flags = CI_FLAG_VIDEO_INDEX | CI_FLAG_AUDIO_INDEX | CI_FLAG_WATERMARK;
    in.audioIdx = 0;
    in.subIdx = -1;
    // Switches on the external sound, which gives this line a third path to carry besides the
    // input and the watermark.
    in.hasExtAudio = 1;
    in.extCount = 1;
    strcpy(in.extAudio[0].file, ("/sound/" + text).c_str());
    in.extAudio[0].stream = -1;

    std::string error;
    PlayOptions o;
    EXPECT_TRUE(PreviewCommandLine::build(*c, line, &error)) << error;
    const Args args = PreviewCommandLine::split(*line);
    const std::vector<const char*> argv = pointers(args);
    EXPECT_TRUE(PlayOptions::parse(static_cast<int>(argv.size()), argv.data(), &o, &error)) << error;
    return o;
}

// Quotes only where the line itself puts them, nothing below a blank, so the
// line splits as built and logs as one line.
void expectPlainLine(const std::string& line, size_t quotedTexts, const std::string& text)
{
    // A quote inside a text must appear as %22, so the literal ones come in pairs around the
    // paths: 8 for the four conversion paths, 6 for the three preview paths.
    size_t quotes = 0;
    // Unsigned, because bytes from 0x80 up could be negative as plain char and would then count as
    // control bytes.
    for (unsigned char c : line) {
        quotes += c == '"';
        EXPECT_FALSE(c < 0x20 || c == 0x7f) << shown(text);
    }
    EXPECT_EQ(quotes, 2 * quotedTexts) << shown(text);
}

} // namespace

TEST(Quoting, EscapesOnlyPercentQuoteAndControlBytes)
{
    const struct
    {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"/media/My Clip (2).mp4", "/media/My Clip (2).mp4"},
        {"", ""},
        {"say \"cheese\"", "say %22cheese%22"},
        {"100%", "100%25"},
        {"%22", "%2522"},
        {"a\nb\rc\td", "a%0Ab%0Dc%09d"},
        {"\x01\x1f\x7f", "%01%1F%7F"},
        {"Ünïcödé 日本 -x", "Ünïcödé 日本 -x"},
        {"\xff\x80 'single'", "\xff\x80 'single'"},
    };
    // Each row runs in both directions. The percent sign has to be escaped itself: a path that
    // really contains %22 becomes %2522, otherwise it would come back as a quote. Bytes from 0x80
    // up pass unchanged, even where they are not valid UTF-8.
    for (const auto& c : cases) {
        EXPECT_EQ(ff_quoting::Encode(c.text), c.encoded) << c.encoded;
        std::string back, error;
        EXPECT_TRUE(ff_quoting::Decode("path", c.encoded, &back, &error)) << error;
        EXPECT_EQ(back, c.text) << c.encoded;
    }
    std::string back, error;
    // The decoder takes more than the encoder writes: lower-case digits, and escapes for
    // characters that need none.
    EXPECT_TRUE(ff_quoting::Decode("path", "%2a%7e", &back, &error)) << "lower-case digits read too";
    EXPECT_EQ(back, "*~");
}

TEST(Quoting, MalformedEscapeIsRefusedWithItsReason)
{
    // Covers too few digits, wrong digits and a forbidden value. "%%41" fails at its first percent
    // sign, because the next character is no hex digit, and "%00" is well formed but would put a
    // terminator into the path.
    for (const char* bad : {"%", "50%", "a%2", "%G1", "%1G", "%%41", "a% 20", "%00", "%-1"}) {
        std::string out = "untouched", error;
        EXPECT_FALSE(ff_quoting::Decode("input address", bad, &out, &error)) << bad;
        // A refusal must leave the caller's string as it was, with no half-decoded text in it.
        EXPECT_EQ(out, "untouched") << bad;
        // Finding the text at position 0 means the message starts with it. The opening words are
        // the label handed to Decode, which is how a user learns which path is wrong.
        EXPECT_EQ(error.rfind("input address holds a malformed escape", 0), 0u) << error;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(Quoting, EveryByteTravelsThroughTheConversionLine)
{
    for (const std::string& text : carriedTexts()) {
        std::string line;
        const TcJob job = conversionRoundTrip(text, &line);
        // The four quoted paths are the input, the watermark, the output and the preset file.
        expectPlainLine(line, 4, text);
        ASSERT_EQ(job.inputs.size(), 1u) << shown(text);
        EXPECT_EQ(job.inputs[0].address, "ufile:/in/" + text) << shown(text);
        EXPECT_EQ(job.inputs[0].wmFile, "/marks/" + text) << shown(text);
        EXPECT_EQ(job.output.address, "ufile:/out/" + text) << shown(text);
        EXPECT_EQ(job.output.presetFile, "/presets/" + text + "/ffpresets/libx264.ffpreset") << shown(text);
    }
}

TEST(Quoting, EveryByteTravelsThroughThePreviewLine)
{
    for (const std::string& text : carriedTexts()) {
        std::string line;
        const PlayOptions o = previewRoundTrip(text, &line);
        expectPlainLine(line, 3, text);
        // The parser yields the input twice, once as a bare path and once as an address in which
        // "ufile:" has become "file:".
        EXPECT_EQ(o.inputFile, "/in/" + text) << shown(text);
        EXPECT_EQ(o.input, "file:/in/" + text) << shown(text);
        EXPECT_EQ(o.wmFile, "/marks/" + text) << shown(text);
        EXPECT_EQ(o.extAudio, "/sound/" + text) << shown(text);
    }
}

TEST(Quoting, EnginesRefuseAMalformedEscapeInEachPath)
{
    // Good paths for the positions not under test, so the refusal can only come from the damaged
    // one.
    const std::string in = "\"ufile:/in.mp4\"";
    const std::string out = "\"ufile:/out.mp4\"";
    const struct
    {
        std::string line;
        const char* reason;
    } conversions[] = {
        {"ffdummy -i \"ufile:/in%2.mp4\" -f mp4 -y " + out, "input address holds a malformed escape"},
        {"ffdummy -i " + in + " -f mp4 -y \"ufile:/50%.mp4\"", "output address holds a malformed escape"},
        {"ffdummy -wm_file \"/m%zz.png\" -wm_w 8 -wm_h 8 -i " + in + " -y " + out,
         "watermark path holds a malformed escape"},
        {"ffdummy -i " + in + " -fpre \"/p/x%0\" -y " + out, "preset file holds a malformed escape"},
        {"ffdummy -i " + in + " -i \"/dub%00.wav\" -y " + out, "input address holds a malformed escape"},
    };
    // The last row breaks the second of two inputs, which must be refused just as the first is.
    for (const auto& c : conversions) {
        const Args args = FfCommandLine::Split(c.line);
        const std::vector<const char*> argv = pointers(args);
        TcJob job;
        std::string error;
        EXPECT_FALSE(TcParser::Parse(static_cast<int>(argv.size()), argv.data(), &job, &error)) << c.line;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }

    const struct
    {
        std::string line;
        const char* reason;
    } previews[] = {
        {"ffdummy -x 8 -y 8 \"ufile:/in%2.mp4\"", "input address holds a malformed escape"},
        {"ffdummy -eaf \"/dub%G0.wav\" \"ufile:/in.mp4\"", "external audio path holds a malformed escape"},
        {"ffdummy -wm_file \"/m%.png\" \"ufile:/in.mp4\"", "watermark path holds a malformed escape"},
    };
    // Here the input is the bare argument at the end of the line, without an option before it.
    for (const auto& c : previews) {
        const Args args = PreviewCommandLine::split(c.line);
        const std::vector<const char*> argv = pointers(args);
        PlayOptions o;
        std::string error;
        EXPECT_FALSE(PlayOptions::parse(static_cast<int>(argv.size()), argv.data(), &o, &error)) << c.line;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
}
