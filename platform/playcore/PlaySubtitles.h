#pragma once

#include "FfPtr.h"

#include <string>

// Draws one text subtitle track of a file onto decoded frames. The file name
// reaches the drawing filter as an option value, never inside a filter text.
class PlaySubtitles
{
public:
    // ordinal: the track's place among the file's subtitle streams.
    PlaySubtitles(const std::string& file, int ordinal) : m_file(file), m_ordinal(ordinal) {}

    // The frame with the subtitle of its time drawn on; null when the track
    // cannot be drawn (the caller shows the frame as it is).
    FramePtr apply(const AVFrame* frame, double fileSeconds);

private:
    bool build(const AVFrame* frame);

    std::string m_file;
    int m_ordinal;
    GraphPtr m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_format = -1;
    bool m_failed = false;
};
