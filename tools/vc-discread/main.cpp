#include "FfBDItem.h"
#include "FfDVDItem.h"
#include "FfLoadBDThread.h"
#include "FfLoadDVDThread.h"
#include "QFFDVDInfoWrapper.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

#include <memory>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string_view>
#endif

namespace {

int usage()
{
    QTextStream(stderr) << "usage: vc-discread dvd <mode> <disc folder/> <ifo>...\n"
                           "       vc-discread bd <mode> <disc folder>\n";
    return 2;
}

void report(bool loaded, int entries, const QString& reason)
{
    QTextStream out(stdout);
    out << "read: " << (loaded ? "loaded" : "refused") << " " << entries << "\n"
        << "reason: " << reason << "\n";
}

int readDVD(int mode, const QString& root, const QStringList& ifoFiles)
{
    auto* bridge = new QFFDVDInfoWrapper();
    std::unique_ptr<FfDVDItem> item;
    FfLoadDVDThread thread;
    thread.setParams(root, mode, ifoFiles, bridge, nullptr, false, QModelIndex());
    QObject::connect(&thread, &FfLoadDVDThread::loadDVDItem,
                     [&item](FfDVDItem* dvd, const QString&) { item.reset(dvd); });
    thread.start();
    thread.wait();
    QCoreApplication::sendPostedEvents();
    report(thread.isLoadSuccessful(), item ? item->itemCount() : 0, thread.getFailReason());
    item.reset();
    bridge->releaseSrc();
    delete bridge;
    return 0;
}

int readBD(int mode, const QString& path)
{
    std::unique_ptr<FfBDItem> item;
    FfLoadBDThread thread;
    thread.setParams(QString(), path, mode, nullptr, false, QModelIndex());
    QObject::connect(&thread, &FfLoadBDThread::LoadBDFinish,
                     [&item](int, FfBDItem* bd, const QString&) { item.reset(bd); });
    thread.start();
    thread.wait();
    QCoreApplication::sendPostedEvents();
    report(thread.isLoadSuccessful(), item ? item->itemCount() : 0, thread.getFailReason());
    return 0;
}

} // namespace

#ifdef __SANITIZE_ADDRESS__
namespace {

// A damaged disc makes the disc libraries crash, and the caller reads such an
// end from the signal. The sanitizer build catches the crash and would end
// with its exit code for a finding; a crash in these libraries aborts instead,
// while a finding anywhere else keeps that code.
const char* const kExpectedCrashes[] = {"libdvdread.so", "libdvdnav.so", "libbluray.so"};
// Where a library's bad call lands first: the sanitizer runtime and the C library.
const char* const kPassedThrough[] = {"libsanitizer", "libasan.so", "libc.so"};

template <size_t N> bool namesAny(std::string_view frame, const char* const (&names)[N])
{
    for (const char* name : names) {
        if (frame.find(name) != std::string_view::npos)
            return true;
    }
    return false;
}

void abortOnExpectedCrash(const char* report)
{
    std::string_view rest(report);
    const size_t first = rest.find("    #0 ");
    if (first == std::string_view::npos)
        return;
    rest.remove_prefix(first);
    while (rest.substr(0, 5) == "    #") {
        const std::string_view frame = rest.substr(0, rest.find('\n'));
        if (!namesAny(frame, kPassedThrough)) {
            if (namesAny(frame, kExpectedCrashes)) {
                std::signal(SIGABRT, SIG_DFL);
                std::abort();
            }
            return;
        }
        rest.remove_prefix(std::min(rest.size(), frame.size() + 1));
    }
}

} // namespace
#endif

// The exit status is what the program relies on: 0 when the loader ran to
// its end, whatever it found; a crash shows as a signal.
int main(int argc, char** argv)
{
    // A disc that crashes the reader is expected here; no core file for it.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifdef __SANITIZE_ADDRESS__
    __asan_set_error_report_callback(abortOnExpectedCrash);
#endif
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return usage();
    bool numeric = false;
    const int mode = args.at(1).toInt(&numeric);
    if (!numeric)
        return usage();
    if (args.at(0) == QLatin1String("dvd") && args.size() >= 4)
        return readDVD(mode, args.at(2), args.mid(3));
    if (args.at(0) == QLatin1String("bd") && args.size() == 3)
        return readBD(mode, args.at(2));
    return usage();
}
