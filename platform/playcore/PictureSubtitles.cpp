/*
 * Reads a picture subtitle track with a demuxer of its own and lays the subtitle due at a frame's
 * time over that frame. apply first has readUntil read ahead of the frame; there take turns
 * decoded subtitles into canvases with a start and an end, queued in m_shown. The front of that
 * queue is then overlaid through a filter graph that is kept from frame to frame. Video packets
 * are read only for their times, which tell how far the reading has come. seek and apply rely on
 * open having returned 0.
 */
#include "PictureSubtitles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Subtitle packets sit near their time in the file; reading this far past a
// frame finds every one that starts by then.
const double kReadAhead = 0.5;
// How far before a seek's position the track is read again: subtitles that
// show longer than this and began before it stay hidden until the next one.
const double kLookBack = 6.0;
// Lies far below real times, so readUntil reads on until a video packet has given one.
const double kNotRead = -1e9;

} // namespace

PictureSubtitles::Size PictureSubtitles::canvasSize(Size track, const std::vector<Size>& videos)
{
    // Width and height are found separately and may come from different videos: 1920x800 and
    // 1440x1080 give 1920x1080.
    Size largest{0, 0};
    for (const Size& v : videos) {
        largest.width = std::max(largest.width, v.width);
        largest.height = std::max(largest.height, v.height);
    }
    if (largest.width <= 0 || largest.height <= 0) {
        largest.width = std::max(largest.width, 720);
        largest.height = std::max(largest.height, 576);
    }
    return Size{track.width > 0 ? track.width : largest.width,
                track.height > 0 ? track.height : largest.height};
}

bool PictureSubtitles::paint(const AVSubtitleRect& rect, uint8_t* canvas, int linesize, Size size)
{
    // The limits are subtracted rather than added, so a large position cannot overflow. On a
    // canvas 720 wide, a rectangle 200 wide fits up to x 520.
    if (rect.type != SUBTITLE_BITMAP || !rect.data[0] || !rect.data[1] || rect.w <= 0 || rect.h <= 0 ||
        rect.x < 0 || rect.y < 0 || rect.x > size.width - rect.w || rect.y > size.height - rect.h)
        return false;
    // Each source byte is an index into 32-bit colours laid out like the canvas, so alpha is
    // copied along. Pixels are replaced, not blended: where rectangles overlap, the later one
    // stays.
    const uint32_t* palette = reinterpret_cast<const uint32_t*>(rect.data[1]);
    for (int y = 0; y < rect.h; ++y) {
        const uint8_t* src = rect.data[0] + size_t(y) * rect.linesize[0];
        uint32_t* dst = reinterpret_cast<uint32_t*>(canvas + size_t(rect.y + y) * linesize) + rect.x;
        for (int x = 0; x < rect.w; ++x)
            dst[x] = palette[src[x]];
    }
    return true;
}

int PictureSubtitles::open(const std::string& url, int playlist, int subtitleStream, int videoStream)
{
    int rc = openSource(url, playlist, &m_fmt);
    if (rc < 0)
        return rc;
    if (subtitleStream < 0 || unsigned(subtitleStream) >= m_fmt->nb_streams || videoStream < 0 ||
        unsigned(videoStream) >= m_fmt->nb_streams ||
        m_fmt->streams[subtitleStream]->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE)
        return AVERROR_STREAM_NOT_FOUND;
    m_decoder = openDecoder(m_fmt->streams[subtitleStream]);
    if (!m_decoder)
        return AVERROR_DECODER_NOT_FOUND;
    m_packet.reset(av_packet_alloc());
    if (!m_packet)
        return AVERROR(ENOMEM);
    m_index = subtitleStream;
    m_videoIndex = videoStream;
    m_start = m_fmt->start_time != AV_NOPTS_VALUE ? m_fmt->start_time / double(AV_TIME_BASE) : 0;
    m_readTo = kNotRead;
    // The sizes of all video streams are gathered for canvasSize, also of those discarded here.
    for (unsigned i = 0; i < m_fmt->nb_streams; ++i) {
        const AVCodecParameters* par = m_fmt->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO)
            m_videos.push_back(Size{par->width, par->height});
        if (int(i) != m_index && int(i) != m_videoIndex)
            m_fmt->streams[i]->discard = AVDISCARD_ALL;
    }
    return 0;
}

double PictureSubtitles::secondsOf(int64_t ts, AVRational timeBase) const
{
    return ts * av_q2d(timeBase) - m_start;
}

void PictureSubtitles::seek(double seconds)
{
    if (!m_fmt)
        return;
    // A seek to 10 aims at 4, and one to 5 at 0. The start is added after the clamp because the
    // demuxer counts on the file's own clock.
    const int64_t ts = static_cast<int64_t>((std::max(0.0, seconds - kLookBack) + m_start) * AV_TIME_BASE);
    if (avformat_seek_file(m_fmt.get(), -1, INT64_MIN, ts, ts, 0) < 0)
        avformat_seek_file(m_fmt.get(), -1, INT64_MIN, ts, INT64_MAX, 0);
    avcodec_flush_buffers(m_decoder.get());
    // These belong to the old position. After a jump back, an old m_readTo would keep readUntil
    // from reading at all.
    m_shown.clear();
    m_readTo = kNotRead;
    m_ended = false;
}

void PictureSubtitles::readUntil(double seconds)
{
    // For a frame at 10 seconds, reading stops once a video time above 10.5 has been seen.
    while (!m_ended && m_readTo <= seconds + kReadAhead) {
        const int rc = av_read_frame(m_fmt.get(), m_packet.get());
        if (rc == AVERROR(EAGAIN))
            continue;
        // An error ends the reading like the end of the file, until a seek; subtitles already
        // queued still show.
        if (rc < 0) {
            m_ended = true;
            break;
        }
        const AVPacket& p = *m_packet;
        if (p.stream_index == m_index) {
            AVSubtitle sub;
            int got = 0;
            // A damaged subtitle is skipped; the next one still shows.
            if (avcodec_decode_subtitle2(m_decoder.get(), &sub, &got, m_packet.get()) >= 0 && got) {
                // The pictures are painted into a canvas of their own, so the decoded subtitle can
                // be freed right after.
                take(sub, p.pts);
                avsubtitle_free(&sub);
            }
        } else if (p.stream_index == m_videoIndex) {
            // Decoding times rise in file order, while display times jump about where frames are
            // reordered.
            const int64_t ts = p.dts != AV_NOPTS_VALUE ? p.dts : p.pts;
            if (ts != AV_NOPTS_VALUE)
                m_readTo = std::max(m_readTo, secondsOf(ts, m_fmt->streams[m_videoIndex]->time_base));
        }
        av_packet_unref(m_packet.get());
    }
}

// Null makes the subtitle clear the picture. It is the result for a subtitle without rectangles,
// for one with none that could be painted, and when no frame could be allocated.
FramePtr PictureSubtitles::canvasOf(const AVSubtitle& sub) const
{
    if (sub.num_rects == 0)
        return FramePtr();
    const Size size = canvasSize(Size{m_decoder->width, m_decoder->height}, m_videos);
    FramePtr canvas(av_frame_alloc());
    if (!canvas)
        return FramePtr();
    canvas->format = AV_PIX_FMT_RGB32;
    canvas->width = size.width;
    canvas->height = size.height;
    if (av_frame_get_buffer(canvas.get(), 0) < 0)
        return FramePtr();
    // A new buffer is not cleared, and zero is fully transparent. Rows are cleared one by one
    // because linesize may exceed the picture's width.
    for (int y = 0; y < size.height; ++y)
        memset(canvas->data[0] + size_t(y) * canvas->linesize[0], 0, size_t(size.width) * 4);
    bool painted = false;
    // paint stands first so that it runs for the remaining rectangles after one has succeeded.
    for (unsigned i = 0; i < sub.num_rects; ++i)
        painted = paint(*sub.rects[i], canvas->data[0], canvas->linesize[0], size) || painted;
    if (!painted)
        return FramePtr();
    canvas->pts = 0;
    return canvas;
}

void PictureSubtitles::take(const AVSubtitle& sub, int64_t packetPts)
{
    double at = m_readTo;
    if (sub.pts != AV_NOPTS_VALUE)
        at = sub.pts / double(AV_TIME_BASE) - m_start;
    else if (packetPts != AV_NOPTS_VALUE)
        at = secondsOf(packetPts, m_fmt->streams[m_index]->time_base);
    Shown shown;
    // Display times are milliseconds from the subtitle's own time: at 12.0, a start of 500 and an
    // end of 3000 show it from 12.5 to 15.0.
    shown.start = at + sub.start_display_time / 1000.0;
    // No end given: it shows until the next subtitle.
    shown.end = sub.end_display_time == UINT32_MAX ? HUGE_VAL : at + sub.end_display_time / 1000.0;
    shown.canvas = canvasOf(sub);
    // The count goes on across seeks, so the key in apply does not mistake a new subtitle for an
    // old one.
    shown.serial = ++m_serial;
    // Of two subtitles with the same start, the one decoded later goes behind and therefore wins
    // in apply.
    const auto later = std::upper_bound(m_shown.begin(), m_shown.end(), shown.start,
                                        [](double start, const Shown& s) { return start < s.start; });
    m_shown.insert(later, std::move(shown));
}

FramePtr PictureSubtitles::apply(const AVFrame* frame, double seconds)
{
    if (!m_fmt)
        return FramePtr();
    readUntil(seconds);
    // A later subtitle replaces the one before it.
    const double at = seconds + 1e-6;
    // What is dropped here does not come back, so going back in time needs a seek first.
    while (m_shown.size() >= 2 && m_shown[1].start <= at)
        m_shown.pop_front();
    if (m_shown.empty() || m_shown.front().start > at || at >= m_shown.front().end || !m_shown.front().canvas)
        return FramePtr();
    const Shown& shown = m_shown.front();
    const std::string key = std::to_string(shown.serial) + "|" + PlayGraph::bufferArgs(frame);
    if (key != m_key) {
        // An empty key makes the next frame try again if the build fails.
        m_key.clear();
        if (!m_graph.build(frame, "[in][sub]overlay[out]", shown.canvas.get(), "sub"))
            return FramePtr();
        m_key = key;
        m_pts = 0;
    }
    // The clone shares the picture but has its own pts, so the caller's frame stays unchanged. The
    // graph sees evenly rising times, 0, 40, 80, whatever the frame's own are.
    FramePtr in(av_frame_clone(frame));
    FramePtr out(av_frame_alloc());
    if (!in || !out)
        return FramePtr();
    in->pts = m_pts;
    m_pts += 40;
    if (!m_graph.filter(in.get(), out.get())) {
        m_key.clear();
        return FramePtr();
    }
    return out;
}
