/*
 * Runs each frame through a small filter graph of source, subtitle filter and sink, and returns a
 * new frame with the text drawn on. The graph is built on the first frame and kept while size and
 * pixel format stay the same. A failed build turns drawing off for good, whereas a failure on one
 * frame only discards the graph.
 */
#include "PlaySubtitles.h"

#include "PlayGraph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

#include <cstdio>

bool PlaySubtitles::build(const AVFrame* frame)
{
    m_graph.reset(avfilter_graph_alloc());
    m_source = m_sink = nullptr;
    if (!m_graph)
        return false;
    m_graph->nb_threads = 1;
    AVFilterContext* subtitles =
        avfilter_graph_alloc_filter(m_graph.get(), avfilter_get_by_name("subtitles"), "sub");
    // The options must be set before the filter is initialised, because that is when it opens the
    // file and picks the track.
    if (!subtitles || av_opt_set(subtitles, "filename", m_file.c_str(), AV_OPT_SEARCH_CHILDREN) < 0 ||
        av_opt_set_int(subtitles, "stream_index", m_ordinal, AV_OPT_SEARCH_CHILDREN) < 0 ||
        avfilter_init_str(subtitles, nullptr) < 0)
        return false;
    if (avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in",
                                     PlayGraph::bufferArgs(frame).c_str(), nullptr, m_graph.get()) < 0 ||
        avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                     m_graph.get()) < 0 ||
        avfilter_link(m_source, 0, subtitles, 0) < 0 || avfilter_link(subtitles, 0, m_sink, 0) < 0 ||
        avfilter_graph_config(m_graph.get(), nullptr) < 0)
        return false;
    m_width = frame->width;
    m_height = frame->height;
    m_format = frame->format;
    return true;
}

FramePtr PlaySubtitles::apply(const AVFrame* frame, double fileSeconds)
{
    if (m_failed)
        return FramePtr();
    if (!m_graph || frame->width != m_width || frame->height != m_height || frame->format != m_format) {
        if (!build(frame)) {
            m_failed = true;
            m_graph.reset();
            fprintf(stderr, "playcore: subtitle track %d cannot be drawn\n", m_ordinal);
            return FramePtr();
        }
    }
    FramePtr in(av_frame_clone(frame));
    FramePtr out(av_frame_alloc());
    if (!in || !out)
        return FramePtr();
    // The filter finds the text by this timestamp, in milliseconds of the file's time: 12.34
    // seconds becomes 12340.
    in->pts = static_cast<int64_t>(fileSeconds * 1000);
    if (av_buffersrc_add_frame_flags(m_source, in.get(), AV_BUFFERSRC_FLAG_KEEP_REF) < 0 ||
        av_buffersink_get_frame(m_sink, out.get()) < 0) {
        // Without a graph the next call builds a new one, so a single bad frame does not end the
        // subtitles.
        m_graph.reset();
        return FramePtr();
    }
    return out;
}
