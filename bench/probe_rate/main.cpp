/*
 * Compares in-process probing with starting a probe program for each file, over the same generated
 * clips. The clips are made before the clock starts, and the two passes run one after the other on
 * the main thread. Failures of both passes go into one counter, which decides the exit status; the
 * ratio is only reported and has no limit to meet.
 */
#include "QFFPreviewWrapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

// The tool's two output streams are merged and held in the QProcess, never printed, so a failure
// shows only as false. The limit is two minutes for each run.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// probe_rate [count]: makes count two-second clips, probes each through the
// bridge (information and a 160x120 thumbnail), then runs the ffprobe
// program on each, and prints both times and their ratio.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int count = argc > 1 ? qBound(1, QString(argv[1]).toInt(), 1000) : 20;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        out << "cannot make a temporary folder\n";
        return 1;
    }
    QStringList files;
    const char* kinds[] = {"mp4", "mkv", "avi", "mov"};
    for (int i = 0; i < count; ++i) {
        const QString file = dir.filePath(QString("clip%1.%2").arg(i).arg(kinds[i % 4]));
        if (!run(VC_FFMPEG_PROGRAM,
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  QString("testsrc=size=320x240:rate=25:duration=2"), "-f", "lavfi", "-i",
                  "sine=frequency=440:duration=2", "-c:v", "mpeg4", "-c:a", "aac", file})) {
            out << "cannot make " << file << "\n";
            return 1;
        }
        files << file;
    }

    QElapsedTimer timer;
    timer.start();
    int failed = 0;
    for (const QString& file : files) {
        // A new record for each file, so nothing carries over from the one before.
        std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
        QImage image;
        bool got = false;
        // A file counts as failed when the call returns false or when it leaves got false.
        if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(file, info.get(), QSize(160, 120), image, got) ||
            !got)
            ++failed;
    }
    const double bridge = timer.nsecsElapsed() / 1e9;

    timer.restart();
    for (const QString& file : files) {
        // Each file pays for a process start here, which is part of the measured time. A file that
        // fails in both passes is counted twice, so 20 files can give up to 40 failures.
        if (!run(VC_FFPROBE_PROGRAM, {"-v", "error", "-show_format", "-show_streams", "-of", "json", file}))
            ++failed;
    }
    const double ffprobe = timer.nsecsElapsed() / 1e9;

    out << "files: " << count << "\n";
    out << "failed: " << failed << "\n";
    out << "bridge: " << QString::number(bridge, 'f', 3) << " s ("
        << QString::number(bridge * 1000 / count, 'f', 1) << " ms a file)\n";
    out << "ffprobe: " << QString::number(ffprobe, 'f', 3) << " s ("
        << QString::number(ffprobe * 1000 / count, 'f', 1) << " ms a file)\n";
    out << "ratio (bridge / ffprobe): " << QString::number(bridge / ffprobe, 'f', 3) << "\n";
    return failed ? 1 : 0;
}
