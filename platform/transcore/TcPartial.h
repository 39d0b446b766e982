#pragma once

#include "OutputName.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// The unfinished output: a hidden file beside the target,
// ".NAME.partial-XXXXXXXX.EXT", that takes the target's name only when it is
// complete. The engine makes it, holds a lock on it while its run lives and
// signs it (an extended attribute; where the file system keeps none, its
// name's digits), so a later run can tell the files a killed run left from
// those still being written and from a person's files, and remove them.
class TcPartial
{
public:
    // The partial file's name for a target's file name and an eight-digit
    // hex value; the part taken from the name is shortened (at a character
    // boundary) so that the result is no longer than maxName bytes, and the
    // extension, which picks the container, is kept.
    static std::string NameFor(const std::string& targetName, const std::string& unique, size_t maxName);
    // A name of exactly that pattern: EXT is NAME's own extension (none when
    // NAME has none), unless NAME was shortened to fit maxName.
    static bool IsPartialName(const std::string& name, size_t maxName = 255);

    // Makes, locks and signs a new partial file beside target, after
    // removing the stale ones there; where locks are refused, the file is
    // kept without lock or sign. folderFd: target's folder as a walk held it
    // (OutputName), else -1 to open it by name. Only the runner may open the
    // file until it takes the output's name. *error is the system's reason
    // when it cannot.
    static bool Reserve(const std::string& target, TcPartial* partial, std::string* error, int folderFd = -1);

    const std::string& path() const { return m_path; }
    // The descriptor the run holds the file by: whatever writes the output
    // writes through it, never through the name, which another user who may
    // write the folder can swap for a link. -1 when none is held.
    int fd() const { return m_lock ? m_lock->fd : -1; }
    // Its name, in the folder it was made in, still leads to the file the
    // run holds.
    bool stillNamed() const;
    // Removes the file through its folder, when its name is still its own.
    void discard() const;
    // Puts the finished file under the name target judged before the run,
    // in the folder the file was made in (output: the name the user gave,
    // for the reasons). A free name takes the file from its descriptor and
    // fails when another file came there since. An existing file is
    // replaced by an exchange of the two names, checked after it, never
    // written into: it stays whole until the new file takes its name, and
    // its other names keep it; where the file system cannot exchange names,
    // by a rename. The new file then gets the old one's mode and group, and
    // its owner where the runner is root; a new name, the mode a new file
    // gets. Its data and its name reach the disk before it returns. Fails
    // when the file under the name is not the one judged, the folder lets
    // no rename be made there, or the hidden name no longer leads to the
    // file the run wrote; the old file is then left as it was, under the
    // output's name unless another user moved it.
    bool install(const OutputName& target, const std::string& output, std::string* error) const;
    // The reason where the folder of an existing output lets this runner
    // make no rename there (a folder it may not write, a sticky one where
    // the file is another user's): the file is left as it was.
    static std::string LeftAsItWas(const std::string& output, const std::string& folder);

private:
    // Removes the partial files in the folder that no live run holds:
    // regular files of the current user, of the pattern, signed with their
    // own name (or, on a file system without extended attributes, whose name
    // carries its sign), whose lock is free. A folder whose file system
    // refuses locks is left alone. Returns how many went.
    static int removeStaleIn(int folderFd);
    // The owner, group and mode the finished file has (old: the file it
    // replaces, else none). A file system that holds no modes keeps its own.
    bool takeFinalModes(const struct stat* old, int* err) const;
    void withdrawModes() const;
    // The folder's names to the disk: 0, or the system's reason.
    int syncName() const;
    static std::string neither(const std::string& output);
    // Takes the sign off, before the file takes the output's name.
    void unmark() const;

    struct Lock
    {
        int fd = -1;
        int dirFd = -1;
        std::string name;
        ~Lock();
    };
    std::string m_path;
    // Shared by the copies of a run's plan; the lock ends with the last.
    std::shared_ptr<Lock> m_lock;
};
