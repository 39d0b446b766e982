#pragma once

#include "FfPtr.h"
#include "PlayGraph.h"

#include <deque>
#include <string>
#include <vector>

// Draws one picture subtitle track (DVD, Blu-ray) onto decoded frames as the
// conversion burns it: a subtitle's pictures are painted on a transparent
// canvas, which the overlay filter lays over the frame at its top left before
// any other processing. The track has a reader of its own that follows the
// frames; after a seek it starts a little earlier, so a subtitle that began
// before the new position shows too.
class PictureSubtitles
{
public:
    struct Size
    {
        int width;
        int height;
    };

    // The canvas: the track's own size where it has one, else the largest
    // video of the file, else PAL.
    static Size canvasSize(Size track, const std::vector<Size>& videos);
    // Paints a picture rectangle in its palette's colours onto a canvas of
    // 32-bit pixels; false, with nothing painted, for a rectangle that is not
    // a picture or does not fit the canvas.
    static bool paint(const AVSubtitleRect& rect, uint8_t* canvas, int linesize, Size size);

    // Opens the track (a stream number of the source) and the video stream
    // that paces its reading. 0 when the track can be drawn.
    int open(const std::string& url, int playlist, int subtitleStream, int videoStream);
    // Times are seconds from the source's start, as frames are timed.
    void seek(double seconds);
    // The frame with the subtitle of its time laid over; null when none shows.
    FramePtr apply(const AVFrame* frame, double seconds);

private:
    struct Shown
    {
        double start;
        double end;
        FramePtr canvas; // null: the subtitle clears the picture
        int serial;
    };

    void readUntil(double seconds);
    void take(const AVSubtitle& sub, int64_t packetPts);
    FramePtr canvasOf(const AVSubtitle& sub) const;
    double secondsOf(int64_t ts, AVRational timeBase) const;

    FormatPtr m_fmt;
    CodecPtr m_decoder;
    PacketPtr m_packet;
    int m_index = -1;
    int m_videoIndex = -1;
    std::vector<Size> m_videos;
    double m_start = 0;
    double m_readTo = 0;
    bool m_ended = false;
    std::deque<Shown> m_shown; // in order of start
    int m_serial = 0;
    PlayGraph m_graph;
    std::string m_key;
    int64_t m_pts = 0;
};
