/*
 * Turns one job's settings into the input and output records the engine takes, then runs those
 * records to their end. describe() probes the input first, because picture size and trim length
 * fall back on what the probe found, and then fills the output record. runConvertJob() gives
 * copies of both to a fresh bridge and waits in a local event loop until the bridge reports the
 * end or a quit signal arrives.
 */
#include "ConvertJob.h"

#include "FfxProbeCache.h"
#include "QFFConverterWrapper.h"
#include "ffxinput.h"
#include "uxQuitSignals.h"

#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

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
    // Zero is a valid stream index, so -1 stands for none found, and the loop below relies on it
    // to keep the first match of each kind. Streams in the order audio, video, audio end with
    // audioIdx 0 and videoIdx 1.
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
    // Taken after the loop, when width and height have been swapped for a turned picture; without
    // a picture stream both are still 0.
    in->crop = {0, 0, in->mediaInfo.width, in->mediaInfo.height};
    in->trimLength = in->mediaInfo.duration;
    return true;
}

bool copyText(char* field, size_t size, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters, and keeps one byte for the closing zero: a
    // field of 32 takes at most 31. Text that is too long is refused whole, never cut.
    if (bytes.size() >= static_cast<int>(size))
        return false;
    memset(field, 0, size);
    memcpy(field, bytes.constData(), bytes.size());
    return true;
}

} // namespace

ConvertJob::Described ConvertJob::describe(CIInput* in, COOutput* out, QString* error) const
{
    // Must come before the trim settings, because a successful probe clears the whole record,
    // flags included.
    if (!probeInput(input, in, error))
        return InputUnreadable;
    if (trim) {
        in->flags |= CI_FLAG_TRIM;
        in->trimStart = trimStart;
        // With no length given, the input's full duration stands in and the exact-length flag
        // stays off.
        in->trimLength = trimLength >= 0 ? trimLength : in->mediaInfo.duration;
        if (trimLength >= 0)
            in->flags |= CI_FLAG_EXACT_LENGTH;
    }

    memset(out, 0, sizeof(COOutput));
    const struct
    {
        char* field;
        size_t size;
        QString text;
        const char* name;
    } texts[] = {{out->file, sizeof out->file, "ufile:" + output, "output path"},
                 {out->format, sizeof out->format, format, "format name"},
                 {out->vcodec, sizeof out->vcodec, vcodec, "video codec name"},
                 {out->acodec, sizeof out->acodec, acodec, "audio codec name"},
                 {out->extra, sizeof out->extra, extra, "extra options"}};
    for (const auto& t : texts) {
        if (!copyText(t.field, t.size, t.text)) {
            *error = QString(t.name) + " too long";
            return OptionRefused;
        }
    }
    out->outputControl = soundOnly ? CO_AUDIO_ONLY : CO_AUDIO_AND_VIDEO;
    // QSize counts as empty when either side is zero or less, so 640x0 takes both sides from the
    // input, not just the height.
    out->width = size.isEmpty() ? in->mediaInfo.width : size.width();
    out->height = size.isEmpty() ? in->mediaInfo.height : size.height();
    // Frames per second in thousandths, rounded to the nearest: 25 becomes 25000 and 29.97 becomes
    // 29970.
    out->fps = static_cast<int>(rate * 1000 + 0.5);
    out->vbitrate = vbitrate;
    out->samplerate = 44100;
    out->channels = 2;
    out->abitrate = abitrate;
    return Ready;
}

int runConvertJob(const QString& presetFolder, const COOutput& out, const CIInput& in, bool quiet,
                  QString* why)
{
    // AddTask takes pointers to non-const records, so it gets local copies and the caller's stay
    // as they were.
    COOutput output = out;
    CIInput input = in;
    QFFConverterWrapper bridge;
    QEventLoop loop;
    int exitCode = 1;
    bool ended = false;
    QObject::connect(&bridge, &QFFConverterWrapper::progressChanged, [quiet](int seconds) {
        if (!quiet)
            fprintf(stderr, "vc-convert: %d s\n", seconds);
    });
    // The run's one end: the engine's worker tells the bridge once it has
    // written the task's result, and the bridge reads how the run ended.
    QObject::connect(&bridge, &QFFConverterWrapper::convertStopped, [&](bool failed, bool canceled) {
        exitCode = failed || canceled ? 1 : 0;
        if (failed && why)
            *why = bridge.errorText();
        ended = true;
        loop.quit();
    });
    // Ctrl+C or a kill ends the run through the engine, which removes the
    // unfinished output, and returns here so the scratch folder goes too.
    uxQuitSignals quit;
    QObject::connect(&quit, &uxQuitSignals::quitRequested, [&](int signal) {
        bridge.Stop();
        // Set after Stop(), so that the signal's code wins should convertStopped arrive during
        // that call and store 1. SIGINT, signal 2, gives 130.
        exitCode = 128 + signal;
        ended = true;
        loop.quit();
    });
    // The steps depend on each other in this order, and the first that fails skips the rest.
    if (!bridge.Init(presetFolder, false, QSize(), QThread::idealThreadCount()) ||
        !bridge.AddTask(&output, &input) || !bridge.Start()) {
        const QString reason = bridge.errorText();
        fprintf(stderr, "vc-convert: the conversion could not start%s%s\n", reason.isEmpty() ? "" : ": ",
                qPrintable(reason));
        return 1;
    }
    // quit() has no effect on a loop that is not running yet, so a run that ended during Start()
    // would otherwise wait here forever.
    if (!ended)
        loop.exec();
    return exitCode;
}
