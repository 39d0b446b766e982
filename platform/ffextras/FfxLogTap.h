#pragma once

#include <cstdarg>
#include <functional>
#include <string>

// FFmpeg's libraries send every message to one process-wide callback. A tap
// hears the messages its own thread logs while it lives, in place of the
// standard error stream, or besides it when it passes them on; other
// threads log as before. Taps nest: the innermost one hears.
class FfxLogTap
{
public:
    // level: AV_LOG_*; line: the message without its "[name @ 0x...]"
    // prefix and line break. Only messages the log level lets through.
    using Hear = std::function<void(int level, const std::string& line)>;

    explicit FfxLogTap(Hear hear, bool passOn = false);
    ~FfxLogTap();
    FfxLogTap(const FfxLogTap&) = delete;
    FfxLogTap& operator=(const FfxLogTap&) = delete;

private:
    static void route(void* avcl, int level, const char* fmt, va_list vl);

    Hear m_hear;
    bool m_passOn;
    FfxLogTap* m_outer;
};
