#pragma once

#include "FfPtr.h"
#include "PlaySettings.h"

#include <string>
#include <vector>

// Turns decoded frames into pictures of one size: BGR, rows padded to 4
// bytes, with crop, zoom, effects, deinterlacing, 3D and watermark applied.
class PlayRenderer
{
public:
    struct Picture
    {
        std::vector<unsigned char> data;
        int width = 0;
        int height = 0;
        int stride = 0;
    };

    // The filter chain for a source of inW x inH with sample aspect sar,
    // made only of numbers: no outside text reaches it.
    static std::string filterSpec(const PlaySettings& s, int inW, int inH, AVRational sar, int outW,
                                  int outH);

    // Where the picture lands inside the box for a zoom mode: the scaled size
    // (which may exceed the box for the filling modes).
    static void zoomSize(int zoom, double aspect, int boxW, int boxH, int* w, int* h);

    bool render(const AVFrame* frame, const PlaySettings& s, int outW, int outH, Picture* out);

    // A plain scaled copy, no processing (original frames).
    bool scale(const AVFrame* frame, int outW, int outH, Picture* out);

private:
    bool rebuild(const AVFrame* frame, const std::string& spec);
    void blendWatermark(const PlaySettings& s, Picture* out);
    bool loadWatermark(const PlaySettings& s);

    GraphPtr m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    std::string m_key;
    SwsPtr m_sws;
    std::string m_wmKey;
    std::vector<unsigned char> m_wm; // BGRA, wmW x wmH
    int m_wmW = 0;
    int m_wmH = 0;
};
