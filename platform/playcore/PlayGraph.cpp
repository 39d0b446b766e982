/*
 * Pushes single decoded frames through a libavfilter graph described by a text spec. Building
 * creates the end points first, ties them to the spec's open labels, configures the whole and then
 * feeds the optional still; filtering afterwards is one frame in and one frame out. The graph owns
 * its filter contexts, so source and sink are valid only as long as it is, and a failed build
 * leaves all three empty.
 */
#include "PlayGraph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <cstdio>

std::string PlayGraph::bufferArgs(const AVFrame* frame)
{
    const AVRational sar = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
    char args[160];
    // Timestamps count milliseconds: a pts step of 40 is 40 ms.
    snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/1000:pixel_aspect=%d/%d",
             frame->width, frame->height, frame->format, sar.num, sar.den);
    return args;
}

bool PlayGraph::build(const AVFrame* frame, const std::string& spec, const AVFrame* still,
                      const char* stillLabel)
{
    reset();
    graph.reset(avfilter_graph_alloc());
    if (!graph)
        return false;
    graph->nb_threads = 1;
    AVFilterContext* mark = nullptr;
    if (avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in", bufferArgs(frame).c_str(),
                                     nullptr, graph.get()) < 0 ||
        avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                     graph.get()) < 0 ||
        (still && avfilter_graph_create_filter(&mark, avfilter_get_by_name("buffer"), stillLabel,
                                               bufferArgs(still).c_str(), nullptr, graph.get()) < 0)) {
        reset();
        return false;
    }
    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    int rc = outputs && inputs ? 0 : AVERROR(ENOMEM);
    if (rc >= 0) {
        // Names are seen from outside the spec: its open input [in] is fed by an output, that of
        // the source, so "in" goes on the outputs list and "out" on the inputs list.
        outputs->name = av_strdup("in");
        outputs->filter_ctx = source;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink;
        if (mark) {
            outputs->next = avfilter_inout_alloc();
            if (outputs->next) {
                outputs->next->name = av_strdup(stillLabel);
                outputs->next->filter_ctx = mark;
            } else {
                rc = AVERROR(ENOMEM);
            }
        }
    }
    if (rc >= 0)
        rc = avfilter_graph_parse_ptr(graph.get(), spec.c_str(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (rc >= 0)
        rc = avfilter_graph_config(graph.get(), nullptr);
    if (rc >= 0 && mark) {
        // One picture, then its end: the overlay keeps showing it.
        FramePtr copy(av_frame_clone(still));
        // With flags 0 the filter takes over the reference it is given, so it gets a clone and the
        // caller's still stays intact.
        rc = copy ? av_buffersrc_add_frame_flags(mark, copy.get(), 0) : AVERROR(ENOMEM);
        if (rc >= 0)
            rc = av_buffersrc_add_frame_flags(mark, nullptr, 0);
    }
    if (rc < 0) {
        reset();
        return false;
    }
    return true;
}

bool PlayGraph::filter(AVFrame* in, AVFrame* out)
{
    // KEEP_REF leaves the caller's frame usable. A graph that yields no picture for this frame
    // counts as a failure.
    return graph && av_buffersrc_add_frame_flags(source, in, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0 &&
           av_buffersink_get_frame(sink, out) >= 0;
}

void PlayGraph::reset()
{
    graph.reset();
    source = sink = nullptr;
}
