#include "BenchStats.h"
#include "ConvertJob.h"
#include "PlugLoader.h"
#include "ProcessorTime.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using BenchStats::median;

// Processor seconds the program and its children took, or -1 when it failed.
double cpuOf(const QString& program, const QStringList& args, const QStringList& env = {})
{
    const double before = processorSeconds(RUSAGE_CHILDREN);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!env.isEmpty()) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& kv : env)
            e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        p.setProcessEnvironment(e);
    }
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return processorSeconds(RUSAGE_CHILDREN) - before;
}

bool made(const QString& what, const QString& program, const QStringList& args, const QStringList& env = {})
{
    printf("making %s...\n", qPrintable(what));
    fflush(stdout);
    if (cpuOf(program, args, env) >= 0)
        return true;
    fprintf(stderr, "cannot make %s\n", qPrintable(what));
    return false;
}

// The engine inside this program, as the window converts a part: the
// module loaded and the file probed beforehand (a DVD title's file for its
// streams, the title's address read), the engine's converter starting its
// confined ffmpeg child.
double engineCpu(const QString& presets, const QString& file, const QByteArray& title, bool soundOnly,
                 double start, const QString& output)
{
    ConvertJob job;
    job.input = file;
    job.output = output;
    job.trim = true;
    job.trimStart = start;
    job.trimLength = 10;
    job.soundOnly = soundOnly;
    CIInput in;
    COOutput out;
    QString error;
    if (job.describe(&in, &out, &error) != ConvertJob::Ready || title.size() >= int(sizeof in.file)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }
    if (!title.isEmpty()) {
        memset(in.file, 0, sizeof in.file);
        memcpy(in.file, title.constData(), size_t(title.size()));
    }
    const double before = processorSeconds(RUSAGE_SELF) + processorSeconds(RUSAGE_CHILDREN);
    if (runConvertJob(presets, out, in, true) != 0)
        return -1;
    return processorSeconds(RUSAGE_SELF) + processorSeconds(RUSAGE_CHILDREN) - before;
}

// The ffmpeg command the engine ran, as VC_TRANSCORE_ARGS recorded it, to
// write `to` in place of `written`; empty where none was recorded.
QStringList recordedArgs(const QString& file, const QString& written, const QString& to)
{
    QFile recorded(file);
    if (!recorded.open(QIODevice::ReadOnly))
        return {};
    QStringList args = QString::fromLocal8Bit(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
    for (QString& a : args) {
        if (a == "file:" + written)
            a = "file:" + to;
    }
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        "Processor time of a 10 s trim through the engine against the bare ffmpeg program's "
        "\"-ss S -i source -t 10\", early, mid-way and late in a PAL MPEG-2 program stream, a WMA "
        "and a DVD title: the program stream and the WMA through the vc-convert tool and through the "
        "engine in this process, as the window runs it (its start paid once), the title in "
        "process. The bare program is given the output settings of the tool's profile (the "
        "picture letterboxed to 720x540 in 720x576 with square pixels, stereo 44.1 kHz sound, the "
        "same encoders and rates), so that the two differ only in how they read the part. Our extra "
        "is split into the tool (its start, probe and placing of the seek: ours less its own ffmpeg "
        "command run alone) and that command (its lead and filters: the command less the bare one).");
    p.addHelpOption();
    const QCommandLineOption minutesOpt("minutes", "Length of the sources (default 20).", "m", "20");
    const QCommandLineOption runsOpt("runs", "Runs of each (default 3).", "n", "3");
    const QCommandLineOption keepOpt("folder", "Make and keep the sources there (default a temporary one).",
                                     "dir");
    p.addOptions({minutesOpt, runsOpt, keepOpt});
    p.process(app);
    const int runs = std::max(1, p.value(runsOpt).toInt());
    const double seconds = std::max(1.0, p.value(minutesOpt).toDouble()) * 60;
    const QString ffmpeg = qEnvironmentVariable("VC_FFMPEG", VC_FFMPEG_PROGRAM);

    QTemporaryDir temporary;
    const QString dir = p.isSet(keepOpt) ? p.value(keepOpt) : temporary.path();
    QDir().mkpath(dir);
    const QString length = QString::number(seconds);
    const QString vob = dir + "/source.vob", wma = dir + "/source.wma", dvd = dir + "/dvd";
    // A DVD's program stream at a lower rate than a disc's, so that the
    // title fits one file of the disc.
    if (!QFile::exists(vob) && !made("a " + length + " s PAL MPEG-2 program stream", ffmpeg,
                                     {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                      "testsrc2=size=720x576:rate=25:duration=" + length, "-f", "lavfi", "-i",
                                      "sine=frequency=440:sample_rate=48000:duration=" + length, "-target",
                                      "pal-dvd", "-b:v", "2000k", "-aspect", "4:3", vob}))
        return 1;
    if (!QFile::exists(wma) &&
        !made("a " + length + " s WMA", ffmpeg,
              {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
               "sine=frequency=440:sample_rate=44100:duration=" + length, "-c:a", "wmav2", wma}))
        return 1;
    const QString titleVob = dvd + "/VIDEO_TS/VTS_01_1.VOB";
    if (!QFile::exists(titleVob) &&
        !(made("a DVD of one title", "dvdauthor", {"-o", dvd, "-t", vob}, {"VIDEO_FORMAT=PAL"}) &&
          made("the DVD's table of contents", "dvdauthor", {"-o", dvd, "-T"}, {"VIDEO_FORMAT=PAL"})))
        return 1;
    const QByteArray title = "udvd:" + QFile::encodeName(dvd) + "/1";
    const QString argsFile = dir + "/args.txt";

    PlugLoader::startProcessRegistry(QFile::encodeName(QFileInfo(VC_CONVERT_TOOL).path() + "/myLib/"));
    QTemporaryDir presets;
    // The bare program writes what the tool's profile writes (its command
    // line in the log): the 4:3 picture letterboxed into square pixels,
    // stereo sound at 44.1 kHz, the same encoders and rates. Only the
    // reading differs.
    const QStringList soundCodecs = {"-c:a", "aac", "-ar", "44100", "-ac", "2", "-b:a", "128k"};
    const QStringList pictureCodecs =
        QStringList{"-vf",      "scale=720:540,pad=w=720:h=576:x=0:y=18:color=black,setsar=1",
                    "-c:v",     "libx264",
                    "-b:v",     "2000k",
                    "-bt",      "4000k",
                    "-aspect",  "720:576",
                    "-r",       "25",
                    "-pix_fmt", "yuv420p"} +
        soundCodecs;
    // The tool pays its own start and probe; the engine in process, as the
    // window runs it, neither.
    struct Source
    {
        const char* name;
        QString file;
        bool sound;
        bool title;
        bool inProcess;
    } sources[] = {{"program stream", vob, false, false, false},
                   {"program stream in process", vob, false, false, true},
                   {"WMA", wma, true, false, false},
                   {"WMA in process", wma, true, false, true},
                   {"DVD title", titleVob, false, true, true}};
    const double places[] = {0.05, 0.45, 0.9};
    const char* placeNames[] = {"early", "mid-way", "late"};
    double worst = 0;
    for (const Source& s : sources) {
        for (int k = 0; k < 3; ++k) {
            const double start = std::round(seconds * places[k]);
            const QString ss = QString::number(start);
            const QString out = dir + (s.sound ? "/out.m4a" : "/out.mp4");
            std::vector<double> ours, bare, child;
            // The tool's own ffmpeg command, run on its own: what our run
            // costs beyond it is the tool's start, probe and placing of the
            // seek. A title is fed through a pipe, which only the engine does.
            QStringList childArgs;
            const QString childOut = dir + (s.sound ? "/child.m4a" : "/child.mp4");
            for (int i = 0; i < runs; ++i) {
                const double b =
                    cpuOf(ffmpeg, QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-ss",
                                              ss, "-i", s.file, "-t", "10"} +
                                      (s.sound ? QStringList{"-vn"} + soundCodecs : pictureCodecs) +
                                      QStringList{out});
                double o = -1;
                if (s.inProcess)
                    o = engineCpu(presets.path(), s.file, s.title ? title : QByteArray(), s.sound, start,
                                  out);
                else
                    o = cpuOf(VC_CONVERT_TOOL,
                              QStringList{"-q", "--ss", ss, "-t", "10", "-o", out} +
                                  (s.sound ? QStringList{"--sound-only"} : QStringList{}) +
                                  QStringList{s.file},
                              i == 0 ? QStringList{"VC_TRANSCORE_ARGS=" + argsFile} : QStringList{});
                if (!s.inProcess && i == 0)
                    childArgs = recordedArgs(argsFile, out, childOut);
                const double c = childArgs.isEmpty() ? 0 : cpuOf(ffmpeg, childArgs);
                if (b < 0 || o < 0 || c < 0 || (!s.inProcess && childArgs.isEmpty())) {
                    fprintf(stderr, "the %s trim from %s s failed\n", s.name, qPrintable(ss));
                    return 1;
                }
                bare.push_back(b);
                ours.push_back(o);
                child.push_back(c);
            }
            const double ratio = median(ours) / median(bare);
            worst = std::max(worst, ratio);
            // The extra seconds too: where the bare program's own part costs
            // little, the fixed price of our start (the tool's, its probe's)
            // rules the ratio, and only these tell a trim that costs more
            // the later it starts.
            printf("%-25s %-8s from %6.0f s: ours cpu %7.3f s, ffmpeg cpu %7.3f s, ratio %.2f, extra %6.3f s",
                   s.name, placeNames[k], start, median(ours), median(bare), ratio,
                   median(ours) - median(bare));
            // The extra split: before the tool's command runs, and its reading.
            if (!s.inProcess)
                printf(" (%.3f s the tool, %.3f s its command)", median(ours) - median(child),
                       median(child) - median(bare));
            printf("\n");
            fflush(stdout);
        }
    }
    printf("worst ratio %.2f (goal 1.20)\n", worst);
    return 0;
}
