#include "BenchStats.h"
#include "ConvertJob.h"
#include "PlugLoader.h"
#include "ProcessorTime.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using BenchStats::median;

// Seconds the program took, or -1 when it failed; *cpu gets the processor
// seconds of it and its children, which a busy machine disturbs less.
double timed(const QString& program, const QStringList& args, double* cpu = nullptr)
{
    const double cpuBefore = processorSeconds(RUSAGE_CHILDREN);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const double wall = t.nsecsElapsed() / 1e9;
    if (cpu)
        *cpu = processorSeconds(RUSAGE_CHILDREN) - cpuBefore;
    return wall;
}

// Seconds that syncing a file just written and its folder takes, as the
// engine does before its output takes its name; -1 when it failed.
double syncSeconds(const QString& path)
{
    QElapsedTimer t;
    t.start();
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const int folder = open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && folder >= 0 && fsync(fd) == 0 && fsync(folder) == 0;
    if (fd >= 0)
        close(fd);
    if (folder >= 0)
        close(folder);
    return synced ? t.nsecsElapsed() / 1e9 : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Conversion overhead of the engine, inside a running program and as the "
                                "vc-convert tool, against the bare ffmpeg program.");
    p.addHelpOption();
    const QCommandLineOption secondsOpt("seconds", "Length of the 1080p clip (default 10).", "s", "10");
    const QCommandLineOption runsOpt("runs", "Runs of each (default 5).", "n", "5");
    const QCommandLineOption folderOpt("folder",
                                       "Folder the outputs are written to (default a temporary one); "
                                       "the sync's cost is the disk's.",
                                       "path");
    p.addOptions({secondsOpt, runsOpt, folderOpt});
    p.process(app);
    const int runs = std::max(1, p.value(runsOpt).toInt());
    const QString seconds = p.value(secondsOpt);
    const QString ffmpeg = qEnvironmentVariable("VC_FFMPEG", VC_FFMPEG_PROGRAM);

    QTemporaryDir dir(p.isSet(folderOpt) ? p.value(folderOpt) + "/convert-overhead-XXXXXX" : QString());
    const QString source = dir.filePath("source.mp4");
    printf("making a %s s 1080p H.264 clip...\n", qPrintable(seconds));
    fflush(stdout);
    if (timed(ffmpeg, {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                       "testsrc2=size=1920x1080:rate=25:duration=" + seconds, "-f", "lavfi", "-i",
                       "sine=frequency=440:sample_rate=44100:duration=" + seconds, "-c:v", "libx264",
                       "-preset", "veryfast", "-c:a", "aac", source}) < 0) {
        fprintf(stderr, "cannot make the source clip\n");
        return 1;
    }

    // The same job: 1080p to 720p H.264 at 8 Mb/s, 25 fps, AAC 128 kb/s.
    const QStringList ours = {
        "-q",     "-o",  dir.filePath("ours.mp4"), "-s", "1280x720", "-r", "25", "--vb", "8000000", "--ab",
        "128000", source};
    // The bare program runs the engine's own argument vector for the job.
    const QString argsFile = dir.filePath("args.txt");
    qputenv("VC_TRANSCORE_ARGS", argsFile.toLocal8Bit());
    if (timed(VC_CONVERT_TOOL, ours) < 0) {
        fprintf(stderr, "vc-convert failed\n");
        return 1;
    }
    qunsetenv("VC_TRANSCORE_ARGS");
    QFile recorded(argsFile);
    if (!recorded.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "the engine wrote no argument list\n");
        return 1;
    }
    QStringList bare = QString::fromLocal8Bit(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
    const QString oursOutput = "file:" + dir.filePath("ours.mp4");
    for (QString& a : bare) {
        if (a == oursOutput)
            a = "file:" + dir.filePath("bare.mp4");
    }
    // The engine as the program runs it: its module loaded and the file
    // probed when it joined the list, so a job costs what the engine adds.
    PlugLoader::startProcessRegistry(QFile::encodeName(QFileInfo(VC_CONVERT_TOOL).path() + "/myLib/"));
    ConvertJob job;
    job.input = source;
    job.output = dir.filePath("engine.mp4");
    job.size = QSize(1280, 720);
    job.vbitrate = 8000000;
    job.abitrate = 128000;
    CIInput in;
    COOutput out;
    QString error;
    if (job.describe(&in, &out, &error) != ConvertJob::Ready) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir presets;

    enum Contestant
    {
        Tool,
        Engine,
        Bare,
        Count
    };
    const char* names[Count] = {"vc-convert", "engine", "ffmpeg"};
    std::vector<double> times[Count], cpus[Count], syncs;
    for (int i = 0; i < runs; ++i) {
        // Rotate the order so that warm caches favour none.
        for (int k = 0; k < Count; ++k) {
            const int who = (i + k) % Count;
            double cpu = 0, t = -1;
            if (who == Tool) {
                t = timed(VC_CONVERT_TOOL, ours, &cpu);
            } else if (who == Bare) {
                t = timed(ffmpeg, bare, &cpu);
                const double sync = t < 0 ? -1 : syncSeconds(dir.filePath("bare.mp4"));
                if (sync >= 0)
                    syncs.push_back(sync);
            } else {
                const double cpuBefore = processorSeconds(RUSAGE_SELF) + processorSeconds(RUSAGE_CHILDREN);
                QElapsedTimer clock;
                clock.start();
                if (runConvertJob(presets.path(), out, in, true) == 0)
                    t = clock.nsecsElapsed() / 1e9;
                cpu = processorSeconds(RUSAGE_SELF) + processorSeconds(RUSAGE_CHILDREN) - cpuBefore;
            }
            if (t < 0) {
                fprintf(stderr, "%s failed\n", names[who]);
                return 1;
            }
            times[who].push_back(t);
            cpus[who].push_back(cpu);
            printf("run %d %-10s %.3f s (cpu %.3f s)\n", i + 1, names[who], t, cpu);
            fflush(stdout);
        }
    }
    const double mb = median(times[Bare]), cb = median(cpus[Bare]);
    printf("median ffmpeg %.3f s (cpu %.3f s)\n", mb, cb);
    // The engine syncs its output before it takes its name: what that
    // adds to the bare program's run, measured on the bare program's file.
    if (!syncs.empty())
        printf("median sync of ffmpeg's output %.3f s, %.2f %% of its run\n", median(syncs),
               100 * median(syncs) / mb);
    for (int who : {Tool, Engine}) {
        const double m = median(times[who]), c = median(cpus[who]);
        printf("median %-10s %.3f s (cpu %.3f s), ratio %.4f (cpu %.4f)\n", names[who], m, c, m / mb, c / cb);
    }
    return 0;
}
