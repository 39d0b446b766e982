/*
 * Reads one source and decodes at most one video and one audio stream of it, handing out frames
 * one at a time. After open has picked the streams, next alternates between emptying the decoders
 * and feeding them a packet, until the file ends and the decoders are drained. A seek flushes the
 * decoders and clears the end flags, so next can go on from there. Between catchUp and endCatchUp,
 * next still reads every packet but drops sound and may skip video frames.
 */
#include "MediaReader.h"

#include "FfxProbeCache.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A stream number is taken only when it exists and has the wanted type. Other negative values than
// None leave the choice to FFmpeg; its negative error code then stands for no stream, since the
// callers test for 0 or more.
int pickStream(AVFormatContext* fmt, AVMediaType type, int wanted)
{
    if (wanted == MediaReader::None)
        return -1;
    if (wanted >= 0)
        return (unsigned(wanted) < fmt->nb_streams && fmt->streams[wanted]->codecpar->codec_type == type)
                   ? wanted
                   : -1;
    return av_find_best_stream(fmt, type, -1, -1, nullptr, 0);
}

} // namespace

int MediaReader::open(const std::string& url, int playlist, int videoStream, int audioStream,
                      bool skipNonReference)
{
    // A local file's facts come from its probe, when this version of it was
    // probed.
    const std::string kFile = "file:";
    const bool local = playlist < 0 && url.compare(0, kFile.size(), kFile) == 0;
    const std::string file = local ? url.substr(kFile.size()) : std::string();
    const FfxProbeCache::Stamp before = local ? FfxProbeCache::Stamp::Of(file) : FfxProbeCache::Stamp();
    int rc = openSource(url, playlist, &m_fmt);
    if (rc < 0)
        return rc;
    m_packet.reset(av_packet_alloc());
    m_start = m_fmt->start_time != AV_NOPTS_VALUE ? m_fmt->start_time / double(AV_TIME_BASE) : 0;
    m_videoIndex = pickStream(m_fmt.get(), AVMEDIA_TYPE_VIDEO, videoStream);
    m_audioIndex = pickStream(m_fmt.get(), AVMEDIA_TYPE_AUDIO, audioStream);
    // Cover art is listed as a video stream but holds a single picture, so the file counts as one
    // without video.
    if (m_videoIndex >= 0 && (m_fmt->streams[m_videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        m_videoIndex = -1;
    if (m_videoIndex >= 0) {
        AVStream* st = m_fmt->streams[m_videoIndex];
        // A thread count of 0 lets FFmpeg choose the number of threads.
        m_video = openDecoder(st, 0);
        if (m_video && skipNonReference)
            m_video->skip_frame = AVDISCARD_NONREF;
        // Kept because catching up changes skip_frame packet by packet and has to put this value
        // back.
        if (m_video)
            m_skipFrame = m_video->skip_frame;
        // At 25/1 the inverse gives 0.04 seconds. Without a usable rate the duration keeps its
        // earlier value.
        const AVRational fps = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
        if (fps.num > 0 && fps.den > 0)
            m_frameDuration = av_q2d(av_inv_q(fps));
    }
    if (m_audioIndex >= 0) {
        // Sound samples the reader marks to be dropped that a fragmented MP4
        // holds all the same are played, as the conversion keeps them.
        const auto facts = FfxProbeCache::Opened(file, before, m_fmt.get());
        const bool keep = facts && facts->soundDropped && !facts->soundEdited;
        m_audio = openDecoder(m_fmt->streams[m_audioIndex], 1, keep ? AV_CODEC_FLAG2_SKIP_MANUAL : 0);
    }
    // A stream whose decoder did not open is given up, so the loop below discards it too; the
    // other stream alone is enough for success.
    if (!m_video)
        m_videoIndex = -1;
    if (!m_audio)
        m_audioIndex = -1;
    for (unsigned i = 0; i < m_fmt->nb_streams; ++i) {
        if (int(i) != m_videoIndex && int(i) != m_audioIndex)
            m_fmt->streams[i]->discard = AVDISCARD_ALL;
    }
    return (m_video || m_audio) ? 0 : AVERROR_STREAM_NOT_FOUND;
}

// The decoders are asked for frames before a packet is read. Both have then either run dry or
// finished, so the decoder that gets the packet has room for it.
MediaReader::Kind MediaReader::next(AVFrame* frame)
{
    for (;;) {
        if (m_video && !m_videoDone) {
            const int rc = avcodec_receive_frame(m_video.get(), frame);
            if (rc == 0) {
                ++m_videoFrames;
                return Video;
            }
            // EAGAIN asks for more input. Any other code ends this stream until the next seek,
            // while the other stream goes on.
            if (rc != AVERROR(EAGAIN))
                m_videoDone = true;
        }
        if (m_audio && !m_audioDone) {
            const int rc = avcodec_receive_frame(m_audio.get(), frame);
            if (rc == 0)
                return Audio;
            if (rc != AVERROR(EAGAIN))
                m_audioDone = true;
        }
        if ((!m_video || m_videoDone) && (!m_audio || m_audioDone))
            return End;
        if (m_flushed)
            return End;
        const int rc = av_read_frame(m_fmt.get(), m_packet.get());
        if (rc == AVERROR(EAGAIN))
            continue;
        if (rc < 0) {
            // Another error code still counts as the normal end when the input has no bytes left.
            if (rc != AVERROR_EOF && !avio_feof(m_fmt->pb))
                return Error;
            // A null packet starts draining: the decoder gives the frames it held back, which the
            // next rounds of the loop collect.
            if (m_video)
                avcodec_send_packet(m_video.get(), nullptr);
            if (m_audio)
                avcodec_send_packet(m_audio.get(), nullptr);
            m_flushed = true;
            continue;
        }
        // A damaged packet is skipped; the decoder goes on with the next.
        if (m_packet->stream_index == m_videoIndex) {
            if (m_catchingUp) {
                // The decoder reads the setting as the packet goes in.
                const AVPacket* p = m_packet.get();
                const double t = p->pts * av_q2d(m_fmt->streams[m_videoIndex]->time_base) - m_start;
                // A packet without a time is not early. With m_catchUpTo at 10, a packet at 9.96
                // is early and one at 10.0 is not.
                const bool early = m_skipBefore && p->pts != AV_NOPTS_VALUE && t < m_catchUpTo;
                // AVDiscard values grow with what they drop, so the larger one keeps a stricter
                // setting from open.
                m_video->skip_frame = early ? std::max(m_skipFrame, AVDISCARD_NONREF) : m_skipFrame;
                // Packets come in decoding order and their times can step back, hence the maximum.
                // A reader that skips these frames anyway records nothing.
                if (early && m_skipFrame < AVDISCARD_NONREF)
                    m_skippedUpTo = std::max(m_skippedUpTo, t);
            }
            avcodec_send_packet(m_video.get(), m_packet.get());
        } else if (m_packet->stream_index == m_audioIndex) {
            if (m_catchingUp)
                m_soundDropped = true;
            else
                avcodec_send_packet(m_audio.get(), m_packet.get());
        }
        av_packet_unref(m_packet.get());
    }
}

bool MediaReader::seek(double seconds)
{
    // With stream -1 the demuxer expects microseconds on the file's own clock: 2.5 seconds in a
    // file that starts at 1.5 gives 4000000. If no point at or before that can be reached, the
    // last attempt accepts a later one. The decoders are flushed even when all attempts fail.
    const int64_t ts = static_cast<int64_t>((seconds + m_start) * AV_TIME_BASE);
    const bool ok = (seconds <= 0 && seekToStart(m_fmt.get())) ||
                    avformat_seek_file(m_fmt.get(), -1, INT64_MIN, ts, ts, 0) >= 0 ||
                    avformat_seek_file(m_fmt.get(), -1, INT64_MIN, ts, INT64_MAX, 0) >= 0;
    if (m_video)
        avcodec_flush_buffers(m_video.get());
    if (m_audio)
        avcodec_flush_buffers(m_audio.get());
    m_flushed = m_videoDone = m_audioDone = false;
    return ok;
}

// Only sets what next goes by. m_soundDropped stays as it is, so a gap from a catch-up that was
// not ended is still remembered.
void MediaReader::catchUp(double seconds, bool skipNonReference)
{
    m_catchingUp = true;
    m_skipBefore = skipNonReference;
    m_catchUpTo = seconds;
    m_skippedUpTo = -1;
}

void MediaReader::endCatchUp()
{
    if (!m_catchingUp)
        return;
    m_catchingUp = false;
    // Needed here because next leaves skip_frame alone once catching up is over.
    if (m_video)
        m_video->skip_frame = m_skipFrame;
    // Sound goes on after a gap: what the decoder kept belongs before it.
    if (m_soundDropped && m_audio)
        avcodec_flush_buffers(m_audio.get());
    m_soundDropped = false;
}

double MediaReader::keyFrameBefore(double seconds) const
{
    if (m_videoIndex < 0)
        return -1;
    AVStream* st = m_fmt->streams[m_videoIndex];
    const double tb = av_q2d(st->time_base);
    // Rounded down so that no entry after the time is found: at a time base of 1/25 and a start of
    // 0, 1.99 seconds is 49.75 and looks from 49 backwards.
    const int64_t ts = static_cast<int64_t>(std::floor((seconds + m_start) / tb));
    const AVIndexEntry* e = avformat_index_get_entry_from_timestamp(st, ts, AVSEEK_FLAG_BACKWARD);
    if (!e || !(e->flags & AVINDEX_KEYFRAME) || e->timestamp == AV_NOPTS_VALUE)
        return -1;
    return e->timestamp * tb - m_start;
}

double MediaReader::secondsOf(const AVFrame* frame, Kind kind) const
{
    const int index = kind == Video ? m_videoIndex : m_audioIndex;
    if (index < 0 || frame->best_effort_timestamp == AV_NOPTS_VALUE)
        return -1;
    // For example, 180000 at a time base of 1/90000 is 2 seconds, and 1.5 in a file that starts at
    // 0.5.
    return frame->best_effort_timestamp * av_q2d(m_fmt->streams[index]->time_base) - m_start;
}

const AVCodecDescriptor* MediaReader::subtitleCodec(int streamIndex) const
{
    if (!m_fmt || streamIndex < 0 || unsigned(streamIndex) >= m_fmt->nb_streams)
        return nullptr;
    const AVCodecParameters* par = m_fmt->streams[streamIndex]->codecpar;
    return par->codec_type == AVMEDIA_TYPE_SUBTITLE ? avcodec_descriptor_get(par->codec_id) : nullptr;
}

int MediaReader::textSubtitleOrdinal(int streamIndex) const
{
    const AVCodecDescriptor* d = subtitleCodec(streamIndex);
    if (!d || !(d->props & AV_CODEC_PROP_TEXT_SUB))
        return -1;
    // Earlier subtitle streams of both kinds count: with a picture track as stream 1 and a text
    // track as stream 2, stream 2 gets 1.
    int ordinal = 0;
    for (int i = 0; i < streamIndex; ++i) {
        if (m_fmt->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            ++ordinal;
    }
    return ordinal;
}

bool MediaReader::isPictureSubtitle(int streamIndex) const
{
    const AVCodecDescriptor* d = subtitleCodec(streamIndex);
    return d && (d->props & AV_CODEC_PROP_BITMAP_SUB);
}

int MediaReader::rotation() const
{
    return m_fmt && m_videoIndex >= 0 ? ffx_upright_rotation(m_fmt->streams[m_videoIndex]) : 0;
}
