#pragma once

#include <string>
#include <vector>

// The output must be none of the files a job reads, however it is spelled:
// compared by canonical path, and by device and inode where the output
// already exists (a hard link, a symlink, a bind mount).
// Before the run it must also be no folder. After the run, the written file
// counts as finished only when it opens with the streams and the length the
// run was to give it.
class TcOutputCheck
{
public:
    static bool Check(const std::string& output, const std::vector<std::string>& reads, std::string* error);
    // The file the output names, through its symlinks, which the finished
    // output replaces: only where the user could have written it directly,
    // an absent file or a regular one the user may write, under a name its
    // folder can hold. Asked before the run and again before the rename.
    static bool Target(const std::string& output, std::string* file, std::string* error);
    // expected: seconds, 0 when unknown.
    static bool Finished(const std::string& written, bool video, bool audio, double expected,
                         std::string* error);
};
