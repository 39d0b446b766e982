#pragma once

#include "FfPtr.h"

#include <string>

// A filter graph that takes decoded frames at "[in]" and gives them at
// "[out]", with at most one still picture at a second input that the graph
// keeps showing (a watermark, a subtitle canvas).
struct PlayGraph
{
    GraphPtr graph;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;

    // The buffer source's arguments for frames like this one.
    static std::string bufferArgs(const AVFrame* frame);

    // Builds spec for frames like this one; the still, when given, is fed at
    // stillLabel and ended. False, with nothing built, on any failure.
    bool build(const AVFrame* frame, const std::string& spec, const AVFrame* still = nullptr,
               const char* stillLabel = "wm");
    // One frame through the graph; its pts is the caller's.
    bool filter(AVFrame* in, AVFrame* out);
    void reset();
};
