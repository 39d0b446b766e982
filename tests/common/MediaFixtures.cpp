#include "MediaFixtures.h"

#include "TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <cstdlib>

namespace MediaFixtures {

bool ffmpeg(const QStringList& args, QString* output)
{
    return TestEnv::run(VC_FFMPEG_PROGRAM, QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args, output,
                        120000) == 0;
}

bool makeClip(const QString& path, const Clip& clip)
{
    const QString seconds = QString::number(clip.seconds, 'f', 3);
    QStringList args;
    if (clip.video) {
        args << "-f" << "lavfi" << "-i"
             << QString("testsrc=size=%1x%2:rate=%3:duration=%4").arg(clip.width).arg(clip.height).arg(clip.fps).arg(seconds);
    }
    if (clip.audio)
        args << "-f" << "lavfi" << "-i" << QString("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds);
    if (clip.video && !clip.vcodec.isEmpty())
        args << "-c:v" << clip.vcodec;
    if (clip.audio && !clip.acodec.isEmpty())
        args << "-c:a" << clip.acodec;
    args << clip.extra << path;
    QString out;
    return ffmpeg(args, &out);
}

bool withWords(const QString& source, const QString& path, const QString& codec)
{
    const QString srt = path + ".srt";
    QFile words(srt);
    if (!words.open(QIODevice::WriteOnly))
        return false;
    words.write("1\n00:00:00,000 --> 00:00:02,000\nHELLO WORLD\n");
    words.close();
    return ffmpeg({"-i", source, "-i", srt, "-map", "0", "-map", "1", "-c", "copy", "-c:s", codec, path});
}

QByteArray frameOf(const QString& path, const char* pixFmt)
{
    const QString raw = path + "." + pixFmt;
    if (!ffmpeg({"-ss", "1", "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", pixFmt, raw}))
        return QByteArray();
    QFile f(raw);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool decodeEveryFrame(const QString& path, const char* pixFmt, int width, int height,
                      std::vector<double>* seconds, std::vector<QByteArray>* pictures)
{
    QString times;
    if (TestEnv::run(VC_FFPROBE_PROGRAM,
                     {"-v", "error", "-select_streams", "v:0", "-show_entries",
                      "frame=best_effort_timestamp_time", "-of", "csv=p=0", path},
                     &times) != 0)
        return false;
    const double fileStart = probe(path)["format"].toObject()["start_time"].toString().toDouble();
    // A frame with side data gets an empty field after its time; a frame
    // without a time (where a DVD's titles meet) gets none.
    for (const QString& line : times.split('\n', Qt::SkipEmptyParts)) {
        bool ok = false;
        const QString field = line.section(',', 0, 0).trimmed();
        const double t = field.toDouble(&ok);
        if (!ok && field != "N/A")
            return false;
        seconds->push_back(ok ? t - fileStart : std::nan(""));
    }
    const QString raw = path + "." + pixFmt;
    if (!ffmpeg({"-i", path, "-map", "0:v:0", "-fps_mode", "passthrough", "-s",
                 QString("%1x%2").arg(width).arg(height), "-f", "rawvideo", "-pix_fmt", pixFmt, raw}))
        return false;
    const QByteArray all = TestEnv::readFile(raw);
    const int size = width * height * 3;
    for (int at = 0; at + size <= all.size(); at += size)
        pictures->push_back(all.mid(at, size));
    return !seconds->empty() && pictures->size() == seconds->size();
}

double meanDifference(const QByteArray& a, const QByteArray& b, int x, int y, int w, int h)
{
    if (a.size() < 320 * 240 || b.size() < 320 * 240 || w <= 0 || h <= 0)
        return -1;
    double sum = 0;
    for (int r = y; r < y + h; ++r) {
        for (int c = x; c < x + w; ++c)
            sum += std::abs(static_cast<unsigned char>(a[r * 320 + c]) -
                            static_cast<unsigned char>(b[r * 320 + c]));
    }
    return sum / (w * h);
}

QJsonObject probe(const QString& path)
{
    QString out;
    const int rc =
        TestEnv::run(VC_FFPROBE_PROGRAM,
                     {"-v", "error", "-show_format", "-show_streams", "-of", "json", path}, &out, 60000);
    if (rc != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

double durationOf(const QString& path)
{
    return probe(path).value("format").toObject().value("duration").toString().toDouble();
}

QJsonObject firstStream(const QString& path, const QString& type)
{
    for (const QJsonValue& s : probe(path).value("streams").toArray()) {
        if (s.toObject().value("codec_type").toString() == type)
            return s.toObject();
    }
    return QJsonObject();
}

} // namespace MediaFixtures
