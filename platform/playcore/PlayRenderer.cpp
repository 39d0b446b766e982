#include "PlayRenderer.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

int even(double v)
{
    return std::max(2, static_cast<int>(v) & ~1);
}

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

const char* stereoInput(int mode, bool swap)
{
    switch (mode) {
    case 1:
        return swap ? "sbsr" : "sbsl";
    case 2:
        return swap ? "abr" : "abl";
    case 3:
        return swap ? "sbs2r" : "sbs2l";
    case 4:
        return swap ? "ab2r" : "ab2l";
    default:
        return nullptr;
    }
}

const char* stereoOutput(int mode)
{
    switch (mode) {
    case 1:
        return "arcd";
    case 2:
        return "agmd";
    case 3:
        return "aybd";
    case 4:
        return "sbs2l";
    case 5:
        return "ab2l";
    default:
        return "ml";
    }
}

int clampPercent(int v)
{
    return std::max(-100, std::min(100, v));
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

void PlayRenderer::zoomSize(int zoom, double aspect, int boxW, int boxH, int* w, int* h)
{
    if (zoom == 0 || aspect <= 0) {
        *w = boxW;
        *h = boxH;
        return;
    }
    if (zoom == 2)
        aspect = 16.0 / 9.0;
    else if (zoom == 3)
        aspect = 4.0 / 3.0;
    double fitW = boxW, fitH = boxW / aspect;
    if (fitH > boxH) {
        fitH = boxH;
        fitW = boxH * aspect;
    }
    double fillW = boxW, fillH = boxW / aspect;
    if (fillH < boxH) {
        fillH = boxH;
        fillW = boxH * aspect;
    }
    if (zoom == 4) {
        *w = even(fillW);
        *h = even(fillH);
    } else if (zoom == 5) {
        *w = even((fitW + fillW) / 2);
        *h = even((fitH + fillH) / 2);
    } else {
        *w = std::min(boxW, even(fitW));
        *h = std::min(boxH, even(fitH));
    }
}

std::string PlayRenderer::filterSpec(const PlaySettings& s, int inW, int inH, AVRational sar, int outW,
                                     int outH)
{
    std::string spec;
    if (s.deinterlace)
        spec += format("field=top,scale=%d:%d,", inW, inH);

    int w = inW, h = inH;
    const int l = std::max(0, s.cropLeft) & ~1, t = std::max(0, s.cropTop) & ~1;
    const int cw = (inW - l - std::max(0, s.cropRight)) & ~1;
    const int ch = (inH - t - std::max(0, s.cropBottom)) & ~1;
    if ((l || t || cw != inW || ch != inH) && cw >= 16 && ch >= 16) {
        spec += format("crop=%d:%d:%d:%d,", cw, ch, l, t);
        w = cw;
        h = ch;
    }

    double aspect = (sar.num > 0 && sar.den > 0 ? double(sar.num) / sar.den : 1.0) * w / h;
    const char* in3D = stereoInput(s.v3d.in3D, s.v3d.swap != 0);
    if (in3D) {
        const int shift = std::min(std::abs(s.v3d.depth), w / 8) & ~1;
        if (shift > 0 && s.v3d.out3D != 0) {
            // Depth moves one view sideways against the other: the right
            // view for depth above 0, the left one below.
            const bool right = s.v3d.depth > 0;
            spec += format("stereo3d=%s:sbsl,split[l][r];", in3D);
            spec += right
                        ? format("[l]crop=iw/2:ih:0:0[l2];[r]crop=iw/2-%d:ih:iw/2+%d:0,pad=iw+%d:ih:0:0[r2];",
                                 shift, shift, shift)
                        : format("[l]crop=iw/2-%d:ih:0:0,pad=iw+%d:ih:%d:0[l2];[r]crop=iw/2:ih:iw/2:0[r2];",
                                 shift, shift, shift);
            spec += format("[l2][r2]hstack,stereo3d=sbsl:%s,", stereoOutput(s.v3d.out3D));
        } else {
            spec += format("stereo3d=%s:%s,", in3D, stereoOutput(s.v3d.out3D));
        }
        if (s.v3d.sdarW > 0 && s.v3d.sdarH > 0)
            aspect = double(s.v3d.sdarW) / s.v3d.sdarH;
        else if (s.v3d.in3D == 1 || s.v3d.in3D == 3)
            aspect /= 2;
        else
            aspect *= 2;
    }

    const AVEffect& e = s.effect;
    if (e.brightness || e.contrast || e.saturation)
        spec += format("eq=brightness=%d/100:contrast=%d/100:saturation=%d/100,", clampPercent(e.brightness),
                       100 + clampPercent(e.contrast), 100 + clampPercent(e.saturation));
    if (e.hue)
        spec += format("hue=h=%d*18/10,", clampPercent(e.hue));

    int sw, sh;
    zoomSize(s.zoom, aspect, outW, outH, &sw, &sh);
    spec += format("scale=%d:%d,setsar=1,", sw, sh);
    if (sw > outW || sh > outH)
        spec += format("crop=%d:%d,", std::min(sw, outW), std::min(sh, outH));
    if (sw < outW || sh < outH)
        spec += format("pad=%d:%d:(ow-iw)/2:(oh-ih)/2:black,", outW, outH);
    spec += "format=bgr24";
    return spec;
}

bool PlayRenderer::rebuild(const AVFrame* frame, const std::string& spec)
{
    m_graph.reset(avfilter_graph_alloc());
    m_source = m_sink = nullptr;
    if (!m_graph)
        return false;
    m_graph->nb_threads = 1;
    const AVRational sar = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
    const std::string args = format("video_size=%dx%d:pix_fmt=%d:time_base=1/1000:pixel_aspect=%d/%d",
                                    frame->width, frame->height, frame->format, sar.num, sar.den);
    if (avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in", args.c_str(), nullptr,
                                     m_graph.get()) < 0 ||
        avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                     m_graph.get()) < 0) {
        m_graph.reset();
        return false;
    }
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    int rc = avfilter_graph_parse_ptr(m_graph.get(), spec.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (rc >= 0)
        rc = avfilter_graph_config(m_graph.get(), nullptr);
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
    const AVRational sar = frame->sample_aspect_ratio;
    const std::string spec = filterSpec(s, frame->width, frame->height, sar, outW & ~1, outH & ~1);
    const std::string key =
        format("%dx%d/%d/%d:%d|", frame->width, frame->height, frame->format, sar.num, sar.den) + spec;
    if (key != m_key || !m_graph) {
        m_key.clear();
        if (!rebuild(frame, spec))
            return false;
        m_key = key;
    }
    FramePtr in(av_frame_clone(frame));
    FramePtr result(av_frame_alloc());
    if (!in || !result)
        return false;
    in->pts = 0;
    if (av_buffersrc_add_frame_flags(m_source, in.get(), AV_BUFFERSRC_FLAG_KEEP_REF) < 0 ||
        av_buffersink_get_frame(m_sink, result.get()) < 0) {
        m_key.clear();
        return false;
    }
    copyRows(result.get(), out);
    blendWatermark(s, out);
    return true;
}

bool PlayRenderer::scale(const AVFrame* frame, int outW, int outH, Picture* out)
{
    if (!frame || outW < 2 || outH < 2)
        return false;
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

bool PlayRenderer::loadWatermark(const PlaySettings& s)
{
    const std::string key = format("%dx%d|", s.wmW, s.wmH) + s.wmFile;
    if (key == m_wmKey)
        return !m_wm.empty();
    m_wmKey = key;
    m_wm.clear();
    FormatPtr fmt;
    if (openFile(s.wmFile, &fmt) < 0)
        return false;
    const int index = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return false;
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
    if (!got)
        return false;
    SwsPtr sws(sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), s.wmW,
                              s.wmH, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!sws)
        return false;
    m_wm.assign(size_t(s.wmW) * s.wmH * 4, 0);
    uint8_t* dst[4] = {m_wm.data(), nullptr, nullptr, nullptr};
    int lines[4] = {s.wmW * 4, 0, 0, 0};
    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, lines);
    m_wmW = s.wmW;
    m_wmH = s.wmH;
    return true;
}

void PlayRenderer::blendWatermark(const PlaySettings& s, Picture* out)
{
    if (s.wmFile.empty() || s.wmW <= 0 || s.wmH <= 0 || s.wmW > 8192 || s.wmH > 8192 || !loadWatermark(s))
        return;
    const int opacity = 100 - std::max(0, std::min(100, s.wmTrans));
    for (int y = 0; y < m_wmH; ++y) {
        const int dy = s.wmY + y;
        if (dy < 0 || dy >= out->height)
            continue;
        for (int x = 0; x < m_wmW; ++x) {
            const int dx = s.wmX + x;
            if (dx < 0 || dx >= out->width)
                continue;
            const unsigned char* src = &m_wm[(size_t(y) * m_wmW + x) * 4];
            unsigned char* dst = &out->data[size_t(dy) * out->stride + size_t(dx) * 3];
            const int a = src[3] * opacity / 100;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<unsigned char>((src[c] * a + dst[c] * (255 - a)) / 255);
        }
    }
}
