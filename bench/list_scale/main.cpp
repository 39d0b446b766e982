#include "FfProfileItem.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "OneProfileModel.h"
#include "QFFPreviewWrapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <unistd.h>

namespace {

double residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * sysconf(_SC_PAGESIZE) : 0;
}

// Adds count entries made from one probe to a new list in one go, as an add
// does; with sameName every entry has the same file name in its own folder, so
// every output name but the first needs a number.
double addEntries(OneProfileModel& model, const QModelIndex& profileIndex, AVFileMediaInfo* info,
                  const QImage& thumbnail, bool got, int count, bool sameName)
{
    QElapsedTimer timer;
    timer.start();
    QList<FfVideoModelItem*> entries;
    for (int i = 0; i < count; ++i) {
        auto* entry = new FfVideoItem(&model);
        const QString path =
            sameName ? QString("/bench/%1/clip.mp4").arg(i) : QString("/bench/clip%1.mp4").arg(i);
        entry->initFromFileInfo(path, profileIndex, info, thumbnail, got);
        entries << entry;
    }
    model.appendItems(entries);
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

// list_scale [small] [large]: probes one two-second clip, then fills lists of
// small and of large entries from that probe, once with distinct file names
// and once with the same name in every folder. Prints the times, how the large
// list's time compares with the small one's (growing with the list, not its
// square, keeps it within 1.2 times the size ratio), and the resident memory
// each entry costs against the size of its records.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int small = argc > 1 ? qBound(1, QString(argv[1]).toInt(), 100000) : 1000;
    const int large = argc > 2 ? qBound(small, QString(argv[2]).toInt(), 1000000) : 10000;
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    QProcess ffmpeg;
    ffmpeg.start(VC_FFMPEG_PROGRAM, {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                     "testsrc=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
                                     "sine=frequency=440:duration=2", "-c:v", "mpeg4", "-c:a", "aac", clip});
    if (!dir.isValid() || !ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        out << "cannot make " << clip << "\n";
        return 1;
    }
    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
    QImage thumbnail;
    bool got = false;
    if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(clip, info.get(), QSize(160, 120), thumbnail, got)) {
        out << "cannot probe " << clip << "\n";
        return 1;
    }

    FfProfileItem profile;
    profile.format_ext = ".mp4";
    profile.format_name = "mp4";
    profile.video_codec_name = "mpeg4";
    profile.audio_codec_name = "aac";
    profile.channel = 2;
    QStandardItemModel catalogue(1, 1);
    const QModelIndex profileIndex = catalogue.index(0, 0);

    // The first list takes its memory from the system, page by page; it gives
    // the memory figure. The timed lists reuse that memory, so that they
    // compare the work of filling a list and not the system's paging.
    double perEntry = 0;
    double freshSeconds = 0;
    {
        OneProfileModel model(&profile);
        const double before = residentBytes();
        freshSeconds = addEntries(model, profileIndex, info.get(), thumbnail, got, large, false);
        perEntry = (residentBytes() - before) / large;
    }
    out << "first list of " << large << " entries, on fresh memory: " << QString::number(freshSeconds, 'f', 3)
        << " s\n";
    bool met = true;
    for (const bool sameName : {false, true}) {
        double seconds[2] = {0, 0};
        const int counts[2] = {small, large};
        // The best of five runs: the machine is shared and the small list is quick.
        for (int k = 0; k < 2; ++k) {
            for (int run = 0; run < 5; ++run) {
                OneProfileModel model(&profile);
                const double t =
                    addEntries(model, profileIndex, info.get(), thumbnail, got, counts[k], sameName);
                seconds[k] = run == 0 ? t : qMin(seconds[k], t);
            }
        }
        const double ratio = seconds[1] / qMax(seconds[0], 1e-9);
        const double aim = 1.2 * large / small;
        met = met && ratio <= aim;
        out << (sameName ? "same file name in every folder" : "distinct file names") << ":\n"
            << "  " << small << " entries: " << QString::number(seconds[0], 'f', 3) << " s\n"
            << "  " << large << " entries: " << QString::number(seconds[1], 'f', 3) << " s\n"
            << "  ratio: " << QString::number(ratio, 'f', 2) << " (aim: " << QString::number(aim, 'f', 1)
            << " or less: " << (ratio <= aim ? "met" : "NOT met") << ")\n";
    }
    const double records = sizeof(CIInput) + sizeof(COOutput);
    const double memoryRatio = perEntry / records;
    met = met && memoryRatio <= 2.0;
    out << "resident bytes per entry: " << QString::number(perEntry, 'f', 0) << "\n"
        << "record bytes per entry: " << QString::number(records, 'f', 0) << "\n"
        << "memory ratio: " << QString::number(memoryRatio, 'f', 2)
        << " (aim: 2.00 or less: " << (memoryRatio <= 2.0 ? "met" : "NOT met") << ")\n"
        << (met ? "all aims met" : "aims NOT met") << "\n";
    return met ? 0 : 2;
}
