#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Sources of 6 s at 160x120, a key frame about every second, every frame a
// picture of its own, each made once for every test process (kept between runs): MPEG transport and
// program streams made by the ffmpeg program and by GStreamer, an MP4 whose
// frame times are not whole milliseconds, and a Matroska file made by
// mkvmerge whose picture starts a few milliseconds after its sound.
namespace KeyFrameSources {

const int kWidth = 160;
const int kHeight = 120;
const double kSeconds = 6.0;

struct Source
{
    QString name;
    QString path;
    double rate; // frames per second
};

// The names of the sources.
std::vector<const char*> names();

// The source of that name, made on first use; an empty path when it cannot
// be made.
Source source(const char* name);

// The frames of a video stream decoded from its start, as rgb24 pictures of
// the sources' size, with their times counted from the file's start.
struct Frames
{
    std::vector<double> times;
    std::vector<QByteArray> pictures;
};
Frames decoded(const QString& path);

// The frame a player shows at the time: the last one at or before it, the
// first one before any.
int shownAt(const Frames& frames, double seconds);

// The frame within 30 of `near` that looks most like the picture.
int closest(const Frames& frames, const QByteArray& picture, int near);

} // namespace KeyFrameSources
