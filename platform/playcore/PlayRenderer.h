#pragma once

#include "FfPtr.h"
#include "PlayGraph.h"
#include "PlaySettings.h"
#include "VfEdit.h"

#include <string>
#include <vector>

// Turns decoded frames into pictures of one size: BGR, rows padded to 4
// bytes, with crop, zoom, effects, deinterlacing, 3D and watermark applied
// by the filter graph the conversion uses too.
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

    // The shared edit of the settings for a source: what the conversion
    // would apply to the same input.
    static VfEdit editOf(const PlaySettings& s);

    // Frames of the source are turned by this many degrees clockwise first.
    void setRotation(int degrees) { m_rotation = degrees; }

    bool render(const AVFrame* frame, const PlaySettings& s, int outW, int outH, Picture* out);

    // A plain scaled copy, no processing but the turn upright (original frames).
    bool scale(const AVFrame* frame, int outW, int outH, Picture* out);

private:
    const AVFrame* watermarkPicture(const std::string& file, int serial);

    PlayGraph m_graph;
    std::string m_key;
    int64_t m_pts = 0;
    int m_rotation = 0;
    SwsPtr m_sws;
    std::string m_wmFile;
    int m_wmSerial = 0;
    FramePtr m_wm; // the watermark picture as decoded
};
