/*
 * Routes FFmpeg's log through one process-wide callback that looks up the calling thread's
 * innermost tap, so finding the listener needs no lock.
 */
#include "FfxLogTap.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <mutex>

namespace {

thread_local FfxLogTap* t_tap = nullptr;

} // namespace

void FfxLogTap::route(void* avcl, int level, const char* fmt, va_list vl)
{
    FfxLogTap* tap = t_tap;
    if (!tap || tap->m_passOn) {
        va_list copy;
        // The default callback uses up the list it gets, and vsnprintf below still needs vl.
        va_copy(copy, vl);
        av_log_default_callback(avcl, level, fmt, copy);
        va_end(copy);
    }
    // Bits above the low byte carry a colour tint, not severity; higher levels are less severe.
    if (!tap || (level & 0xff) > av_log_get_level())
        return;
    char line[1024];
    // Cuts the message at 1023 bytes.
    vsnprintf(line, sizeof line, fmt, vl);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.empty() || !tap->m_hear)
        return;
    // What the listener logs itself goes the ordinary way.
    t_tap = nullptr;
    tap->m_hear(level & 0xff, text);
    t_tap = tap;
}

FfxLogTap::FfxLogTap(Hear hear, bool passOn) : m_hear(std::move(hear)), m_passOn(passOn), m_outer(t_tap)
{
    // Installed once; the callback must not outlive this library.
    struct Installed
    {
        Installed() { av_log_set_callback(&FfxLogTap::route); }
        ~Installed() { av_log_set_callback(av_log_default_callback); }
    };
    static std::once_flag once;
    std::call_once(once, [] { static Installed installed; });
    t_tap = this;
}

FfxLogTap::~FfxLogTap()
{
    // Taps must end on their own thread, in reverse order of creation.
    t_tap = m_outer;
}
