#pragma once

#include <functional>
#include <sys/types.h>

// What runs leave in a folder and hold a lock on while they live (partial
// outputs, work folders): the entries a later run may remove. Each is the
// runner's own, of the type asked, never a link, opened and locked, and
// still under its name when it is handed over. Where the file system refuses
// locks, no entry can be told from a live run's, and the walk stops.
class StaleEntries
{
public:
    // Walks the folder held by folderFd (listed through a descriptor of its
    // own, so that a folder held only to reach its names lists nothing).
    // named: whether a name is of the pattern; remove: removes the entry
    // held by fd under name in the folder held by dirFd, true when it went.
    // Returns how many went.
    static int Remove(int folderFd, mode_t type, const std::function<bool(const char* name)>& named,
                      const std::function<bool(int dirFd, const char* name, int fd)>& remove);
};
