#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// Starts the ffmpeg program as a child that cannot outlive us: the kernel
// kills it (even while it is stopped) when the thread that started it ends,
// so the thread that waits for the child must be the one that calls start.
class TcSpawn
{
public:
    // Raises the process's soft limit of open files to its hard limit, as a
    // program that holds many files does: a merge holds each of its sources.
    static void RaiseDescriptorLimit();
    // How many files a child can be given at numbers from first on and still
    // open each of them again (the program reads a file given as /dev/fd/N
    // through a descriptor of its own) under the limit of open files; limit:
    // that limit.
    static size_t MostPassed(int first, size_t* limit);

    // Whether a descriptor of ours reaches the program as "/dev/fd/N", the
    // name it is given the run's files by; else *why names the cause (no
    // /proc, where /dev/fd leads).
    static bool PassesDescriptors(std::string* why);

    // Where the child works: the folder it starts in (-1: ours) and the
    // Landlock rules it takes on before it executes the program (-1: none).
    struct Place
    {
        int folder = -1;
        int rules = -1;
    };

    // Where a child that never ran the program stopped.
    enum Stage
    {
        Starting, // setting itself up or executing the program
        Confining // taking on the place's rules, which the kernel refused
    };

    // fds maps descriptors of ours to the child's numbers; every other
    // descriptor is closed in the child. Signals are reset to their defaults
    // and unblocked. Returns the child's pid, or -1 with *error set to an
    // errno value and *stage to where the child stopped when it could not be
    // started (a missing program included).
    static pid_t start(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::pair<int, int>>& fds, const Place& place, int* error,
                       Stage* stage);
};
