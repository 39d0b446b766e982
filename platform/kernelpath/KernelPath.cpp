/*
 * Resolves the folder part of a path with realpath and puts the last name back unresolved, so the
 * named file itself need not exist. Where the folder does not resolve, the path is only joined to
 * the working directory.
 */
#include "KernelPath.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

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
    if (name.empty() || name == "." || name == "..") {
        const std::string real = Real(path);
        return real.empty() ? absolute(path) : real;
    }
    // No slash means the working directory; for "/x" the slash is at 0, where the substr would
    // give an empty folder instead of the root.
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    const std::string real = Real(folder);
    if (real.empty())
        return absolute(path);
    return real + (real.back() == '/' ? "" : "/") + name;
}

std::string KernelPath::Real(const std::string& path)
{
    // Given a null buffer, realpath allocates the result, which has to be freed here.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::string();
    const std::string real = resolved;
    free(resolved);
    return real;
}
