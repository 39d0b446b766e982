#include <cerrno>
#include <cstdlib>

// Preloaded into a program, flock answers as on a network mount without a
// lock service, or with the errno value VC_FLOCK_ERRNO names (a failing
// disk, a descriptor gone bad).
extern "C" int flock(int, int)
{
    const char* chosen = getenv("VC_FLOCK_ERRNO");
    errno = chosen && *chosen ? atoi(chosen) : ENOLCK;
    return -1;
}
