#include "MediaFixtures.h"

#include "DecodedPictures.h"
#include "TestEnv.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace MediaFixtures {

namespace {

bool run(const QStringList& args, QString* output)
{
    return TestEnv::run(VC_FFMPEG_PROGRAM, QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args,
                        output, 120000) == 0;
}

// Options that make a file from the program's own sources alone (every
// input generated, one output file named last, no other path, as a
// filter's file, and no side file such as a two-pass log or a report): such
// a file can be made once and copied.
bool makesFromNothing(const QStringList& args)
{
    if (args.size() < 3 || !args.last().startsWith('/') || QFileInfo(args.last()).suffix().isEmpty() ||
        QFileInfo::exists(args.last()))
        return false;
    for (int i = 0; i + 1 < args.size(); ++i) {
        const QString& a = args[i];
        if (a.contains('/') || a.contains("pass") || a.contains("stats") || a.contains("report"))
            return false;
        if (a == "-i" && (i < 2 || args[i - 2] != "-f" || args[i - 1] != "lavfi"))
            return false;
    }
    return true;
}

// A file of the same options (makesFromNothing) is made once per build tree
// and copied: each start of ffmpeg costs a tenth of a second of a core, and
// the test programs, each in several processes, make the same few clips. The
// ffmpeg program is part of the key, as another one makes another file.
QString cachedClipFor(const QStringList& args, const QString& suffix)
{
    const QFileInfo program(VC_FFMPEG_PROGRAM);
    const QStringList keyed = QStringList(args) << QString::number(program.lastModified().toMSecsSinceEpoch())
                                                << QString::number(program.size());
    const QString key =
        QCryptographicHash::hash(keyed.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1).toHex();
    static const QString dir = TestEnv::keptMediaDir("test-clips");
    // The shards of a test program start together and make the same clips.
    return TestEnv::madeAt(dir + "/" + key + suffix, [&](const QString& making) {
        QString out;
        return run(QStringList(args) << making, &out);
    });
}

} // namespace

bool ffmpeg(const QStringList& args, QString* output)
{
    // A caller that reads the program's words gets them from a run of its own.
    if (!output && makesFromNothing(args)) {
        const QString suffix = "." + QFileInfo(args.last()).suffix();
        const QString cached = cachedClipFor(args.mid(0, args.size() - 1), suffix);
        if (!cached.isEmpty())
            return QFile::copy(cached, args.last());
    }
    return run(args, output);
}

bool makeClip(const QString& path, const Clip& clip)
{
    const QString seconds = QString::number(clip.seconds, 'f', 3);
    QStringList args;
    if (clip.video) {
        args << "-f"
             << "lavfi"
             << "-i"
             << QString("testsrc=size=%1x%2:rate=%3:duration=%4")
                    .arg(clip.width)
                    .arg(clip.height)
                    .arg(clip.fps)
                    .arg(seconds);
    }
    if (clip.audio)
        args << "-f"
             << "lavfi"
             << "-i" << QString("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds);
    if (clip.video && !clip.vcodec.isEmpty())
        args << "-c:v" << clip.vcodec;
    if (clip.audio && !clip.acodec.isEmpty())
        args << "-c:a" << clip.acodec;
    args << clip.extra;
    // The container follows the name's suffix unless the options name one.
    // An earlier file of the name is replaced, from the cache too.
    QFile::remove(path);
    return ffmpeg(QStringList(args) << path);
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
    DecodedPictures::Request at1s;
    at1s.pixFmt = pixFmt;
    at1s.from = 1;
    return DecodedPictures::first(path, at1s);
}

bool decodeEveryFrame(const QString& path, const char* pixFmt, int width, int height,
                      std::vector<double>* seconds, std::vector<QByteArray>* pictures)
{
    DecodedPictures::Request every;
    every.pixFmt = pixFmt;
    every.width = width;
    every.height = height;
    DecodedPictures::Pictures got;
    if (!DecodedPictures::read(path, every, &got))
        return false;
    seconds->insert(seconds->end(), got.seconds.begin(), got.seconds.end());
    pictures->insert(pictures->end(), got.pictures.begin(), got.pictures.end());
    return true;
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

namespace {

QString seconds(int64_t ts, AVRational base)
{
    return QString::asprintf("%f", ts * av_q2d(base));
}

QString ratio(AVRational q)
{
    return QString("%1/%2").arg(q.num).arg(q.den);
}

QJsonObject tagsOf(const AVDictionary* metadata)
{
    QJsonObject tags;
    const AVDictionaryEntry* e = nullptr;
    while ((e = av_dict_get(metadata, "", e, AV_DICT_IGNORE_SUFFIX)))
        tags.insert(QString::fromUtf8(e->key), QString::fromUtf8(e->value));
    return tags;
}

QJsonObject streamOf(const AVStream* st)
{
    const AVCodecParameters* par = st->codecpar;
    QJsonObject s;
    s.insert("index", st->index);
    if (const AVCodecDescriptor* d = avcodec_descriptor_get(par->codec_id)) {
        s.insert("codec_name", d->name);
        if (d->long_name)
            s.insert("codec_long_name", d->long_name);
    }
    if (const char* profile = avcodec_profile_name(par->codec_id, par->profile))
        s.insert("profile", profile);
    else if (par->profile != FF_PROFILE_UNKNOWN)
        s.insert("profile", QString::number(par->profile));
    if (const char* type = av_get_media_type_string(par->codec_type))
        s.insert("codec_type", type);
    char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
    av_fourcc_make_string(tag, par->codec_tag);
    s.insert("codec_tag_string", tag);
    s.insert("codec_tag", QString::asprintf("0x%04x", par->codec_tag));
    if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
        s.insert("width", par->width);
        s.insert("height", par->height);
        if (const char* format = av_get_pix_fmt_name(AVPixelFormat(par->format)))
            s.insert("pix_fmt", format);
        s.insert("level", par->level);
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        if (const char* format = av_get_sample_fmt_name(AVSampleFormat(par->format)))
            s.insert("sample_fmt", format);
        s.insert("sample_rate", QString::number(par->sample_rate));
        s.insert("channels", par->ch_layout.nb_channels);
    }
    s.insert("r_frame_rate", ratio(st->r_frame_rate));
    s.insert("avg_frame_rate", ratio(st->avg_frame_rate));
    s.insert("time_base", ratio(st->time_base));
    if (st->start_time != AV_NOPTS_VALUE)
        s.insert("start_time", seconds(st->start_time, st->time_base));
    if (st->duration != AV_NOPTS_VALUE)
        s.insert("duration", seconds(st->duration, st->time_base));
    if (par->bit_rate > 0)
        s.insert("bit_rate", QString::number(par->bit_rate));
    if (st->nb_frames)
        s.insert("nb_frames", QString::number(st->nb_frames));
    QJsonObject disposition;
    disposition.insert("default", st->disposition & AV_DISPOSITION_DEFAULT ? 1 : 0);
    disposition.insert("attached_pic", st->disposition & AV_DISPOSITION_ATTACHED_PIC ? 1 : 0);
    s.insert("disposition", disposition);
    s.insert("tags", tagsOf(st->metadata));
    return s;
}

} // namespace

// Read in this process with the libraries ffprobe is made of, the fields
// as ffprobe's JSON has them: starting ffprobe cost a tenth of a second of
// a core each time, and the tests read thousands of files.
QJsonObject probe(const QString& path)
{
    const DecodedPictures::Opened fmt = DecodedPictures::open(path);
    if (!fmt)
        return QJsonObject();
    QJsonArray streams;
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        streams.append(streamOf(fmt->streams[i]));
    QJsonObject format;
    format.insert("filename", path);
    format.insert("nb_streams", int(fmt->nb_streams));
    format.insert("format_name", fmt->iformat->name);
    if (fmt->start_time != AV_NOPTS_VALUE)
        format.insert("start_time", seconds(fmt->start_time, av_get_time_base_q()));
    if (fmt->duration != AV_NOPTS_VALUE)
        format.insert("duration", seconds(fmt->duration, av_get_time_base_q()));
    if (fmt->pb)
        format.insert("size", QString::number(avio_size(fmt->pb)));
    if (fmt->bit_rate > 0)
        format.insert("bit_rate", QString::number(fmt->bit_rate));
    format.insert("tags", tagsOf(fmt->metadata));
    return QJsonObject{{"streams", streams}, {"format", format}};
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

std::vector<double> toneOnsets(const QString& path)
{
    const QString raw = TestEnv::newDir("tones") + "/sound.raw";
    if (!ffmpeg({"-i", path, "-map", "0:a:0", "-af", "aresample=first_pts=0", "-ac", "1", "-ar", "8000", "-f",
                 "s16le", raw}))
        return {};
    const QByteArray bytes = TestEnv::readFile(raw);
    std::vector<double> onsets;
    int quiet = 8000;
    for (int i = 0; i + 1 < bytes.size(); i += 2) {
        const int sample = int16_t(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        if (std::abs(sample) < 3000) {
            ++quiet;
            continue;
        }
        // A tenth of a second of tone, then silence.
        if (quiet > 400)
            onsets.push_back(i / 2 / 8000.0);
        quiet = 0;
    }
    return onsets;
}

} // namespace MediaFixtures
