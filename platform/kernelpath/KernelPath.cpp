#include "KernelPath.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

bool realPath(const std::string& path, std::string* real)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return false;
    *real = resolved;
    free(resolved);
    return true;
}

std::string absolute(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    const std::string base = cwd;
    return base + (base.back() == '/' ? "" : "/") + path;
}

} // namespace

std::string KernelPath::Of(const std::string& path)
{
    if (path.empty())
        return path;
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string real;
    if (name.empty() || name == "." || name == "..")
        return realPath(path, &real) ? real : absolute(path);
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    if (!realPath(folder, &real))
        return absolute(path);
    return real + (real.back() == '/' ? "" : "/") + name;
}
