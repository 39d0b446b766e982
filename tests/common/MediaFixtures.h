#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

// Media made at test time with the ffmpeg program, and read back in this
// process as ffprobe and ffmpeg read it.
namespace MediaFixtures {

struct Clip
{
    double seconds = 2.0;
    int width = 320;
    int height = 240;
    int fps = 25;
    bool video = true;
    bool audio = true;
    QString vcodec = "mpeg4"; // "" for the container's default
    QString acodec = "aac";
    QStringList extra; // more output options, before the file name
};

// Writes the clip (testsrc picture, 440 Hz sine) to path; true on success.
bool makeClip(const QString& path, const Clip& clip = Clip());

// Runs the ffmpeg program with -hide_banner -loglevel error -y and the args.
bool ffmpeg(const QStringList& args, QString* output = nullptr);

// ffprobe's -show_format -show_streams as JSON (the fields the tests read);
// empty when it fails.
QJsonObject probe(const QString& path);

double durationOf(const QString& path);

// A copy of source at path with one text subtitle stream of the codec
// ("srt", "mov_text") showing HELLO WORLD over the first two seconds.
bool withWords(const QString& source, const QString& path, const QString& codec);

// The raw picture at 1 s in the pixel format ("gray", "rgb24"); empty when
// it cannot be read.
QByteArray frameOf(const QString& path, const char* pixFmt);

// Every frame of the first video stream decoded from the start, at the
// size in a packed 24-bit pixel format ("rgb24", "bgr24"), with its time from
// the file's start (NaN for a frame without one); false when they cannot be
// read.
bool decodeEveryFrame(const QString& path, const char* pixFmt, int width, int height,
                      std::vector<double>* seconds, std::vector<QByteArray>* pictures);

// The mean absolute difference of two 320x240 gray frames over a rectangle.
double meanDifference(const QByteArray& a, const QByteArray& b, int x, int y, int w, int h);

// The first stream of a type ("video", "audio"), empty when none.
QJsonObject firstStream(const QString& path, const QString& type);

// When each tone of a sound of tones (a tenth of a second of tone, then
// silence) starts, in seconds from the file's start.
std::vector<double> toneOnsets(const QString& path);

} // namespace MediaFixtures
