#include "TcFailure.h"

extern "C" {
#include <libavutil/error.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sys/wait.h>

namespace {

// Lines that only say that something before them went wrong.
bool isConsequence(const std::string& line)
{
    static const char* const kFollowUps[] = {"Conversion failed!",
                                             "Error initializing output stream",
                                             "Error marking filters as finished",
                                             "Error while filtering",
                                             "Error while processing the decoded data",
                                             "Cannot determine format of input stream"};
    for (const char* f : kFollowUps) {
        if (line.compare(0, strlen(f), f) == 0)
            return true;
    }
    return false;
}

// "[mov,mp4 @ 0x55d1c0] moov atom not found" -> "moov atom not found".
std::string withoutContext(const std::string& line)
{
    if (line.empty() || line[0] != '[')
        return line;
    const size_t close = line.find("] ");
    return close == std::string::npos ? line : line.substr(close + 2);
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The system's or FFmpeg's own error text at the end of a line, if any:
// "No space left on device", "Permission denied", "Invalid data found ...".
std::string errorTextAtEnd(const std::string& line)
{
    std::vector<int> codes = {AVERROR_INVALIDDATA,        AVERROR_EOF,
                              AVERROR_DECODER_NOT_FOUND,  AVERROR_ENCODER_NOT_FOUND,
                              AVERROR_DEMUXER_NOT_FOUND,  AVERROR_MUXER_NOT_FOUND,
                              AVERROR_PROTOCOL_NOT_FOUND, AVERROR_STREAM_NOT_FOUND,
                              AVERROR_PATCHWELCOME};
    for (int e = 1; e < 134; ++e)
        codes.push_back(AVERROR(e));
    for (int code : codes) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        if (av_strerror(code, text, sizeof text) < 0 || !*text)
            continue;
        const std::string tail = std::string(": ") + text;
        if (endsWith(line, tail))
            return text;
    }
    return std::string();
}

// What decoders answer when a stream's set-up data is wrong (older ones
// answer -1, "Operation not permitted").
const int kDamagedSetUp[] = {AVERROR_INVALIDDATA, AVERROR(EPERM), AVERROR(EINVAL)};

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string TcFailure::Reason(const std::vector<std::string>& errors, const std::string& output, int status)
{
    if (WIFSIGNALED(status)) {
        const char* name = strsignal(WTERMSIG(status));
        return std::string("the conversion program was ended: ") + (name ? name : "signal");
    }
    // A decoder that refuses to start on a stream it knows was given damaged
    // set-up data: the stream's headers in the source.
    static const std::string kDecoder = "Error while opening decoder for input stream #";
    for (const std::string& e : errors) {
        const std::string line = withoutContext(e);
        if (line.compare(0, kDecoder.size(), kDecoder) != 0)
            continue;
        const std::string error = errorTextAtEnd(line);
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        const bool damaged = std::any_of(std::begin(kDamagedSetUp), std::end(kDamagedSetUp), [&](int code) {
            return av_strerror(code, text, sizeof text) == 0 && error == text;
        });
        const size_t end = line.find(' ', kDecoder.size());
        if (damaged && end != std::string::npos)
            return "the source's stream headers are damaged: stream " +
                   line.substr(kDecoder.size(), end - kDecoder.size()) + " cannot be decoded";
    }
    // The cause comes before its consequences; a system error names it best.
    for (auto it = errors.rbegin(); it != errors.rend(); ++it) {
        const std::string line = withoutContext(*it);
        const std::string error = errorTextAtEnd(line);
        if (error.empty())
            continue;
        const std::string subject = line.substr(0, line.size() - error.size() - 2);
        const std::string path = subject.compare(0, 5, "file:") == 0 ? subject.substr(5) : subject;
        // Another file than the output (a source, a watermark) is named.
        if (path != output && !path.empty() && path[0] == '/')
            return baseName(path) + ": " + error;
        // "<output>", "Error writing trailer of file:<output>", "Could not
        // write header for output file #0 (...)", "av_interleaved_write_frame()".
        if ((!output.empty() && endsWith(path, output)) || subject.find("output file") != std::string::npos ||
            subject.find("write") != std::string::npos)
            return "cannot write the output \"" + output + "\": " + error;
        return error;
    }
    for (auto it = errors.rbegin(); it != errors.rend(); ++it) {
        if (!isConsequence(*it))
            return withoutContext(*it);
    }
    char text[96];
    snprintf(text, sizeof text, "the conversion program ended with code %d",
             WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return text;
}

bool TcFailure::IsOutputError(const std::string& line)
{
    static const char* const kOutputErrors[] = {"Error writing trailer of ", "Error closing file "};
    const std::string text = withoutContext(line);
    for (const char* e : kOutputErrors) {
        if (text.compare(0, strlen(e), e) == 0)
            return true;
    }
    return false;
}

bool TcFailure::IsSourceCut(const std::string& line)
{
    // Matroska's reader, and the MP4 and QuickTime reader's "stream 1,
    // offset 0x334c7: partial file".
    if (line.empty() || line[0] != '[')
        return false;
    const std::string text = withoutContext(line);
    return text == "File ended prematurely" || endsWith(text, ": partial file");
}

bool TcFailure::CameShort(double seconds, double expected)
{
    return expected > 0 && expected - seconds > std::max(0.5, expected * 0.001);
}

std::string TcFailure::EndedEarly(double seconds, double expected)
{
    // To a tenth, rounded down: where the source stops is never told later
    // than it is. A loss within the tenth a length shows is told in
    // hundredths. A reason states no length of 0, nor an expected length
    // that what came through reached (a part that begins after the place the
    // source is cut at).
    const auto down = [](double s, double scale) {
        return std::floor(std::round(s * 1000) / 1000 * scale) / scale;
    };
    const auto near = [](double s, double scale) { return std::round(s * scale) / scale; };
    double scale = 10;
    if (expected > seconds && near(expected, 10) <= down(seconds, 10) &&
        down(seconds, 100) != down(seconds, 10))
        scale = 100;
    const double came = down(seconds, scale);
    const int digits = scale > 10 ? 2 : 1;
    char text[128];
    if (came <= 0)
        snprintf(text, sizeof text, "the source is cut before the part converted");
    else if (near(expected, scale) > came)
        snprintf(text, sizeof text, "ended early: %.*f of %.*f s", digits, came, digits,
                 near(expected, scale));
    else
        snprintf(text, sizeof text, "ended early: the source is cut at %.*f s", digits, came);
    return text;
}
