#pragma once

#include <string>

// A folder made for one run of a program, private to the runner (0700,
// "<prefix>XXXXXX" in a base folder). The run holds a lock on it while it
// lives, so that a later run removes the folders of runs that were killed.
class WorkFolder
{
public:
    // What a folder may hold when it is removed: an empty one only (what
    // lies in it was never ours to remove), or all it holds.
    enum Removal
    {
        EmptyOnly,
        WithContents
    };

    WorkFolder(std::string base, std::string prefix, Removal removal);
    // Removes the folder (and, WithContents, what was left in it).
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Removes the stale folders, then makes and locks a new one (unlocked
    // where the file system refuses locks); *error is why it cannot.
    bool make(std::string* error);
    const std::string& path() const { return m_path; }
    // The folder as the run holds it.
    int fd() const { return m_fd; }

    // The folders of the pattern in base that are the runner's and that no
    // live run holds, removed as removal says, never following a link;
    // how many went.
    static int RemoveStale(const std::string& base, const std::string& prefix, Removal removal);

private:
    std::string m_base;
    std::string m_prefix;
    Removal m_removal;
    std::string m_path;
    int m_fd = -1;
};
