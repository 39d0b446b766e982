#pragma once

#include "movenc.h"

// The encoder function table's instance: a movie writer with at most one
// sound and one video stream, reached only through the table.
struct MovEncoderInstance
{
    MvCreater* movie = nullptr;
    AudConv* audio = nullptr;
    ImgConv* video = nullptr;
};

class MovEncoder
{
public:
    // The smallest number of input frames per sound buffer that is asked for.
    static const int32_t kMinFramesPerBuffer = 8192;

    static void release(MovEncoderFuncs* table);
    static MovEncoderInstance* start(const char* path);
    static int createAudio(MovEncoderInstance* encoder, MovEncoderAudioParams* params);
    static int createVideo(MovEncoderInstance* encoder, const MovEncoderVideoParams* params);
    static int encodeAudio(MovEncoderInstance* encoder, const void* sound, uint32_t frames);
    static int encodeVideo(MovEncoderInstance* encoder, const void* frame, uint32_t size);
    static int flush(MovEncoderInstance* encoder);
};
