#include "TcOutputCheck.h"

#include "FfxProbeCache.h"
#include "TcFailure.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string realPath(const std::string& path)
{
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return std::string();
    const std::string s = real;
    free(real);
    return s;
}

// The file the program will write: an output that does not exist yet (or a
// symlink that points nowhere) is its real folder and its name.
std::string canonicalOutput(const std::string& output)
{
    const std::string real = realPath(output);
    if (!real.empty())
        return real;
    const size_t slash = output.rfind('/');
    const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return std::string();
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : output.substr(0, slash);
    const std::string realFolder = realPath(folder);
    if (realFolder.empty())
        return std::string();
    return realFolder + (realFolder.back() == '/' ? "" : "/") + name;
}

} // namespace

bool TcOutputCheck::Check(const std::string& output, const std::vector<std::string>& reads,
                          std::string* error)
{
    const std::string out = canonicalOutput(output);
    struct stat outStat;
    const bool exists = stat(output.c_str(), &outStat) == 0;
    if (exists && S_ISDIR(outStat.st_mode)) {
        *error = "the output \"" + output + "\" is a folder";
        return false;
    }
    for (const std::string& in : reads) {
        if (in.empty())
            continue;
        bool same = in == output || (!out.empty() && out == realPath(in));
        struct stat inStat;
        if (!same && exists && stat(in.c_str(), &inStat) == 0)
            same = inStat.st_dev == outStat.st_dev && inStat.st_ino == outStat.st_ino;
        if (same) {
            *error = "the output \"" + output + "\" is the same file as the input \"" + in +
                     "\"; it would be overwritten";
            return false;
        }
    }
    return true;
}

bool TcOutputCheck::Finished(const std::string& written, const Plan& plan, double reached, std::string* error)
{
    int rc = 0;
    const auto facts = FfxProbeCache::Probe(written, &rc);
    if (!facts) {
        char why[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, why, sizeof why);
        *error = std::string("the written output cannot be read: ") + why;
        return false;
    }
    const auto has = [&facts](AVMediaType type) {
        return std::any_of(facts->streams.begin(), facts->streams.end(), [type](const FfxStreamFacts& s) {
            return s.type == type && !(s.disposition & AV_DISPOSITION_ATTACHED_PIC);
        });
    };
    if (plan.video && !has(AVMEDIA_TYPE_VIDEO)) {
        *error = "the written output has no video";
        return false;
    }
    if (plan.audio && !has(AVMEDIA_TYPE_AUDIO)) {
        *error = "the written output has no sound";
        return false;
    }
    if (plan.seconds > 0 && facts->duration <= 0) {
        *error = "the written output has no length";
        return false;
    }
    const double got = facts->durationGuessed ? std::max(reached, facts->duration) : facts->duration;
    if (TcFailure::CameShort(got, plan.seconds - plan.lead)) {
        *error = TcFailure::EndedEarly(got, plan.seconds);
        return false;
    }
    return true;
}
