#pragma once

#include <sys/resource.h>

// Processor seconds of RUSAGE_SELF or RUSAGE_CHILDREN (the reaped ones),
// which a busy machine disturbs less than wall time.
inline double processorSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
