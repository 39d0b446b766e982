/*
 * Supplies the files and the driver that the loading tests share. mixedFolder() builds one folder
 * of playable and broken files, while bad() and playableCount() state what a loader should make of
 * it, so the three have to change together. load() runs a loader thread to its end and gathers its
 * signals in a Report, which owns the items it collects.
 */
#include "LoadingFixtures.h"

#include "FfCUEItem.h"
#include "FfVideoItem.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <atomic>
#include <gtest/gtest.h>

namespace LoadingFixtures {

const QList<BadFile>& bad()
{
    // Kept in the order of the file names, in which the walk reports them; a new entry has to go
    // in its sorted place.
    static const QList<BadFile> files = {
        {"corrupt.mp4", "Failed to load file. The file is damaged or is not a media file."},
        {"empty.mkv", "Failed to load file. The file is empty."},
        {"noise.avi", "Failed to load file. The file is damaged or is not a media file."},
        {"notes.dat", "Failed to load file. The file is damaged or is not a media file."},
        {"thin.mp4", "Video width or height is less than 16."},
    };
    return files;
}

int playableCount()
{
    // Eight v*.mp4, w.mkv, x.avi, four s*.wav and t.m4a: 8 + 1 + 1 + 4 + 1 = 15.
    return 15;
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // A short write counts as failure. Empty text writes 0 of 0 bytes and succeeds, leaving an
    // empty file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool makeWav(const QString& path, double seconds)
{
    // An existing file is kept as it is, whatever length is asked for.
    if (QFile::exists(path))
        return true;
    MediaFixtures::Clip clip;
    clip.video = false;
    clip.seconds = seconds;
    clip.acodec = "pcm_s16le";
    return MediaFixtures::makeClip(path, clip);
}

QString mixedFolder()
{
    // Set only once the folder is complete; later calls in the same process return it without
    // building again.
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    const QString dir = TestEnv::newDir("mixed");
    MediaFixtures::Clip video;
    video.seconds = 1;
    video.width = 160;
    video.height = 120;
    EXPECT_TRUE(MediaFixtures::makeClip(dir + "/v01.mp4", video));
    // Padding to two digits gives v02 to v08, so that sorting by name follows the numbers.
    for (int i = 2; i <= 8; ++i)
        QFile::copy(dir + "/v01.mp4", dir + QString("/v%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
    video.vcodec = "";
    EXPECT_TRUE(MediaFixtures::makeClip(dir + "/w.mkv", video));
    video.vcodec = "mpeg4";
    video.acodec = "mp2";
    EXPECT_TRUE(MediaFixtures::makeClip(dir + "/x.avi", video));
    EXPECT_TRUE(makeWav(dir + "/s01.wav", 1));
    for (int i = 2; i <= 4; ++i)
        QFile::copy(dir + "/s01.wav", dir + QString("/s%1.wav").arg(i, 2, 10, QLatin1Char('0')));
    MediaFixtures::Clip sound;
    sound.video = false;
    sound.seconds = 1;
    EXPECT_TRUE(MediaFixtures::makeClip(dir + "/t.m4a", sound));

    QByteArray noise(4096, '\0');
    // A fixed formula instead of random bytes, so each run tests the same data: 13, 151 and so on,
    // all below 251.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QByteArray corrupt = noise;
    // An MP4 file carries the type of its first box in bytes 4 to 7. The file thus starts like a
    // real one, with noise behind it.
    corrupt.replace(4, 4, "ftyp");
    EXPECT_TRUE(writeText(dir + "/corrupt.mp4", corrupt));
    EXPECT_TRUE(writeText(dir + "/empty.mkv", QByteArray()));
    EXPECT_TRUE(writeText(dir + "/noise.avi", noise));
    EXPECT_TRUE(writeText(dir + "/notes.dat", "Shopping list\nmilk\nbread\n"));
    MediaFixtures::Clip thin;
    thin.seconds = 1;
    thin.width = 8;
    thin.height = 64;
    thin.audio = false;
    EXPECT_TRUE(MediaFixtures::makeClip(dir + "/thin.mp4", thin));
    // 15 playable and 5 bad files. This also catches a failed QFile::copy above, whose result is
    // not looked at.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 20);
    folder = dir;
    return folder;
}

Report::~Report()
{
    qDeleteAll(items);
}

// Results are appended to the report, and a cancelAfter of 0 or less never cancels.
void load(Report& report, FfVideoModel* model, const QStringList& paths, const QList<QModelIndex>& profiles,
          FfFileInputFilter* filter, int cancelAfter)
{
    FfLoadFilesThread loader;
    loader.setParams(paths, false, QSize(160, 120), filter, model, profiles);
    // Lives in the calling thread, so signals sent by the worker are queued to it and the report
    // is filled only while the loop below runs.
    QObject receiver;
    // Counted in the worker as results are sent, so that the cancel lands
    // at a known point of the walk.
    std::atomic<int> results{0};
    auto counted = [&] {
        if (cancelAfter > 0 && ++results == cancelAfter)
            loader.cancelProgress();
    };
    // The loader object belongs to the calling thread; without a direct connection the count would
    // be queued there and the worker would run on past the cancel point.
    QObject::connect(&loader, &FfLoadFilesThread::loadFileResult, &loader, counted, Qt::DirectConnection);
    QObject::connect(&loader, &FfLoadFilesThread::loadedCUEFile, &loader, counted, Qt::DirectConnection);
    QObject::connect(&loader, &FfLoadFilesThread::startLoadSingleFile, &receiver,
                     [&](const QString& path) { report.started << path; });
    QObject::connect(&loader, &FfLoadFilesThread::loadFileResult, &receiver,
                     [&](const QString& path, bool ok, const QString& reason, FfVideoItem* item) {
                         if (ok) {
                             report.succeeded << path;
                             report.items << item;
                         } else {
                             report.failed << path;
                             report.reasons << reason;
                             EXPECT_EQ(item, nullptr);
                         }
                     });
    QObject::connect(&loader, &FfLoadFilesThread::loadedCUEFile, &receiver,
                     [&](FfCUEItem* item, const QString& path) {
                         report.succeeded << path;
                         report.items << item;
                         report.sheets << item;
                     });
    QEventLoop loop;
    // The end of the thread is signalled after its last result and queued events arrive in order,
    // so the report is complete before the loop quits.
    QObject::connect(&loader, &QThread::finished, &loop, &QEventLoop::quit);
    // Ends the loop after four minutes if the thread hangs.
    QTimer::singleShot(240000, &loop, &QEventLoop::quit);
    loader.start();
    loop.exec();
    // A QThread must not be destroyed while it runs, so its end is awaited before loader goes out
    // of scope.
    EXPECT_TRUE(loader.wait(TestEnv::kStateLimit)) << "the loader did not end";
}

} // namespace LoadingFixtures
