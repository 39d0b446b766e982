#pragma once

#include "MkVideoEncoder.h"
#include "VideoTiming.h"

#include <vector>

class MovieCreater;
struct ImgConv;

// The picture converter behind ImgConv_*: "2vuy" frames into the video track.
class ImageConverter
{
public:
    explicit ImageConverter(MovieCreater* movie) : m_movie(movie) {}

    // Reads the caller's settings from the block, starts the track and the encoder.
    int start(const ImgConv& settings);
    int convert(const void* frame, uint32_t size);
    int stop();

private:
    int addPacket(AVPacket* packet);

    MovieCreater* m_movie;
    MkVideoEncoder m_encoder;
    VideoTiming m_timing;
    std::vector<uint8_t> m_picture;
    bool m_started = false;
};
