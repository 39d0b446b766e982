/*
 * Builds the report as a list of lines and joins them once at the end, so the text ends in a
 * newline. Character fields pass through a bounded UTF-8 reader and fractional values through a
 * formatter with three decimals. Stream counts are clamped to the array limits before they drive
 * the loops, and no state is kept between calls.
 */
#include "MediaInfoText.h"

#include <QStringList>

#include <cstring>

namespace {

// Stops at the first zero byte or at size, so a field filled to its last byte needs no terminator.
QString text(const char* field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

// QString::number ignores the locale: 2.5 gives 2.500 everywhere, never a decimal comma.
QString number(double v)
{
    return QString::number(v, 'f', 3);
}

} // namespace

QString MediaInfoText::format(const QString& path, const AVFileMediaInfo& i)
{
    QStringList lines;
    lines << "file: " + path;
    lines << "duration: " + number(i.duration);
    lines << QString("video streams: %1").arg(i.videoCount);
    // Without video these keys are absent, not printed as zero.
    if (i.videoCount > 0) {
        lines << QString("video index: %1").arg(i.videoIndex);
        lines << QString("video id: %1").arg(i.videoId);
        lines << QString("size: %1x%2").arg(i.width).arg(i.height);
        lines << QString("display aspect: %1:%2").arg(i.darNum).arg(i.darDen);
        lines << QString("pixel aspect: %1:%2").arg(i.sarNum).arg(i.sarDen);
        // Dividing as double keeps the fraction: 30000/1001 gives 29.970, not 29. A denominator of
        // zero or less drops the bracketed rate and avoids the division.
        const QString fps = i.fpsDen > 0 ? " (" + number(double(i.fpsNum) / i.fpsDen) + ")" : QString();
        lines << QString("frame rate: %1/%2").arg(i.fpsNum).arg(i.fpsDen) + fps;
        lines << "video codec: " + text(i.videoCodec, sizeof i.videoCodec);
        lines << QString("video bitrate: %1").arg(i.videoBitrate);
        lines << QString("interlaced: %1").arg(i.interlaced);
        lines << QString("rotation: %1").arg(i.rotation);
    }
    // The clamped count is also the one printed, so it matches the audio lines that follow; a
    // negative count gives 0.
    const int audio = qBound(0, i.audioCount, int(AV_MAX_AUDIO_STREAMS));
    lines << QString("audio streams: %1").arg(audio);
    for (int n = 0; n < audio; ++n) {
        const AVAudioInfo& a = i.audio[n];
        lines << QString("audio %1: index %2, id %3, %4 Hz, %5 channels (%6), %7, %8 b/s, language \"%9\"")
                     .arg(n)
                     .arg(a.index)
                     .arg(a.id)
                     .arg(a.sampleRate)
                     .arg(a.channels)
                     .arg(text(a.channelLayout, sizeof a.channelLayout))
                     .arg(text(a.codec, sizeof a.codec))
                     .arg(a.bitrate)
                     .arg(text(a.language, sizeof a.language));
    }
    const int subtitles = qBound(0, i.subtitleCount, int(AV_MAX_SUBTITLE_STREAMS));
    lines << QString("subtitle streams: %1").arg(subtitles);
    for (int n = 0; n < subtitles; ++n) {
        const AVSubtitleInfo& s = i.subtitle[n];
        lines << QString("subtitle %1: index %2, id %3, language \"%4\"")
                     .arg(n)
                     .arg(s.index)
                     .arg(s.id)
                     .arg(text(s.language, sizeof s.language));
    }
    return lines.join('\n') + '\n';
}
