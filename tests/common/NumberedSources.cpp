#include "NumberedSources.h"

#include "DecodedPictures.h"
#include "FrameTime.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace NumberedSources {

namespace {

const int kBits = 12;

QString size()
{
    return QString("%1x%2").arg(kWidth).arg(kHeight);
}

// Bar k is light where bit k of the frame's number is set.
QStringList numberedPicture()
{
    return {
        "-f", "lavfi", "-i",
        QString(
            "color=s=%1:r=%2:d=%3,geq=lum='if(mod(floor(N/pow(2,floor(X*%4/W))),2),235,16)':cb=128:cr=128")
            .arg(size())
            .arg(kRate)
            .arg(kSeconds)
            .arg(kBits)};
}

bool byFfmpeg(const QString& path, const QStringList& options)
{
    return MediaFixtures::ffmpeg(numberedPicture() +
                                 QStringList{"-f", "lavfi", "-i", "sine=d=" + QString::number(kSeconds)} +
                                 options + QStringList{path});
}

// A tone for the first tenth of every second, so that the sound can be
// lined up with the picture.
bool beeps(const QString& path)
{
    return MediaFixtures::ffmpeg(
        {"-f", "lavfi", "-i",
         "aevalsrc='if(lt(mod(t,1),0.1),0.5*sin(2*PI*1000*t),0)':s=44100:c=stereo:d=" +
             QString::number(kSeconds),
         path});
}

// GStreamer's x264 encoder with two B-frames and MP3 sound, into its
// transport (or program) stream writer; its Theora encoder with Vorbis
// sound, into its Ogg writer, which times the pictures in whole frames; or
// its JPEG encoder with the sound as it is, into its AVI writer, which does
// too. The picture from raw frames the ffmpeg program numbers.
bool byGstreamer(const QString& path, int keyFrameInterval, const char* muxer = "mpegtsmux")
{
    const bool ogg = strcmp(muxer, "oggmux") == 0;
    const QString raw = path + ".yuv", wav = path + ".wav";
    if (!MediaFixtures::ffmpeg(numberedPicture() +
                               QStringList{"-f", "rawvideo", "-pix_fmt", "yuv420p", raw}) ||
        !beeps(wav))
        return false;
    const bool avi = strcmp(muxer, "avimux") == 0;
    const QStringList picture =
        avi   ? QStringList{"jpegenc", "!", "avimux", "name=mux"}
        : ogg ? QStringList{"theoraenc",
                            "keyframe-auto=false",
                            "keyframe-force=" + QString::number(keyFrameInterval),
                            "!",
                            "oggmux",
                            "name=mux"}
              : QStringList{"x264enc",   "key-int-max=" + QString::number(keyFrameInterval),
                            "bframes=2", "option-string=scenecut=0",
                            "!",         muxer,
                            "name=mux"};
    const QStringList sound = avi   ? QStringList{"audioresample"}
                              : ogg ? QStringList{"vorbisenc"}
                                    : QStringList{"lamemp3enc", "!", "mpegaudioparse"};
    const QStringList pictureIn = {"filesrc",
                                   "location=" + raw,
                                   "!",
                                   "rawvideoparse",
                                   "width=" + QString::number(kWidth),
                                   "height=" + QString::number(kHeight),
                                   "format=i420",
                                   "framerate=25/1",
                                   "!"};
    const QStringList soundIn = {"filesrc", "location=" + wav, "!", "wavparse", "!", "audioconvert", "!"};
    QString out;
    const int rc = TestEnv::run("gst-launch-1.0",
                                QStringList{"-q", "-e"} + pictureIn + picture +
                                    QStringList{"!", "filesink", "location=" + path} + soundIn + sound +
                                    QStringList{"!", "mux."},
                                &out, 120000);
    QFile::remove(raw);
    QFile::remove(wav);
    if (rc != 0)
        ADD_FAILURE() << "GStreamer made no " << path.toStdString() << ": " << out.toStdString();
    return rc == 0;
}

// Rewrites each picture's decode time in a transport stream as its
// presentation time less `before` (in 90 kHz ticks), as some players'
// writers do: the decode times of pictures stored ahead of the ones shown
// before them run backwards. Equal to the presentation time, the reader
// mends them; earlier, it keeps them.
bool decodeTimesFromShown(const QString& from, const QString& to, int64_t before)
{
    QByteArray ts = TestEnv::readFile(from);
    int rewritten = 0;
    for (int at = 0; at + 188 <= ts.size(); at += 188) {
        auto* p = reinterpret_cast<unsigned char*>(ts.data() + at);
        if (p[0] != 0x47 || !(p[1] & 0x40) || !(p[3] & 0x10))
            continue;
        int i = 4 + ((p[3] & 0x20) ? 1 + p[4] : 0);
        if (i + 19 > 188 || p[i] != 0 || p[i + 1] != 0 || p[i + 2] != 1 || (p[i + 3] & 0xF0) != 0xE0)
            continue;
        if ((p[i + 7] & 0xC0) != 0xC0)
            continue;
        const unsigned char* t = p + i + 9;
        const int64_t shown = int64_t(t[0] >> 1 & 7) << 30 | int64_t(t[1]) << 22 | int64_t(t[2] >> 1) << 15 |
                              int64_t(t[3]) << 7 | int64_t(t[4] >> 1);
        const int64_t decoded = (shown - before) & ((int64_t(1) << 33) - 1);
        // Marked as a decode time, each field ending in its marker bit.
        unsigned char* d = p + i + 14;
        d[0] = static_cast<unsigned char>(0x10 | (decoded >> 29 & 0x0E) | 1);
        d[1] = static_cast<unsigned char>(decoded >> 22);
        d[2] = static_cast<unsigned char>((decoded >> 14 & 0xFE) | 1);
        d[3] = static_cast<unsigned char>(decoded >> 7);
        d[4] = static_cast<unsigned char>((decoded << 1 & 0xFE) | 1);
        ++rewritten;
    }
    return rewritten > 0 && TestEnv::writeFile(to, ts);
}

} // namespace

std::vector<const char*> names()
{
    return {"ffmpeg-ts-h264",  "gstreamer-ts-h264", "ffmpeg-ps-mpeg2",      "ffmpeg-m2ts-h264",
            "ffmpeg-mp4-h264", "mkvmerge-mkv-h264", "gstreamer-ogg-theora", "gstreamer-ps-h264"};
}

std::vector<const char*> keyFramesOnly()
{
    return {"gstreamer-avi-mjpeg", "ffmpeg-avi-mjpeg", "ffmpeg-mov-mjpeg", "ffmpeg-dv", "ffmpeg-mp4-intra"};
}

namespace {

// The time between key frames of a source.
double keyFrameSecondsOf(const QString& n)
{
    if (n == "ffmpeg-ps-mpeg2")
        return 0.6; // a DVD's group of pictures: 15 frames
    if (n == "gstreamer-avi-mjpeg" || n == "ffmpeg-avi-mjpeg" || n == "ffmpeg-mov-mjpeg" ||
        n == "ffmpeg-dv" || n == "ffmpeg-mp4-intra")
        return 1 / kRate;
    if (n == "gstreamer-ts-one-key-frame" || n == "player-ts-one-key-frame" ||
        n == "player-ts-early-decode-times")
        return 0;
    return 2.0;
}

// Writes the source of that name to path.
bool make(const QString& n, const QString& path)
{
    // Two B-frames, a key frame every 2 s, as camcorders write them.
    const QStringList h264 = {"-c:v", "libx264", "-preset", "veryfast",      "-bf",
                              "2",    "-g",      "50",      "-sc_threshold", "0"};
    if (n == "ffmpeg-ts-h264")
        return byFfmpeg(path, h264 + QStringList{"-c:a", "aac", "-f", "mpegts"});
    if (n == "ffmpeg-m2ts-h264")
        return byFfmpeg(path, h264 + QStringList{"-c:a", "ac3", "-f", "mpegts", "-mpegts_m2ts_mode", "1"});
    if (n == "ffmpeg-ps-mpeg2") {
        return byFfmpeg(
            path, {"-c:v", "mpeg2video", "-g", "15", "-bf", "2", "-q:v", "4", "-c:a", "mp2", "-f", "vob"});
    }
    if (n == "ffmpeg-mp4-h264")
        return byFfmpeg(path, h264 + QStringList{"-c:a", "aac"});
    if (n == "mkvmerge-mkv-h264") {
        const QString mp4 = path + ".mp4";
        QString out;
        const bool ok = byFfmpeg(mp4, h264 + QStringList{"-c:a", "aac"}) &&
                        TestEnv::run("mkvmerge", {"-q", "-o", path, mp4}, &out, 120000) == 0;
        QFile::remove(mp4);
        if (!ok)
            ADD_FAILURE() << "mkvmerge made no file: " << out.toStdString();
        return ok;
    }
    if (n == "gstreamer-ts-h264")
        return byGstreamer(path, 50);
    if (n == "gstreamer-ps-h264")
        return byGstreamer(path, 50, "mpegpsmux");
    if (n == "gstreamer-avi-mjpeg")
        return byGstreamer(path, 1, "avimux");
    if (n == "ffmpeg-avi-mjpeg" || n == "ffmpeg-mov-mjpeg")
        return byFfmpeg(path, {"-c:v", "mjpeg", "-q:v", "3", "-c:a", "pcm_s16le"});
    if (n == "ffmpeg-dv") {
        // A PAL camcorder's frame; the bars scale with it.
        return byFfmpeg(path, {"-target", "pal-dv", "-vf", "scale=720:576:flags=neighbor"});
    }
    if (n == "ffmpeg-mp4-intra")
        return byFfmpeg(path, {"-c:v", "libx264", "-preset", "veryfast", "-g", "1", "-c:a", "aac"});
    if (n == "gstreamer-ogg-theora")
        return byGstreamer(path, 50, "oggmux");
    if (n == "gstreamer-ts-one-key-frame")
        return byGstreamer(path, 100000);
    if (n == "player-ts-one-key-frame" || n == "player-ts-early-decode-times") {
        // The early one two frames before.
        const Source written = source("gstreamer-ts-one-key-frame");
        return !written.path.isEmpty() &&
               decodeTimesFromShown(written.path, path, n == "player-ts-one-key-frame" ? 0 : 2 * 90000 / 25);
    }
    return false;
}

} // namespace

Source source(const char* name)
{
    static std::map<std::string, Source> made;
    const auto known = made.find(name);
    if (known != made.end())
        return known->second;
    const QString n(name);
    const QString suffix = n.contains("-ogg-")    ? ".ogv"
                           : n.contains("-ps-")   ? ".mpg"
                           : n.contains("-m2ts-") ? ".m2ts"
                           : n.contains("-mp4-")  ? ".mp4"
                           : n.contains("-mkv-")  ? ".mkv"
                           : n.contains("-avi-")  ? ".avi"
                           : n.contains("-mov-")  ? ".mov"
                           : n.contains("-dv")    ? ".dv"
                                                  : ".ts";
    const Source s{n,
                   TestEnv::madeOnce(VC_SOURCE_DIR "/tests/common/NumberedSources.cpp", n + suffix,
                                     [&](const QString& path) { return make(n, path); }),
                   keyFrameSecondsOf(n)};
    made[name] = s;
    return s;
}

int numberOf(const QByteArray& gray, int width, int height)
{
    if (width < kBits || height < 2 || gray.size() < width * height)
        return -1;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        // The middle half of the bar, away from its edges.
        const int left = (4 * bit + 1) * width / (4 * kBits), right = (4 * bit + 3) * width / (4 * kBits);
        long sum = 0, count = 0;
        for (int y = height / 4; y < height * 3 / 4; ++y) {
            for (int x = left; x < std::max(left + 1, right); ++x, ++count)
                sum += static_cast<unsigned char>(gray[y * width + x]);
        }
        const long mean = sum / count;
        if (mean > 80 && mean < 170)
            return -1;
        number |= mean >= 170 ? 1 << bit : 0;
    }
    return number;
}

Numbered read(const QString& path, int count)
{
    DecodedPictures::Request r;
    r.pixFmt = "gray";
    r.width = kWidth;
    r.height = kHeight;
    r.count = count;
    DecodedPictures::Pictures got;
    Numbered n;
    if (!DecodedPictures::read(path, r, &got))
        return n;
    n.seconds = got.seconds;
    for (const QByteArray& p : got.pictures)
        n.numbers.push_back(numberOf(p, kWidth, kHeight));
    return n;
}

int shownAt(const Numbered& pictures, double seconds)
{
    int shown = pictures.numbers.empty() ? -1 : pictures.numbers.front();
    for (size_t i = 0; i < pictures.seconds.size(); ++i) {
        if (pictures.seconds[i] <= FrameTime::limitOf(seconds))
            shown = pictures.numbers[i];
    }
    return shown;
}

} // namespace NumberedSources
