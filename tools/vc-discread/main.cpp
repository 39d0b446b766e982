#include "FfBDItem.h"
#include "FfDVDItem.h"
#include "FfLoadBDThread.h"
#include "FfLoadDVDThread.h"
#include "QFFDVDInfoWrapper.h"
#include "SanitizerBuild.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

#include <memory>

#ifdef VC_ADDRESS_SANITIZER
#include <dvdread/dvd_reader.h>
#include <sanitizer/asan_interface.h>

#include <QFile>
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

#ifdef VC_ADDRESS_SANITIZER
namespace {

// A damaged disc makes the disc libraries crash, and the caller reads such an
// end from the signal. The sanitizer build catches the crash and would end
// with its exit code for a finding; a crash of these libraries aborts
// instead. Our own memory misused inside their call (a buffer shorter than
// what we asked them to read into) is ours, and stays a finding with its
// report, as does a finding anywhere else.
const char* const kExpectedCrashes[] = {"libdvdread.so", "libdvdnav.so", "libbluray.so"};
// Where a library's bad call lands first: the sanitizer runtime (GCC's own
// library; Clang's, linked into the program, by its functions' names) and the
// C library.
const char* const kPassedThrough[] = {"libsanitizer", "libasan.so",      " in __interceptor_",
                                      " in __asan_",  " in __sanitizer", "libc.so"};
// The reports of a signal, which name no memory.
const char* const kSignals[] = {"on unknown address", "stack-overflow on address"};

template <size_t N> bool namesAny(std::string_view text, const char* const (&names)[N])
{
    for (const char* name : names) {
        if (text.find(name) != std::string_view::npos)
            return true;
    }
    return false;
}

// The first frame of the stack printed after `from` that is neither the
// runtime's nor the C library's; empty when there is none.
std::string_view firstOwnFrame(std::string_view report, size_t from)
{
    const size_t first = report.find("    #0 ", from);
    if (first == std::string_view::npos)
        return {};
    std::string_view rest = report.substr(first);
    while (rest.substr(0, 5) == "    #") {
        const std::string_view frame = rest.substr(0, rest.find('\n'));
        if (!namesAny(frame, kPassedThrough))
            return frame;
        rest.remove_prefix(std::min(rest.size(), frame.size() + 1));
    }
    return {};
}

// Heap memory is the libraries' own when they allocated it; memory on a
// stack or in a global is ours, as only our code is instrumented.
bool isDiscLibraryCrash(std::string_view report)
{
    const std::string_view head = report.substr(0, report.find("    #0 "));
    if (!namesAny(firstOwnFrame(report, 0), kExpectedCrashes))
        return false;
    if (namesAny(head, kSignals))
        return true;
    const size_t allocated = report.find("allocated by thread");
    return allocated != std::string_view::npos &&
           namesAny(firstOwnFrame(report, allocated), kExpectedCrashes);
}

void abortOnExpectedCrash(const char* report)
{
    if (isDiscLibraryCrash(report)) {
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
}

// VC_SANITIZER_FAULT=reader-buffer makes the reader hand libdvdread a buffer
// one block shorter than the read it asks for, on the DVD it was given;
// disc-library-crash makes the library crash on a file handle it never
// made, as on a damaged disc. The sanitizer tests prove with them which of
// the two is a finding.
void commitDiscFault(const QString& root)
{
    const QByteArray fault = qgetenv("VC_SANITIZER_FAULT");
    if (fault == "disc-library-crash") {
        static unsigned char block[DVD_VIDEO_LB_LEN];
        DVDReadBlocks(reinterpret_cast<dvd_file_t*>(block), 0, 1, block);
    } else if (fault == "reader-buffer") {
        dvd_reader_t* reader = DVDOpen(QFile::encodeName(root).constData());
        if (!reader)
            return;
        if (dvd_file_t* file = DVDOpenFile(reader, 1, DVD_READ_TITLE_VOBS)) {
            std::unique_ptr<unsigned char[]> buffer(new unsigned char[DVD_VIDEO_LB_LEN]);
            DVDReadBlocks(file, 0, 2, buffer.get());
            DVDCloseFile(file);
        }
        DVDClose(reader);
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
#ifdef VC_ADDRESS_SANITIZER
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
    if (args.at(0) == QLatin1String("dvd") && args.size() >= 4) {
#ifdef VC_ADDRESS_SANITIZER
        commitDiscFault(args.at(2));
#endif
        return readDVD(mode, args.at(2), args.mid(3));
    }
    if (args.at(0) == QLatin1String("bd") && args.size() == 3)
        return readBD(mode, args.at(2));
    return usage();
}
