#pragma once

#include <string>

// The file a path names, spelled as the kernel walks it. "S/link/../x" is
// x beside the folder the link leads to, not S/x: a path is never cleaned as
// text. The folder part is resolved through its symlinks, the last name is
// kept as it is (not followed), so that a final symlink stays for the
// checks of whoever writes it.
class KernelPath
{
public:
    // An absolute path: the real folder and the name. A path whose folder
    // cannot be resolved (absent, not searchable) comes back made absolute
    // but otherwise as given, so that the kernel still resolves it, and fails
    // it, the same way. A path that ends in ".", ".." or "/" names a folder:
    // it is resolved whole.
    static std::string Of(const std::string& path);
    // The path with every link and ".." of it resolved, the last name too;
    // empty where any part of it cannot be reached.
    static std::string Real(const std::string& path);
};
