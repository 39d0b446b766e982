#pragma once

#include <string>
#include <vector>

// The output must be none of the files a job reads, however it is spelled:
// compared by canonical path, and by device and inode where the output
// already exists (a hard link, a symlink, a bind mount).
class TcOutputCheck
{
public:
    static bool Check(const std::string& output, const std::vector<std::string>& reads, std::string* error);
};
