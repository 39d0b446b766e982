#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double childCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Seconds the program took, or -1 when it failed; *cpu gets the processor
// seconds of it and its children, which a busy machine disturbs less.
double timed(const QString& program, const QStringList& args, double* cpu = nullptr)
{
    const double cpuBefore = childCpuSeconds();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const double wall = t.nsecsElapsed() / 1e9;
    if (cpu)
        *cpu = childCpuSeconds() - cpuBefore;
    return wall;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Conversion overhead of vc-convert against the bare ffmpeg program.");
    p.addHelpOption();
    const QCommandLineOption secondsOpt("seconds", "Length of the 1080p clip (default 10).", "s", "10");
    const QCommandLineOption runsOpt("runs", "Runs of each (default 5).", "n", "5");
    p.addOptions({secondsOpt, runsOpt});
    p.process(app);
    const int runs = std::max(1, p.value(runsOpt).toInt());
    const QString seconds = p.value(secondsOpt);
    const QString ffmpeg = qEnvironmentVariable("VC_FFMPEG", VC_FFMPEG_PROGRAM);

    QTemporaryDir dir;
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
    std::vector<double> oursTimes, bareTimes, oursCpu, bareCpu;
    for (int i = 0; i < runs; ++i) {
        // Alternate the order so that warm caches favour neither.
        const bool oursFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool runOurs = (k == 0) == oursFirst;
            double cpu = 0;
            const double t = runOurs ? timed(VC_CONVERT_TOOL, ours, &cpu) : timed(ffmpeg, bare, &cpu);
            if (t < 0) {
                fprintf(stderr, "%s failed\n", runOurs ? "vc-convert" : "ffmpeg");
                return 1;
            }
            (runOurs ? oursTimes : bareTimes).push_back(t);
            (runOurs ? oursCpu : bareCpu).push_back(cpu);
            printf("run %d %-10s %.3f s (cpu %.3f s)\n", i + 1, runOurs ? "vc-convert" : "ffmpeg", t, cpu);
            fflush(stdout);
        }
    }
    printf("cpu median vc-convert %.3f s, ffmpeg %.3f s, ratio %.4f\n", median(oursCpu), median(bareCpu),
           median(oursCpu) / median(bareCpu));
    const double mo = median(oursTimes), mb = median(bareTimes);
    printf("median vc-convert %.3f s, ffmpeg %.3f s\n", mo, mb);
    printf("ratio %.4f\n", mo / mb);
    return 0;
}
