#include "PlayRenderer.h"

#include "VfGraph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

void copyRows(const AVFrame* f, PlayRenderer::Picture* out)
{
    out->width = f->width;
    out->height = f->height;
    out->stride = (f->width * 3 + 3) & ~3;
    out->data.assign(size_t(out->stride) * f->height, 0);
    for (int y = 0; y < f->height; ++y)
        memcpy(&out->data[size_t(y) * out->stride], f->data[0] + size_t(y) * f->linesize[0],
               size_t(f->width) * 3);
}

} // namespace

VfEdit PlayRenderer::editOf(const PlaySettings& s)
{
    VfEdit e = s.video;
    e.watermark = !s.wmFile.empty() && e.wmW > 0 && e.wmH > 0;
    return e;
}

bool PlayRenderer::rebuild(const AVFrame* frame, const std::string& spec, bool watermark)
{
    m_graph.reset(avfilter_graph_alloc());
    m_source = m_sink = nullptr;
    if (!m_graph)
        return false;
    m_graph->nb_threads = 1;
    const AVRational sar = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
    const std::string args = format("video_size=%dx%d:pix_fmt=%d:time_base=1/1000:pixel_aspect=%d/%d",
                                    frame->width, frame->height, frame->format, sar.num, sar.den);
    AVFilterContext* mark = nullptr;
    const AVFrame* picture = watermark ? m_wm.get() : nullptr;
    if (avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in", args.c_str(), nullptr,
                                     m_graph.get()) < 0 ||
        avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                     m_graph.get()) < 0) {
        m_graph.reset();
        return false;
    }
    if (picture) {
        const std::string wmArgs = format("video_size=%dx%d:pix_fmt=%d:time_base=1/1000:pixel_aspect=1/1",
                                          picture->width, picture->height, picture->format);
        if (avfilter_graph_create_filter(&mark, avfilter_get_by_name("buffer"), "wm", wmArgs.c_str(), nullptr,
                                         m_graph.get()) < 0) {
            m_graph.reset();
            return false;
        }
    }
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_source;
    if (mark) {
        outputs->next = avfilter_inout_alloc();
        outputs->next->name = av_strdup("wm");
        outputs->next->filter_ctx = mark;
    }
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    int rc = avfilter_graph_parse_ptr(m_graph.get(), spec.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (rc >= 0)
        rc = avfilter_graph_config(m_graph.get(), nullptr);
    if (rc >= 0 && mark) {
        // One picture, then its end: the overlay keeps showing it.
        FramePtr copy(av_frame_clone(picture));
        rc = copy ? av_buffersrc_add_frame_flags(mark, copy.get(), 0) : AVERROR(ENOMEM);
        if (rc >= 0)
            rc = av_buffersrc_add_frame_flags(mark, nullptr, 0);
    }
    if (rc < 0) {
        m_graph.reset();
        return false;
    }
    return true;
}

bool PlayRenderer::render(const AVFrame* frame, const PlaySettings& s, int outW, int outH, Picture* out)
{
    if (!frame || frame->width <= 0 || frame->height <= 0 || outW < 2 || outH < 2)
        return false;
    VfEdit edit = editOf(s);
    if (edit.watermark && !watermarkPicture(s.wmFile))
        edit.watermark = false;
    int w = 0, h = 0;
    VfGraph::outputSize(edit.out3D, outW & ~1, outH & ~1, &w, &h);
    const AVRational sar = frame->sample_aspect_ratio;
    const VfSource source{frame->width, frame->height, sar.num, sar.den, m_rotation};
    VfGraph::Labels labels;
    labels.out = "[shown]";
    std::string spec, error;
    if (!VfGraph::build(edit, source, w, h, 1.0, labels, &spec, &error)) {
        // A crop the picture cannot give is not applied; the picture still shows.
        edit.cropLeft = edit.cropTop = edit.cropRight = edit.cropBottom = 0;
        if (!VfGraph::build(edit, source, w, h, 1.0, labels, &spec, &error))
            return false;
    }
    spec += ";[shown]format=bgr24[out]";
    const std::string key =
        format("%dx%d/%d/%d:%d|", frame->width, frame->height, frame->format, sar.num, sar.den) +
        (edit.watermark ? s.wmFile : std::string()) + "|" + spec;
    if (key != m_key || !m_graph) {
        m_key.clear();
        if (!rebuild(frame, spec, edit.watermark))
            return false;
        m_key = key;
    }
    FramePtr in(av_frame_clone(frame));
    FramePtr result(av_frame_alloc());
    if (!in || !result)
        return false;
    // Frames come in any order (seeks, held frames shown again): the graph
    // sees an even clock.
    in->pts = m_pts;
    m_pts += 40;
    if (av_buffersrc_add_frame_flags(m_source, in.get(), AV_BUFFERSRC_FLAG_KEEP_REF) < 0 ||
        av_buffersink_get_frame(m_sink, result.get()) < 0) {
        m_key.clear();
        return false;
    }
    copyRows(result.get(), out);
    return true;
}

bool PlayRenderer::scale(const AVFrame* frame, int outW, int outH, Picture* out)
{
    if (!frame || outW < 2 || outH < 2)
        return false;
    if (m_rotation) {
        // Upright, and stretched to the size like the plain copy.
        PlaySettings plain;
        plain.video.zoom = 0;
        return render(frame, plain, outW, outH, out);
    }
    m_sws.reset(sws_getCachedContext(m_sws.release(), frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), outW, outH, AV_PIX_FMT_BGR24,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_sws)
        return false;
    out->width = outW;
    out->height = outH;
    out->stride = (outW * 3 + 3) & ~3;
    out->data.assign(size_t(out->stride) * outH, 0);
    uint8_t* dst[4] = {out->data.data(), nullptr, nullptr, nullptr};
    int lines[4] = {out->stride, 0, 0, 0};
    sws_scale(m_sws.get(), frame->data, frame->linesize, 0, frame->height, dst, lines);
    return true;
}

const AVFrame* PlayRenderer::watermarkPicture(const std::string& file)
{
    if (file == m_wmFile)
        return m_wm.get();
    m_wmFile = file;
    m_wm.reset();
    FormatPtr fmt;
    if (openFile(file, &fmt) < 0)
        return nullptr;
    const int index = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return nullptr;
    CodecPtr dec = openDecoder(fmt->streams[index]);
    PacketPtr pkt(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    bool got = false;
    while (dec && !got && av_read_frame(fmt.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == index && avcodec_send_packet(dec.get(), pkt.get()) >= 0)
            got = avcodec_receive_frame(dec.get(), frame.get()) == 0;
        av_packet_unref(pkt.get());
    }
    if (dec && !got) {
        avcodec_send_packet(dec.get(), nullptr);
        got = avcodec_receive_frame(dec.get(), frame.get()) == 0;
    }
    if (!got || frame->width <= 0 || frame->height <= 0)
        return nullptr;
    frame->pts = 0;
    m_wm = std::move(frame);
    return m_wm.get();
}
