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

// One profile behind every index of a one-row catalogue.
double residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

// list_scale [count] [same]: probes one two-second clip, then adds count
// entries made from that probe to a list model in one go, and prints the time
// and the resident memory each entry costs against the size of its records.
// With "same" every entry has the same file name, so every output name needs
// a number.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int count = argc > 1 ? qBound(1, QString(argv[1]).toInt(), 100000) : 1000;
    const bool sameName = argc > 2 && QString(argv[2]) == QLatin1String("same");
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
    OneProfileModel model(&profile);

    const double before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    QList<FfVideoModelItem*> entries;
    for (int i = 0; i < count; ++i) {
        auto* entry = new FfVideoItem(&model);
        const QString path =
            sameName ? QString("/bench/%1/clip.mp4").arg(i) : QString("/bench/clip%1.mp4").arg(i);
        entry->initFromFileInfo(path, profileIndex, info.get(), thumbnail, got);
        entries << entry;
    }
    model.appendItems(entries);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double perEntry = (residentBytes() - before) / count;
    const double records = sizeof(CIInput) + sizeof(COOutput);
    out << "entries: " << count << "\n"
        << "seconds: " << QString::number(seconds, 'f', 3) << "\n"
        << "resident bytes per entry: " << QString::number(perEntry, 'f', 0) << "\n"
        << "record bytes per entry: " << QString::number(records, 'f', 0) << "\n"
        << "ratio: " << QString::number(perEntry / records, 'f', 2) << " (aim: 2.00 or less)\n";
    return 0;
}
