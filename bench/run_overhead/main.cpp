/*
 * Times the conversion dialog against bare ffmpeg commands on the same three generated 720p clips
 * and prints the ratio of the two medians. Each clip first goes through the dialog alone with
 * VC_TRANSCORE_ARGS naming a file, and the arguments read back from it become the command of the
 * bare side. The timed runs then convert all three clips on each side, swapping which side starts.
 * A failure on either side ends the program with code 1.
 */
#include "BenchStats.h"
#include "FfProfileItem.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "OneProfileModel.h"
#include "QFFPreviewWrapper.h"
#include "VideoConverterDlg.h"
#include "uxMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using BenchStats::median;

// The zero timer fires once an event loop runs, so a modal box closes with Ok and nobody has to
// click. With the box as context, the call is dropped if the box is destroyed first.
void answerAtOnce(uxMessageBox* box)
{
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

bool runProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    // Waits without a time limit. The exit status is checked before the code, since the code means
    // nothing after a crash.
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Bench
{
    FfProfileItem profile;
    QStandardItemModel catalogue{1, 1};
    std::unique_ptr<OneProfileModel> model;
    QStringList sources;
    QString outDir;

    // One dialog run over the given sources; false when it failed. *seconds
    // gets the run's own time, from its start to the end of the modal run.
    bool dialogRun(const QStringList& paths, double* seconds = nullptr)
    {
        // A fresh model for each run, so that no entry of the run before is converted again.
        model.reset(new OneProfileModel(&profile));
        model->setShownColumns(columns());
        QList<FfVideoModelItem*> entries;
        for (const QString& path : paths) {
            std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
            QImage thumbnail;
            bool got = false;
            if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info.get(), QSize(160, 120), thumbnail,
                                                            got))
                return false;
            auto* entry = new FfVideoItem(model.get());
            entry->initFromFileInfo(path, catalogue.index(0, 0), info.get(), thumbnail, got);
            entries << entry;
        }
        model->appendItems(entries);
        // Output of the run before is deleted ahead of the clock, so neither the list nor the
        // timing meets old files.
        for (const QFileInfo& f : QDir(outDir).entryInfoList(QDir::Files))
            QFile::remove(f.filePath());
        QList<QModelIndex> list;
        double total = 0;
        if (!model->createConvertItemList(list, total, nullptr, outDir))
            return false;
        VideoConverterDlg dialog;
        dialog.setVideoModel(model.get());
        dialog.setDestination(outDir);
        dialog.setConvertItemsList(list);
        dialog.setTotalConvertLength(int(total));
        // Probing, thumbnails and dialog setup are already done here, so the time covers only
        // startConvert and the modal loop.
        QElapsedTimer t;
        t.start();
        dialog.startConvert();
        dialog.exec();
        if (seconds)
            *seconds = t.nsecsElapsed() / 1e9;
        return dialog.errorFileNames().isEmpty();
    }

    static const char** columns()
    {
        // Static, because the caller gets a bare pointer to the array; the null entry marks its
        // end.
        static const char* keys[] = {FfVideoModelItem::ffvideo_column_name,
                                     FfVideoModelItem::ffvideo_column_duration, nullptr};
        return keys;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // the bench then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Cost of the conversion run against bare ffmpeg commands.");
    p.addHelpOption();
    const QCommandLineOption secondsOpt("seconds", "Length of each 720p clip (default 20).", "s", "20");
    const QCommandLineOption runsOpt("runs", "Runs of each (default 5).", "n", "5");
    p.addOptions({secondsOpt, runsOpt});
    p.process(app);
    // toInt gives 0 for text that is no number, which ends up as one run.
    const int runs = std::max(1, p.value(runsOpt).toInt());
    const QString seconds = p.value(secondsOpt);
    const QString ffmpeg = qEnvironmentVariable("VC_FFMPEG", VC_FFMPEG_PROGRAM);
    uxMessageBox::setRunHook(answerAtOnce);

    QTemporaryDir dir;
    Bench bench;
    // A subfolder of its own: dialogRun empties it, while the clips, the recorded arguments and
    // bare.mp4 stay in the parent.
    bench.outDir = dir.filePath("out");
    QDir().mkpath(bench.outDir);
    bench.profile.format_ext = ".mp4";
    bench.profile.format_name = "mp4";
    bench.profile.video_codec_name = "mpeg4";
    bench.profile.audio_codec_name = "aac";
    bench.profile.channel = 2;
    bench.profile.width = 1280;
    bench.profile.height = 720;
    bench.profile.frame_rate = 25000;
    bench.profile.video_bitrate = 4000000;
    bench.profile.sample_rate = 44100;
    bench.profile.audio_bitrate = 128000;
    printf("making three %s s 720p clips...\n", qPrintable(seconds));
    fflush(stdout);
    // The clips differ only in their tone: 440, 550 and 660 Hz.
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QString("clip%1.mp4").arg(i));
        if (!runProgram(ffmpeg,
                        {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                         QString("testsrc2=size=1280x720:rate=25:duration=%1").arg(seconds), "-f", "lavfi",
                         "-i", QString("sine=frequency=%1:duration=%2").arg(440 + i * 110).arg(seconds),
                         "-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac", path})) {
            fprintf(stderr, "cannot make the clips\n");
            return 1;
        }
        bench.sources << path;
    }

    // The bare commands replay the engine's own argument vector of each clip.
    QList<QStringList> bare;
    const QString argsFile = dir.filePath("args.txt");
    for (const QString& source : bench.sources) {
        // Set for this one run and removed straight after, so the timed runs are not recorded. One
        // source per run keeps each clip's command apart.
        qputenv("VC_TRANSCORE_ARGS", argsFile.toLocal8Bit());
        const bool ok = bench.dialogRun({source});
        qunsetenv("VC_TRANSCORE_ARGS");
        QFile recorded(argsFile);
        if (!ok || !recorded.open(QIODevice::ReadOnly)) {
            fprintf(stderr, "the dialog run of %s failed\n", qPrintable(source));
            return 1;
        }
        QStringList args = QString::fromLocal8Bit(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
        // The output is pointed away from the dialog's folder; the bare commands all write to the
        // same file.
        for (QString& a : args) {
            if (a.startsWith("file:" + bench.outDir))
                a = "file:" + dir.filePath("bare.mp4");
        }
        bare << args;
    }

    std::vector<double> oursTimes, bareTimes;
    for (int i = 0; i < runs; ++i) {
        const bool oursFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            // Run 0 goes dialog, ffmpeg; run 1 has oursFirst false, so k = 0 gives ffmpeg and k =
            // 1 the dialog.
            const bool runOurs = (k == 0) == oursFirst;
            QElapsedTimer t;
            t.start();
            bool ok = true;
            double s = 0;
            if (runOurs) {
                ok = bench.dialogRun(bench.sources, &s);
            } else {
                // One command after another, process starts included; after a failure the && skips
                // the rest.
                for (const QStringList& args : bare)
                    ok = ok && runProgram(ffmpeg, args);
                s = t.nsecsElapsed() / 1e9;
            }
            if (!ok) {
                fprintf(stderr, "%s failed\n", runOurs ? "the dialog run" : "ffmpeg");
                return 1;
            }
            (runOurs ? oursTimes : bareTimes).push_back(s);
            printf("run %d %-8s %.3f s\n", i + 1, runOurs ? "dialog" : "ffmpeg", s);
            fflush(stdout);
        }
    }
    const double mo = median(oursTimes), mb = median(bareTimes);
    printf("median dialog %.3f s, ffmpeg %.3f s\n", mo, mb);
    // 10.4 s against 10.0 s gives 1.0400, within the aim. A higher ratio is only printed and
    // leaves the exit code at 0.
    printf("ratio %.4f (aim: 1.05 or less)\n", mo / mb);
    return 0;
}
