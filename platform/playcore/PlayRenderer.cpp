/*
 * Turns decoded frames into packed BGR pictures, either with the edits applied through a filter
 * graph or as a plain scaled copy. Rendering derives a graph spec from the settings and rebuilds
 * the graph only when a key made of its inputs changes; the watermark is decoded once and kept
 * beside it. Graph, key, watermark, scaler and clock are state shared between calls, so their
 * updates have to stay in step.
 */
#include "PlayRenderer.h"

#include "VfGraph.h"

extern "C" {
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
    // Text beyond 255 characters is cut. Only the short front of the key goes through here; the
    // file name and spec are appended as strings.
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
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and get a stride of 16.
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

bool PlayRenderer::render(const AVFrame* frame, const PlaySettings& s, int outW, int outH, Picture* out)
{
    if (!frame || frame->width <= 0 || frame->height <= 0 || outW < 2 || outH < 2)
        return false;
    VfEdit edit = editOf(s);
    // An unreadable watermark is dropped and the picture is rendered without it. On success the
    // still is held in m_wm, which the graph is given below.
    if (edit.watermark && !watermarkPicture(s.wmFile, s.wmSerial))
        edit.watermark = false;
    int w = 0, h = 0;
    VfGraph::outputSize(edit.out3D, outW & ~1, outH & ~1, &w, &h);
    const AVRational sar = frame->sample_aspect_ratio;
    const VfSource source{frame->width, frame->height, sar.num, sar.den, m_rotation};
    VfGraph::Labels labels;
    // A named intermediate output lets the conversion to bgr24 be appended as the last step before
    // [out].
    labels.out = "[shown]";
    std::string spec, error;
    if (!VfGraph::build(edit, source, w, h, 1.0, labels, &spec, &error)) {
        // A crop the picture cannot give is not applied; the picture still shows.
        edit.cropLeft = edit.cropTop = edit.cropRight = edit.cropBottom = 0;
        if (!VfGraph::build(edit, source, w, h, 1.0, labels, &spec, &error))
            return false;
    }
    spec += ";[shown]format=bgr24[out]";
    // Holds what the graph was built from. Frame size, format and pixel aspect are fixed in its
    // buffer source, so a change in any of them needs a new graph; the serial covers a new
    // watermark under the same file name.
    const std::string key =
        format("%dx%d/%d/%d:%d|", frame->width, frame->height, frame->format, sar.num, sar.den) +
        (edit.watermark ? s.wmFile + "#" + std::to_string(s.wmSerial) : std::string()) + "|" + spec;
    if (key != m_key || !m_graph.graph) {
        // Cleared before building, so that a failed build cannot pass for a current graph on the
        // next call.
        m_key.clear();
        if (!m_graph.build(frame, spec, edit.watermark ? m_wm.get() : nullptr))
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
    if (!m_graph.filter(in.get(), result.get())) {
        // The graph may be left in a failed state; without a key the next call builds a new one.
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
    // sws_getCachedContext returns the old context or frees it and makes another, so ownership is
    // released first; otherwise it would be freed twice.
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

// The name and serial are stored before the file is opened, so a failure is remembered as well: an
// unreadable file gives null without a new attempt for each frame, until either of them changes.
const AVFrame* PlayRenderer::watermarkPicture(const std::string& file, int serial)
{
    if (file == m_wmFile && serial == m_wmSerial)
        return m_wm.get();
    m_wmFile = file;
    m_wmSerial = serial;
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
    // A decoder may hold a single picture until the end of input is signalled; the empty packet
    // brings it out.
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
