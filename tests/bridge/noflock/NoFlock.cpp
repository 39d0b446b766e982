#include <cerrno>

// Preloaded into a program, flock answers as on a network mount without a
// lock service.
extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}
