#pragma once

#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// What an output's name leads to, judged once, before a run: the name
// itself, or the file that the runner's own links (or root's) lead to. The
// path is walked a part at a time, each folder held open as it is reached,
// so that every link on the way, in a folder or under the name, is judged:
// a link of another user is not followed, nor one the kernel's rule for
// sticky shared folders forbids, whatever the system's setting. Whoever may
// write a folder could otherwise aim another user's output at any file or
// folder. The engine, the tool and the window ask this one question.
class OutputName
{
public:
    static OutputName Of(const std::string& output);

    // The file the output takes: its real folder and its name.
    std::string file;
    // A file lies there, the one the finished output replaces.
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    // When its inode last changed: a number freed by a file removed is
    // soon given to the next file made.
    struct timespec changed = {};
    // Reached by the kernel alone: a pipe or a socket a link in /proc leads
    // to, which no name holds.
    bool unnamed = false;
    // The output's name is a link: where it leads, as written.
    std::string linkTo;
    // A link that is not followed: the link and where it leads; empty
    // when every link may be followed.
    std::string refusedLink, refusedTo;
    // The system's reason where the name cannot be judged, else 0.
    int error = 0;

    bool refused() const { return !refusedLink.empty(); }
    // The link refused is the output's own name, not a folder on its way:
    // another name in the same folder avoids it.
    bool refusedAtTheName() const { return refused() && m_refusedName; }
    // Leads where an earlier judgement said: to the same file, or to none
    // (a free name still free, or the file agreed to gone since).
    bool keepsTo(const OutputName& earlier) const;
    // st still describes the file judged.
    bool isTheFile(const struct stat& st) const;
    // The engine's words for a refusal; output as the user gave it.
    std::string refusal(const std::string& output) const;
    // The folder of file as the walk reached it, held open (O_PATH): the
    // output is made there, never through the folder's name again, which
    // another user who may write a folder above it can swap. -1 when the
    // walk did not reach it.
    int folderFd() const { return m_folder ? m_folder->fd : -1; }

private:
    struct Held
    {
        int fd = -1;
        ~Held();
    };
    // The refused link is the output's own name, not a folder on its way.
    bool m_refusedName = false;
    std::shared_ptr<const Held> m_folder;
};
