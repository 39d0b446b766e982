#pragma once

#include <sys/stat.h>

// Which file a name or a descriptor reaches: its device and inode. A name can
// change hands between two calls; a descriptor cannot, so what was opened is
// compared with what the name gives now.
class FileIdentity
{
public:
    static bool Same(const struct stat& a, const struct stat& b);
    // The name in the folder held by dirFd, not followed, still reaches the
    // file held by fd.
    static bool Names(int dirFd, const char* name, int fd);
};
