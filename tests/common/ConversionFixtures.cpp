/*
 * Fills conversion records with plain settings for the tests, and finds ffmpeg processes by
 * reading their stat files under /proc. The records start out zeroed, so a field that is not set
 * here is zero.
 */
#include "ConversionFixtures.h"

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ConversionFixtures {

// The record must stay plain data, as it is cleared with memset. That clearing also ends the
// address with a zero byte, because at most size - 1 bytes are copied and a longer address is cut.
std::unique_ptr<CIInput> input(const QByteArray& address, double seconds, int width, int height, int videoIdx,
                               int audioIdx)
{
    auto in = std::make_unique<CIInput>();
    std::memset(in.get(), 0, sizeof(CIInput));
    std::strncpy(in->file, address.constData(), sizeof in->file - 1);
    // With no audio the flag is left out, but the negative index is still stored.
    in->flags = CI_FLAG_VIDEO_INDEX | (audioIdx >= 0 ? CI_FLAG_AUDIO_INDEX : 0);
    in->videoIdx = videoIdx;
    in->audioIdx = audioIdx;
    in->subIdx = -1;
    in->effect.volume = 256;
    in->zoom = 1;
    in->wmTrans = 50;
    in->mediaInfo.duration = seconds;
    in->mediaInfo.width = width;
    in->mediaInfo.height = height;
    in->crop = {0, 0, width, height};
    return in;
}

// Expects the video as stream 0, the sound as stream 1 and a picture of 320x240.
std::unique_ptr<CIInput> fileInput(const QString& path, double seconds, bool audio)
{
    return input(("ufile:" + path).toUtf8(), seconds, 320, 240, 0, audio ? 1 : -1);
}

COOutput mp4Output(const QString& path, const char* vcodec, int width, int height, int vbitrate, int abitrate)
{
    COOutput out{};
    std::strncpy(out.file, ("ufile:" + path).toUtf8().constData(), sizeof out.file - 1);
    std::strcpy(out.format, "mp4");
    std::strncpy(out.vcodec, vcodec, sizeof out.vcodec - 1);
    out.width = width;
    out.height = height;
    out.vbitrate = vbitrate;
    // The rate is in thousandths of a picture per second.
    out.fps = 25000;
    std::strcpy(out.acodec, "aac");
    out.samplerate = 44100;
    out.channels = 2;
    out.abitrate = abitrate;
    return out;
}

namespace {

// comm keeps the parentheses that /proc puts around the name, hence the comparisons with
// "(ffmpeg)".
struct ProcStat
{
    std::string comm;
    char state = 0;
    long ppid = 0;
};

// False when there is no such process or a field does not parse. Fields end at white space, so
// "(tmux: server)" fails at ppid; the name looked for has no blank.
bool readStat(const std::string& pid, ProcStat* st)
{
    std::ifstream f("/proc/" + pid + "/stat");
    std::string ignored;
    return static_cast<bool>(f >> ignored >> st->comm >> st->state >> st->ppid);
}

} // namespace

// A child that has ended but is not yet reaped still counts, with state 'Z'. Without a match,
// *state and *child stay untouched.
int ffmpegChildren(char* state, pid_t parent, pid_t* child)
{
    int count = 0;
    DIR* d = opendir("/proc");
    while (dirent* e = readdir(d)) {
        ProcStat st;
        if (readStat(e->d_name, &st) && st.ppid == (parent ? parent : getpid()) && st.comm == "(ffmpeg)") {
            ++count;
            if (state)
                *state = st.state;
            if (child)
                *child = static_cast<pid_t>(std::stol(e->d_name));
        }
    }
    closedir(d);
    return count;
}

// The name is checked too, so a pid that another program has taken over counts as ended.
bool ffmpegEnded(pid_t pid)
{
    ProcStat st;
    return !readStat(std::to_string(pid), &st) || st.comm != "(ffmpeg)" || st.state == 'Z' || st.state == 'X';
}

} // namespace ConversionFixtures
