#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Media made at test time with the ffmpeg program, and read back with ffprobe.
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
    QStringList extra;        // more output options, before the file name
};

// Writes the clip (testsrc picture, 440 Hz sine) to path; true on success.
bool makeClip(const QString& path, const Clip& clip = Clip());

// Runs the ffmpeg program with -hide_banner -loglevel error -y and the args.
bool ffmpeg(const QStringList& args, QString* output = nullptr);

// ffprobe's -show_format -show_streams as JSON; empty when it fails.
QJsonObject probe(const QString& path);

double durationOf(const QString& path);

// The first stream of a type ("video", "audio"), empty when none.
QJsonObject firstStream(const QString& path, const QString& type);

} // namespace MediaFixtures
