/*
 * Makes short test videos with different muxers and finds frames in them. source() turns a name
 * into a file through TestEnv::madeOnce and one of the by... helpers; decoded() reads its frames
 * and times, and shownAt() and closest() give indexes into that result, by time and by likeness. A
 * name added to names() also needs a branch in source().
 */
#include "KeyFrameSources.h"

#include "FrameTime.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace KeyFrameSources {

namespace {

QString size()
{
    return QString("%1x%2").arg(kWidth).arg(kHeight);
}

// The rate goes to ffmpeg as text, so that 30000/1001 stays an exact fraction. The sound is always
// the second input; codecs may drop it with -an.
bool byFfmpeg(const QString& path, const QString& format, const QString& rate, const QStringList& codecs)
{
    return MediaFixtures::ffmpeg(
        QStringList{"-f", "lavfi", "-i",
                    "testsrc2=s=" + size() + ":r=" + rate + ":d=" + QString::number(kSeconds), "-f", "lavfi",
                    "-i", "sine=d=" + QString::number(kSeconds)} +
        codecs + QStringList{"-f", format, path});
}

// The length is set by a count of pictures: 6 s at 25 a second are 150. Each argument reaches the
// program as it is, with no shell in between.
bool byGstreamer(const QString& path, const QString& muxer)
{
    QString out;
    const int rc = TestEnv::run(
        "gst-launch-1.0",
        {"-q", "videotestsrc", "num-buffers=" + QString::number(int(kSeconds * 25)), "pattern=ball", "!",
         QString("video/x-raw,width=%1,height=%2,framerate=25/1").arg(kWidth).arg(kHeight), "!", "x264enc",
         "key-int-max=25", "bframes=2", "!", "h264parse", "!", muxer, "!", "filesink", "location=" + path},
        &out, 120000);
    if (rc != 0)
        ADD_FAILURE() << "GStreamer made no " << muxer.toStdString() << " file: " << out.toStdString();
    return rc == 0;
}

const QStringList kMpeg2 = {"-c:v", "mpeg2video", "-g", "25", "-bf", "2", "-q:v", "4", "-c:a", "mp2"};
// 30 frames at 29.97 a second put key frames 1.001 s apart, and the zero threshold keeps scene
// changes from adding others.
const QStringList kH264 = {"-c:v", "libx264", "-g", "30", "-sc_threshold", "0"};

// The AAC encoder's priming puts the picture of the MP4 after the sound in
// the Matroska file.
bool byMkvmerge(const QString& path)
{
    const QString mp4 = path + ".mp4";
    if (!byFfmpeg(mp4, "mp4", "30000/1001", kH264 + QStringList{"-c:a", "aac"}))
        return false;
    QString out;
    const int rc = TestEnv::run("mkvmerge", {"-q", "-o", path, mp4}, &out, 120000);
    // The MP4 is only a step on the way and goes whether or not mkvmerge succeeded.
    QFile::remove(mp4);
    if (rc != 0)
        ADD_FAILURE() << "mkvmerge made no file: " << out.toStdString();
    return rc == 0;
}

} // namespace

std::vector<const char*> names()
{
    return {"ffmpeg-ts-mpeg2",   "ffmpeg-ps-mpeg2",       "ffmpeg-ts-h264-29.97", "gstreamer-ts-h264",
            "gstreamer-ps-h264", "ffmpeg-mp4-h264-29.97", "mkvmerge-h264-29.97"};
}

// Results are kept by name for the life of the process, also one with an empty path, so a source
// that failed is not tried again.
Source source(const char* name)
{
    static std::map<std::string, Source> made;
    const auto known = made.find(name);
    if (known != made.end())
        return known->second;
    const QString n(name);
    // The suffix is read from the name, and a name that matches nothing here gets .ts.
    const QString suffix = n.contains("-ps-")    ? ".mpg"
                           : n.contains("-mp4-") ? ".mp4"
                           : n.startsWith("mkv") ? ".mkv"
                                                 : ".ts";
    const auto make = [&n](const QString& path) {
        if (n == "ffmpeg-ts-mpeg2")
            return byFfmpeg(path, "mpegts", "25", kMpeg2);
        if (n == "ffmpeg-ps-mpeg2")
            return byFfmpeg(path, "vob", "25", kMpeg2);
        if (n == "ffmpeg-ts-h264-29.97")
            return byFfmpeg(path, "mpegts", "30000/1001", kH264 + QStringList{"-an"});
        if (n == "ffmpeg-mp4-h264-29.97")
            return byFfmpeg(path, "mp4", "30000/1001", kH264 + QStringList{"-c:a", "aac"});
        if (n == "mkvmerge-h264-29.97")
            return byMkvmerge(path);
        if (n == "gstreamer-ts-h264")
            return byGstreamer(path, "mpegtsmux");
        if (n == "gstreamer-ps-h264")
            return byGstreamer(path, "mpegpsmux");
        return false;
    };
    // The rate follows the name as well: 30000/1001.0, about 29.97003, or 25.
    const Source s{n, TestEnv::madeOnce(VC_SOURCE_DIR "/tests/common/KeyFrameSources.cpp", n + suffix, make),
                   n.contains("29.97") ? 30000 / 1001.0 : 25};
    made[name] = s;
    return s;
}

Frames decoded(const QString& path)
{
    Frames frames;
    if (!MediaFixtures::decodeEveryFrame(path, "rgb24", kWidth, kHeight, &frames.times, &frames.pictures)) {
        ADD_FAILURE() << path.toStdString() << ": its frames cannot be read";
        // A fresh result, so that nothing read before the failure gets out.
        return Frames();
    }
    return frames;
}

// Looks through all the times and keeps the last index within the limit, so a time that is NaN is
// passed over. An empty list gives 0 too, so the caller checks for frames first.
int shownAt(const Frames& frames, double seconds)
{
    int shown = 0;
    for (size_t i = 0; i < frames.times.size(); ++i) {
        if (frames.times[i] <= FrameTime::limitOf(seconds))
            shown = int(i);
    }
    return shown;
}

// Adds up the differences of all bytes and takes the smallest sum; of equal ones the earliest
// frame wins. With near at 100 the frames 70 to 130 are compared, fewer at the ends of the list.
// It gives -1 when none there has the picture's size.
int closest(const Frames& frames, const QByteArray& picture, int near)
{
    int best = -1;
    long bestDifference = 0;
    for (int i = std::max(0, near - 30); i < std::min(int(frames.pictures.size()), near + 31); ++i) {
        const QByteArray& p = frames.pictures[size_t(i)];
        if (p.size() != picture.size())
            continue;
        long difference = 0;
        // Bytes are compared as unsigned, or 255 and 0 would differ by 1. A 160x120 picture has
        // 57600 bytes, so the sum is at most 14688000.
        for (int k = 0; k < p.size(); ++k)
            difference +=
                std::abs(int(static_cast<unsigned char>(p[k])) - static_cast<unsigned char>(picture[k]));
        if (best < 0 || difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

} // namespace KeyFrameSources
