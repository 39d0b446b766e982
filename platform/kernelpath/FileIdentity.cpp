/*
 * Tells whether two stat results, or a name and an open descriptor, are one file; a stat that
 * fails answers false.
 */
#include "FileIdentity.h"

#include <fcntl.h>

bool FileIdentity::Same(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool FileIdentity::Names(int dirFd, const char* name, int fd)
{
    struct stat byName, byFd;
    return fstatat(dirFd, name, &byName, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &byFd) == 0 &&
           Same(byName, byFd);
}
