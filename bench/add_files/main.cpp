/*
 * Benchmarks the file loader against a separate probe program on one generated set of clips. Four
 * seeds are encoded once and then copied, which keeps the set-up short. The loader thread runs
 * while the main thread spins an event loop with a 5 ms timer, and the probe starts only after the
 * loader has ended, so the two do not compete. The exit status is 0 when the aims are met, 1 when
 * a step or a file failed, and 2 when only an aim was missed.
 */
#include "FfLoadFilesThread.h"
#include "FfProfileItem.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "OneProfileModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

// False when the program cannot start, crashes, returns non-zero or runs past ten minutes. Its
// standard output is discarded, so a long probe listing is neither collected nor printed.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// add_files [count]: makes a folder of count short clips of four kinds, loads
// it through the file loader as an add does, and probes the same files with
// the vc-probe tool. Prints both rates and the longest time the GUI thread's
// event loop went without running while the loader worked, and whether the
// aims hold: a gap under 100 ms and at least half of vc-probe's rate.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // At least four, so that each kind occurs; text that is not a number converts to 0 and is
    // raised to 4.
    const int count = argc > 1 ? qBound(4, QString(argv[1]).toInt(), 20000) : 500;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        out << "cannot make a temporary folder\n";
        return 1;
    }
    const QStringList kinds{"mp4", "mkv", "avi", "wav"};
    QStringList seeds;
    for (const QString& kind : kinds) {
        const QString seed = dir.filePath("seed." + kind);
        QStringList args{"-hide_banner", "-loglevel", "error", "-y"};
        if (kind != "wav")
            args << "-f"
                 << "lavfi"
                 << "-i"
                 << "testsrc=size=320x240:rate=25:duration=1";
        args << "-f"
             << "lavfi"
             << "-i"
             << "sine=frequency=440:duration=1";
        if (kind == "avi")
            args << "-c:v"
                 << "mpeg4"
                 << "-c:a"
                 << "mp2";
        args << seed;
        if (!run(VC_FFMPEG_PROGRAM, args)) {
            out << "cannot make " << seed << "\n";
            return 1;
        }
        seeds << seed;
    }
    const QString folder = dir.filePath("files");
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        // The same i % 4 picks the seed and the extension, so content and name agree: i = 5 gives
        // clip0005.mkv.
        const QString file = folder + QString("/clip%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(kinds[i % 4]);
        QFile::copy(seeds[i % 4], file);
        files << file;
    }

    FfProfileItem profile;
    profile.format_ext = ".mp4";
    profile.format_name = "mp4";
    profile.video_codec_name = "mpeg4";
    profile.audio_codec_name = "aac";
    QStandardItemModel catalogue;
    // The row exists only to give a valid index, since OneProfileModel returns null for an invalid
    // one.
    catalogue.appendRow(new QStandardItem("profile"));
    OneProfileModel model(&profile);

    FfLoadFilesThread loader;
    loader.setParams({folder}, false, QSize(160, 120), nullptr, &model, {catalogue.index(0, 0)});
    int loaded = 0;
    int failed = 0;
    QList<FfVideoItem*> items;
    // With no receiver object given, the lambda runs directly in the thread that emits the signal.
    // The counters and the list have no lock, so they are read only after loader.wait().
    QObject::connect(&loader, &FfLoadFilesThread::loadFileResult,
                     [&](const QString&, bool ok, const QString&, FfVideoItem* item) {
                         ok ? ++loaded : ++failed;
                         if (item)
                             items << item;
                     });
    QElapsedTimer gap;
    qint64 longestGap = 0;
    QTimer tick;
    // restart() returns the milliseconds since the previous tick, so an idle loop reads about 5
    // and a 40 ms block shows as about 40.
    QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = qMax(longestGap, gap.restart()); });
    QEventLoop loop;
    // The loop lives in the main thread, so quit() is queued there and still takes effect if the
    // loader finishes before exec() begins.
    QObject::connect(&loader, &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    gap.start();
    tick.start(5);
    loader.start();
    loop.exec();
    tick.stop();
    const double loaderSeconds = timer.nsecsElapsed() / 1e9;
    loader.wait();
    qDeleteAll(items);

    timer.restart();
    // One process takes the whole list, so its start-up cost is spread over all the files.
    const bool probed = run(VC_PROBE_PROGRAM, files);
    const double probeSeconds = timer.nsecsElapsed() / 1e9;

    out << "files: " << count << "\n";
    out << "loaded: " << loaded << ", refused: " << failed << "\n";
    out << "loader: " << QString::number(loaderSeconds, 'f', 3) << " s ("
        << QString::number(count / loaderSeconds, 'f', 1) << " files/s)\n";
    out << "vc-probe: " << QString::number(probeSeconds, 'f', 3) << " s ("
        << QString::number(count / probeSeconds, 'f', 1) << " files/s)" << (probed ? "" : " (with errors)")
        << "\n";
    out << "ratio (loader / vc-probe time): " << QString::number(loaderSeconds / probeSeconds, 'f', 3)
        << "\n";
    out << "longest GUI event-loop gap: " << longestGap << " ms\n";
    const bool gapMet = longestGap < 100;
    // Half the rate means twice the time: a probe of 1.0 s allows the loader 2.0 s.
    const bool rateMet = loaderSeconds <= 2 * probeSeconds;
    out << "aims: gap under 100 ms " << (gapMet ? "met" : "NOT met") << ", rate at least half of vc-probe's "
        << (rateMet ? "met" : "NOT met") << "\n";
    if (failed || !probed)
        return 1;
    return gapMet && rateMet ? 0 : 2;
}
