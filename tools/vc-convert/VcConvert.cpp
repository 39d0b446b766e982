#include "FfxProbeCache.h"
#include "PlugLoader.h"
#include "QFFConverterWrapper.h"
#include "udvd.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// The input record as a probe fills it: streams, size, duration. The engine
// is served the same probe when the job starts.
bool probeInput(const QString& path, CIInput* in, QString* error)
{
    int rc = 0;
    const auto facts = FfxProbeCache::Probe(QFile::encodeName(path).toStdString(), &rc);
    if (!facts) {
        const QByteArray url = "file:" + QFile::encodeName(path);
        char why[AV_ERROR_MAX_STRING_SIZE + 32] = {};
        ffx_error_text(rc, url.constData(), why, sizeof why);
        *error = "cannot read " + path + ": " + QString::fromUtf8(why);
        return false;
    }
    memset(in, 0, sizeof(CIInput));
    const QByteArray address = "ufile:" + path.toUtf8();
    if (address.size() >= static_cast<int>(sizeof in->file)) {
        *error = "input path too long: " + path;
        return false;
    }
    memcpy(in->file, address.constData(), address.size());
    in->videoIdx = in->audioIdx = in->subIdx = -1;
    in->effect.volume = 256;
    in->zoom = 1;
    in->wmTrans = 50;
    in->mediaInfo.duration = facts->duration;
    for (size_t i = 0; i < facts->streams.size(); ++i) {
        const FfxStreamFacts& s = facts->streams[i];
        // Cover art is a picture, not the video.
        const bool picture = s.disposition & AV_DISPOSITION_ATTACHED_PIC;
        if (s.type == AVMEDIA_TYPE_VIDEO && in->videoIdx < 0 && !picture) {
            in->videoIdx = static_cast<int>(i);
            in->flags |= CI_FLAG_VIDEO_INDEX;
            in->mediaInfo.videoCount = 1;
            in->mediaInfo.videoIndex = static_cast<int>(i);
            in->mediaInfo.width = s.width;
            in->mediaInfo.height = s.height;
            // The size as shown: the engine turns the picture upright.
            if (s.rotation % 180 == 90)
                std::swap(in->mediaInfo.width, in->mediaInfo.height);
        } else if (s.type == AVMEDIA_TYPE_AUDIO && in->audioIdx < 0) {
            in->audioIdx = static_cast<int>(i);
            in->flags |= CI_FLAG_AUDIO_INDEX;
            in->mediaInfo.audioCount = 1;
        }
    }
    in->crop = {0, 0, in->mediaInfo.width, in->mediaInfo.height};
    in->trimLength = in->mediaInfo.duration;
    return true;
}

bool copyText(char* field, size_t size, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() >= static_cast<int>(size))
        return false;
    memset(field, 0, size);
    memcpy(field, bytes.constData(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Converts one file through the conversion module and its engine.");
    p.addHelpOption();
    p.addPositionalArgument("input", "The file to convert.");
    const QCommandLineOption outOpt({"o", "output"}, "Output file.", "file");
    const QCommandLineOption formatOpt({"f", "format"}, "Container format (default mp4).", "name", "mp4");
    const QCommandLineOption vcodecOpt("vcodec", "Video codec (default libx264).", "name", "libx264");
    const QCommandLineOption acodecOpt("acodec", "Audio codec (default aac).", "name", "aac");
    const QCommandLineOption sizeOpt({"s", "size"}, "Picture size WxH (default the input's).", "WxH");
    const QCommandLineOption rateOpt({"r", "rate"}, "Frame rate (default 25).", "fps", "25");
    const QCommandLineOption vbOpt("vb", "Video bitrate (default 2000000).", "bits", "2000000");
    const QCommandLineOption abOpt("ab", "Audio bitrate (default 128000).", "bits", "128000");
    const QCommandLineOption startOpt("ss", "Trim start in seconds.", "seconds");
    const QCommandLineOption lengthOpt("t", "Trim length in seconds.", "seconds");
    const QCommandLineOption presetOpt("preset-folder", "Folder with ffpresets/ and testlog/.", "folder");
    const QCommandLineOption extraOpt("extra", "Extra engine options of the profile.", "options");
    const QCommandLineOption quietOpt({"q", "quiet"}, "No progress lines.");
    p.addOptions({outOpt, formatOpt, vcodecOpt, acodecOpt, sizeOpt, rateOpt, vbOpt, abOpt, startOpt,
                  lengthOpt, presetOpt, extraOpt, quietOpt});
    p.process(app);
    if (p.positionalArguments().size() != 1 || !p.isSet(outOpt)) {
        fprintf(stderr, "usage: vc-convert [options] -o output input\n");
        return 2;
    }
    const QString input = QFileInfo(p.positionalArguments().first()).absoluteFilePath();

    auto in = std::make_unique<CIInput>();
    QString error;
    if (!probeInput(input, in.get(), &error)) {
        fprintf(stderr, "vc-convert: %s\n", qPrintable(error));
        return 1;
    }
    if (p.isSet(startOpt) || p.isSet(lengthOpt)) {
        in->flags |= CI_FLAG_TRIM;
        in->trimStart = p.value(startOpt).toDouble();
        in->trimLength = p.isSet(lengthOpt) ? p.value(lengthOpt).toDouble() : in->mediaInfo.duration;
    }

    COOutput out{};
    const QString output = QFileInfo(p.value(outOpt)).absoluteFilePath();
    const struct
    {
        char* field;
        size_t size;
        QString text;
        const char* name;
    } texts[] = {{out.file, sizeof out.file, "ufile:" + output, "output path"},
                 {out.format, sizeof out.format, p.value(formatOpt), "format name"},
                 {out.vcodec, sizeof out.vcodec, p.value(vcodecOpt), "video codec name"},
                 {out.acodec, sizeof out.acodec, p.value(acodecOpt), "audio codec name"},
                 {out.extra, sizeof out.extra, p.value(extraOpt), "extra options"}};
    for (const auto& t : texts) {
        if (!copyText(t.field, t.size, t.text)) {
            fprintf(stderr, "vc-convert: %s too long\n", t.name);
            return 2;
        }
    }
    out.width = in->mediaInfo.width;
    out.height = in->mediaInfo.height;
    if (p.isSet(sizeOpt)) {
        const QStringList wh = p.value(sizeOpt).split('x');
        out.width = wh.value(0).toInt();
        out.height = wh.value(1).toInt();
    }
    out.fps = static_cast<int>(p.value(rateOpt).toDouble() * 1000 + 0.5);
    out.vbitrate = p.value(vbOpt).toInt();
    out.samplerate = 44100;
    out.channels = 2;
    out.abitrate = p.value(abOpt).toInt();

    QTemporaryDir scratch;
    const QString presets = p.isSet(presetOpt) ? p.value(presetOpt) : scratch.path();

    PlugLoader::startProcessRegistry(QFile::encodeName(QCoreApplication::applicationDirPath() + "/myLib/"));
    QFFConverterWrapper bridge;
    const bool quiet = p.isSet(quietOpt);
    int exitCode = 1;
    QObject::connect(&bridge, &QFFConverterWrapper::progressChanged, [quiet](int seconds) {
        if (!quiet)
            fprintf(stderr, "vc-convert: %d s\n", seconds);
    });
    QObject::connect(&bridge, &QFFConverterWrapper::convertStopped, [&](bool failed, bool canceled) {
        exitCode = failed || canceled ? 1 : 0;
        app.quit();
    });
    // The bridge hears of the end at its next poll, up to 200 ms later; a task
    // that has succeeded is done now.
    QTimer succeeded;
    QObject::connect(&succeeded, &QTimer::timeout, [&] {
        int result = 0;
        bridge.TaskResults(1, &result);
        if (result == 1) {
            exitCode = 0;
            app.quit();
        }
    });
    succeeded.start(10);
    if (!bridge.Init(presets, false, QSize(), QThread::idealThreadCount()) ||
        !bridge.AddTask(&out, in.get()) || !bridge.Start()) {
        fprintf(stderr, "vc-convert: the conversion could not start\n");
        return 1;
    }
    app.exec();
    if (exitCode != 0)
        fprintf(stderr, "vc-convert: the conversion failed\n");
    return exitCode;
}
