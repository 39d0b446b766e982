/*
 * Picks a random hidden name in the target's own directory and creates the file. Target /a/b.mov
 * with tag t and suffix .mov may give /a/.b.mov.t-0012ab34.mov. A target that ends in a slash has
 * no name and is refused.
 */
#include "MkTempFile.h"

#include "MkErrors.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <unistd.h>

int mkCreateFileBeside(const std::string& target, const char* tag, const char* suffix, std::string* path)
{
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty())
        return MK_ERR_PARAM;
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[16];
        snprintf(unique, sizeof unique, "%08x", unsigned(random()));
        std::string candidate = dir + "." + name + "." + tag + "-" + unique + suffix;
        if (candidate.size() >= PATH_MAX)
            return MK_ERR_PARAM;
        // O_EXCL makes the existence test and the creation one step. Only a name already taken
        // leads to another attempt, up to 100.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            ::close(fd);
            *path = candidate;
            return MK_NO_ERR;
        }
        if (errno != EEXIST)
            return errno == ENAMETOOLONG ? MK_ERR_PARAM : MK_ERR_IO;
    }
    return MK_ERR_IO;
}
