#include "FfBDItem.h"
#include "FfDVDItem.h"
#include "FfLoadBDThread.h"
#include "FfLoadDVDThread.h"
#include "QFFDVDInfoWrapper.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

#include <memory>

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
// A sanitizer build catches a disc library's crash and would end with exit
// code 1; abort instead, so that the crash still shows as a signal.
extern "C" const char* __asan_default_options()
{
    return "abort_on_error=1";
}
#endif

// The exit status is what the program relies on: 0 when the loader ran to
// its end, whatever it found; a crash shows as a signal.
int main(int argc, char** argv)
{
    // A disc that crashes the reader is expected here; no core file for it.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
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
