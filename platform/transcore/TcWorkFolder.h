#pragma once

#include <string>

// The folder the conversion program works in, made for one run: private to
// the runner (0700, "vc-transcore-XXXXXX" in the user's runtime folder, else
// the temporary folder), never the program's own working folder, where an
// encoder's files would land beside the user's. The run holds a lock on it
// while it lives, so that a later run removes, with all they hold, the
// folders of runs that were killed.
class TcWorkFolder
{
public:
    TcWorkFolder() = default;
    // Removes the folder and what the program left in it.
    ~TcWorkFolder();
    TcWorkFolder(const TcWorkFolder&) = delete;
    TcWorkFolder& operator=(const TcWorkFolder&) = delete;

    // Removes the stale folders, then makes and locks a new one (unlocked
    // where the file system refuses locks); *error is why it cannot.
    bool make(std::string* error);
    const std::string& path() const { return m_path; }
    // The folder as the run holds it, for the program to work in.
    int fd() const { return m_fd; }

    // Where the folders are made: $XDG_RUNTIME_DIR when it is the runner's
    // own and closed to others, else $TMPDIR, else /tmp.
    static std::string Base();
    // The folders of the pattern in base that are the runner's and that no
    // live run holds, removed with what they hold; how many went.
    static int RemoveStale(const std::string& base);

private:
    std::string m_path;
    int m_fd = -1;
};
