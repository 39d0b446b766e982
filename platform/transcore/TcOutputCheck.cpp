#include "TcOutputCheck.h"

#include "FfxProbeCache.h"
#include "KernelPath.h"
#include "OutputName.h"
#include "TcFailure.h"
#include "TcPartial.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The file the program will write: an output that does not exist yet (or a
// symlink that points nowhere) is its real folder and its name.
std::string canonicalOutput(const std::string& output)
{
    const std::string real = KernelPath::Real(output);
    return real.empty() ? KernelPath::Of(output) : real;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a file is that no output may replace; null for a regular file.
const char* notAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a file";
    if (S_ISFIFO(mode))
        return "a named pipe, not a file";
    if (S_ISSOCK(mode))
        return "a socket, not a file";
    return "not a regular file";
}

// A file the system lets grow only: neither rewritten nor replaced, which
// the rights alone do not tell.
bool appendOnly(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool append = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL);
    close(fd);
    return append;
}

// The runner may do what a file's owner may, whoever owns it (root, as a
// rule): CAP_FOWNER in its effective set.
bool actsAsAnyOwner()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return syscall(SYS_capget, &header, data) == 0 &&
           (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

} // namespace

bool TcOutputCheck::Target(const std::string& output, const OutputName* said, OutputName* target,
                           std::string* error)
{
    const auto refuse = [&](const std::string& why) {
        *error = why;
        return false;
    };
    const auto cannotWrite = [&](int err) {
        return refuse("cannot write the output \"" + output + "\": " + strerror(err));
    };
    // Caught here, a name fails before the conversion rather than at the
    // rename after it.
    const auto nameFits = [&](const std::string& path) {
        const long nameMax = pathconf(folderOf(path).c_str(), _PC_NAME_MAX);
        return nameMax > 0 && nameOf(path).size() > static_cast<size_t>(nameMax)
                   ? refuse("the name of the output \"" + output + "\" is longer than its folder allows (" +
                            std::to_string(nameMax) + " bytes)")
                   : true;
    };
    if (!nameFits(output))
        return false;
    *target = OutputName::Of(output);
    if (target->refused())
        return refuse(target->refusal(output));
    if (target->error)
        return cannotWrite(target->error);
    // A file that came under a free name since the user was asked, or took
    // the place of the one agreed to, is nobody's choice.
    if (said && !target->keepsTo(*said))
        return refuse("another file took the output's name \"" + output +
                      "\" before its conversion began; it is not replaced");
    if (!target->exists)
        return nameFits(target->file);
    if (const char* what = notAFile(target->mode))
        return refuse("the output \"" + output + "\" is " +
                      (target->unnamed && S_ISFIFO(target->mode) ? "a pipe, not a file" : what));
    const int folderFd = target->folderFd();
    const std::string name = nameOf(target->file);
    if (folderFd < 0)
        return cannotWrite(EBADF);
    // As the user could write it directly: by the effective rights, so
    // that another user's or a read-only file is never replaced.
    if (faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) != 0)
        return cannotWrite(errno);
    if (appendOnly(target->file))
        return cannotWrite(EPERM);
    // Replaced by a rename alone: a folder that lets this runner make none
    // there leaves the file as it was, told before the run.
    struct stat folder, file;
    if (fstat(folderFd, &folder) != 0 || fstatat(folderFd, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0)
        return cannotWrite(errno);
    const bool mayChange = faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0;
    if (!mayChange && errno != EACCES && errno != EPERM)
        return cannotWrite(errno);
    // A sticky folder lets only the file's owner, the folder's, or whoever
    // may act as any owner, rename over it.
    const uid_t me = geteuid();
    const bool othersFile =
        (folder.st_mode & S_ISVTX) && me != folder.st_uid && file.st_uid != me && !actsAsAnyOwner();
    if (!mayChange || othersFile)
        return refuse(TcPartial::LeftAsItWas(output, folderOf(target->file)));
    return true;
}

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
        bool same = in == output || (!out.empty() && out == KernelPath::Real(in));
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

namespace {

// Whether the output holds a stream of the type, a cover aside.
bool carries(const FfxProbeFacts& facts, AVMediaType type)
{
    return std::any_of(facts.streams.begin(), facts.streams.end(), [type](const FfxStreamFacts& s) {
        return s.type == type && !(s.disposition & AV_DISPOSITION_ATTACHED_PIC);
    });
}

// Where the output's stream of a type ends, 0 where it does not say.
double streamEnd(const FfxProbeFacts& facts, AVMediaType type)
{
    double end = 0;
    for (const FfxStreamFacts& s : facts.streams) {
        if (s.type == type && !(s.disposition & AV_DISPOSITION_ATTACHED_PIC))
            end = std::max(end, s.end);
    }
    return end;
}

const std::pair<AVMediaType, TcOutputCheck::Plan::Stream TcOutputCheck::Plan::*> kCarried[] = {
    {AVMEDIA_TYPE_VIDEO, &TcOutputCheck::Plan::videoStream},
    {AVMEDIA_TYPE_AUDIO, &TcOutputCheck::Plan::audioStream}};

// A stream stops short of where its source states it ends by more than
// the last frame of a good file does: its encoder's padding, a picture's
// last frame, timestamps rounded by a container.
const double kLastFrame = 0.1;

// The file's length is its longest stream's: a source that stores its sound
// ahead of its picture, cut, gives all of the sound and part of the picture.
// It is cut where the first stream that falls short of its own length stops.
double firstStop(const FfxProbeFacts& facts, const TcOutputCheck::Plan& plan, double got)
{
    double stops = got;
    for (const auto& [type, member] : kCarried) {
        const TcOutputCheck::Plan::Stream& source = plan.*member;
        const double end = streamEnd(facts, type);
        if (end > 0 && (source.seconds <= 0 || end < source.seconds - source.lead - kLastFrame))
            stops = std::min(stops, end);
    }
    return stops;
}

// A file that states no length of its own is as long as the program got.
double lengthOf(const FfxProbeFacts& facts, double reached)
{
    return facts.durationGuessed || facts.duration <= 0 ? std::max(reached, facts.duration) : facts.duration;
}

// Nothing of a source known to be cut came through: it stops before the
// part, or before any of its media where no part was asked.
std::string nothingCame(const TcOutputCheck::Plan& plan)
{
    return plan.part ? TcFailure::EndedEarly(0, 0)
                     : std::string("the source is cut short before any of its media");
}

// Where a source stops, in its own times, against where it states it ends.
// An encoder's padding may carry the output past where the source stops;
// never past where it states it ends.
std::string cutReason(const TcOutputCheck::Plan& plan, double stop)
{
    // A picture may stop there while the sound its file stores ahead goes on.
    if (plan.dataEnd > 0)
        stop = std::min(stop, plan.dataEnd - plan.from);
    if (stop <= 0)
        return nothingCame(plan);
    const double stated = plan.cut || plan.lengthFound || plan.seconds <= 0 ? 0 : plan.seconds;
    return TcFailure::EndedEarly(plan.from + (stated > 0 ? std::min(stop, stated) : stop),
                                 stated > 0 ? plan.from + stated : 0);
}

} // namespace

std::string TcOutputCheck::CutReason(const std::string& written, const Plan& plan, double reached)
{
    int rc = 0;
    const auto facts = FfxProbeCache::Probe(written, &rc);
    if (!facts)
        return cutReason(plan, reached);
    // An output of no stream holds nothing, however far the progress got.
    const bool any = carries(*facts, AVMEDIA_TYPE_VIDEO) || carries(*facts, AVMEDIA_TYPE_AUDIO);
    return cutReason(plan, any ? firstStop(*facts, plan, lengthOf(*facts, reached)) : 0);
}

bool TcOutputCheck::Finished(const std::string& written, const Plan& plan, double reached, std::string* error)
{
    // Nothing of a source known to be cut came through: that, not what
    // its absence did to the output, is the reason.
    const auto failed = [&](const std::string& why) {
        *error = plan.cut || plan.shortOfHeader ? nothingCame(plan) : why;
        return false;
    };
    int rc = 0;
    const auto facts = FfxProbeCache::Probe(written, &rc);
    if (!facts) {
        char why[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, why, sizeof why);
        return failed(std::string("the written output cannot be read: ") + why);
    }
    // No frame of a stream came through the graph: the source holds none in
    // the part converted.
    if (plan.video && !carries(*facts, AVMEDIA_TYPE_VIDEO))
        return failed("the source has no picture in the part converted");
    if (plan.audio && !carries(*facts, AVMEDIA_TYPE_AUDIO))
        return failed("the source has no sound in the part converted");
    // A reader states no length for a single frame in some containers (an
    // MPEG program stream); so short an output is complete.
    if (plan.seconds > 0 && facts->duration <= 0 && TcFailure::CameShort(0, plan.seconds - plan.lead))
        return failed("the written output has no length");
    const double got = lengthOf(*facts, reached);
    // Zeros where data should be leave no length to compare with: the
    // reason says where the source stops.
    if (plan.cut || plan.shortOfHeader || TcFailure::CameShort(got, plan.seconds - plan.lead)) {
        *error = cutReason(plan, firstStop(*facts, plan, got));
        return false;
    }
    // Each stream the output carries is held to its own source; one whose
    // end the output does not state is left to the length above.
    for (const auto& [type, member] : kCarried) {
        const Plan::Stream& source = plan.*member;
        const double end = streamEnd(*facts, type);
        if (end > 0 && TcFailure::CameShort(end, source.seconds - source.lead)) {
            *error =
                TcFailure::EndedEarly(plan.from + end, plan.lengthFound ? 0 : plan.from + source.seconds);
            return false;
        }
    }
    return true;
}
