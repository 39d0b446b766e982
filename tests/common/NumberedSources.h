#pragma once

#include <QString>
#include <vector>

// Sources of a minute at 25 frames per second whose every picture shows its
// frame number, twelve bars of light or dark from the left, one per bit:
// containers that seek by their timestamps (MPEG transport and program
// streams, a Blu-ray stream file) and ones with an index (MP4, Matroska),
// made with the tools that write them, each made once for every test process
// (kept between runs). A
// picture read back at any size and in any pixel format tells its number.
namespace NumberedSources {

const int kWidth = 192;
const int kHeight = 48;
const double kSeconds = 60.0;
const double kRate = 25.0;

struct Source
{
    QString name;
    QString path;
    double keyFrameSeconds; // the time between key frames; 0 for a single one
};

// Every picture a key frame apart, each file with sound.
std::vector<const char*> names();

// Files whose every picture is a key frame, with sound.
std::vector<const char*> keyFramesOnly();

// The source of that name, made on first use; an empty path when it cannot
// be made. Beside the names above, files with a single key frame, as a
// media player that transcodes writes them: "gstreamer-ts-one-key-frame"
// (picture and sound made with GStreamer) and "player-ts-one-key-frame" (the
// same, each picture's decode time written as its presentation time, so
// that decode times run out of order) and "player-ts-early-decode-times"
// (each decode time two frames before the presentation time, out of order
// too, which the reader keeps); and "gstreamer-ps-h264", the pictures and
// sound of "gstreamer-ts-h264" in GStreamer's program stream writer.
// Files of key frames only: "gstreamer-avi-mjpeg", "ffmpeg-avi-mjpeg",
// "ffmpeg-mov-mjpeg", "ffmpeg-dv" (PAL, 720x576) and "ffmpeg-mp4-intra".
Source source(const char* name);

// The number a gray picture of width x height shows; -1 where its bars read
// as none.
int numberOf(const QByteArray& gray, int width, int height);

// The pictures of a file's video stream read from its start (or its first
// `count`), with their times from the file's start.
struct Numbered
{
    std::vector<double> seconds;
    std::vector<int> numbers;
};
Numbered read(const QString& path, int count = -1);

// The number of the picture a player shows at the time: the last one at or
// before it, the first one before any.
int shownAt(const Numbered& pictures, double seconds);

} // namespace NumberedSources
