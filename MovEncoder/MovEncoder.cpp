/*
 * Implements the encoder function table on top of the movie writer and the two converters. A
 * caller gets the table, starts an instance, adds a sound stream, a video stream or both, passes
 * data, and ends with flush, which finishes the streams, saves the movie and frees the instance.
 * Detailed error codes end here: callers see 0, -1 or null. The functions keep no state of their
 * own, so one table can serve several instances.
 */
#include "MovEncoder.h"

#include "SoundConverter.h"

#include <new>

namespace {

// The blocks take 16-bit counts: larger values are refused, not wrapped.
bool fitsUint16(int32_t v, int32_t min)
{
    return v >= min && v <= 65535;
}

} // namespace

void MovEncoder::release(MovEncoderFuncs* table)
{
    delete table;
}

MovEncoderInstance* MovEncoder::start(const char* path)
{
    MvCreater* movie = MvCreater_Create(path);
    if (!movie)
        return nullptr;
    MovEncoderInstance* encoder = new (std::nothrow) MovEncoderInstance;
    if (!encoder) {
        MvCreater_Destroy(movie);
        return nullptr;
    }
    encoder->movie = movie;
    return encoder;
}

int MovEncoder::createAudio(MovEncoderInstance* encoder, MovEncoderAudioParams* params)
{
    if (!encoder || !params)
        return -1;
    // Raised in the caller's own block, zero and negative values included, and before the other
    // checks.
    if (params->framesPerBuffer < kMinFramesPerBuffer)
        params->framesPerBuffer = kMinFramesPerBuffer;
    // A second stream of one kind would take the place of the first.
    if (encoder->audio)
        return -1;
    if (!fitsUint16(params->inChannels, 1) || !fitsUint16(params->outChannels, 1) ||
        !fitsUint16(params->inBitsPerSample, 1) || !fitsUint16(params->outBitsPerSample, 0) ||
        params->inSampleRate < 1 || params->outSampleRate < 1)
        return -1;
    AudConv* audio = AudConv_Create(encoder->movie);
    if (!audio)
        return -1;
    // For 16-bit stereo and 8192 frames this is 2 x 8192 x 2 = 32768 bytes. The product is taken
    // in 64 bits, which hold it even at the largest accepted values, and is then capped to what
    // AudConv_Start can take. Fewer than 8 bits give 0 bytes, which cannot start.
    const int64_t wanted =
        int64_t(params->inBitsPerSample / 8) * params->framesPerBuffer * params->inChannels;
    uint32_t bytes = wanted > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(wanted);
    int rc = AudConv_Set_Input(audio, uint16_t(params->inChannels), uint32_t(params->inSampleRate),
                               uint16_t(params->inBitsPerSample), params->inFormat);
    if (rc == MK_NO_ERR)
        rc = AudConv_Set_Output(audio, uint16_t(params->outChannels), uint32_t(params->outSampleRate),
                                uint16_t(params->outBitsPerSample), params->outFormat);
    if (rc == MK_NO_ERR)
        rc = AudConv_Start(audio, &bytes);
    // An AudConv is a SoundConverter under another name, so the cast is valid. The count stays 0
    // until a start has got far enough to set it.
    const uint32_t frames = reinterpret_cast<SoundConverter*>(audio)->framesPerBuffer();
    if (rc != MK_NO_ERR || frames > uint32_t(INT32_MAX)) {
        AudConv_Destroy(audio);
        return -1;
    }
    // Kept only after success, so a failed call leaves the stream free for another try.
    encoder->audio = audio;
    params->framesPerBuffer = int32_t(frames);
    return 0;
}

int MovEncoder::createVideo(MovEncoderInstance* encoder, const MovEncoderVideoParams* params)
{
    if (!encoder || !params || encoder->video)
        return -1;
    // The picture bounds are int16_t, so the limit is 32767 and not the 65535 of fitsUint16.
    if (!fitsUint16(params->width, 1) || params->width > 32767 || !fitsUint16(params->height, 1) ||
        params->height > 32767)
        return -1;
    ImgConv* video = ImgConv_Create(encoder->movie);
    if (!video)
        return -1;
    // The order is top, left, bottom, right, so height comes before width.
    video->bounds = {0, 0, int16_t(params->height), int16_t(params->width)};
    video->frameRate = params->frameRate;
    video->codecType = params->codecType;
    video->dataRate = params->dataRate;
    if (ImgConv_Start(video) != MK_NO_ERR) {
        ImgConv_Destroy(video);
        return -1;
    }
    encoder->video = video;
    return 0;
}

int MovEncoder::encodeAudio(MovEncoderInstance* encoder, const void* sound, uint32_t frames)
{
    if (!encoder || !encoder->audio)
        return -1;
    return AudConv_Convert(encoder->audio, sound, frames) == MK_NO_ERR ? 0 : -1;
}

int MovEncoder::encodeVideo(MovEncoderInstance* encoder, const void* frame, uint32_t size)
{
    if (!encoder || !encoder->video)
        return -1;
    return ImgConv_Convert(encoder->video, frame, size) == MK_NO_ERR ? 0 : -1;
}

int MovEncoder::flush(MovEncoderInstance* encoder)
{
    if (!encoder)
        return -1;
    // Every step runs even after one has failed, since the instance is gone afterwards; a failure
    // is only remembered.
    int result = 0;
    if (encoder->audio) {
        // Streams must stop before the save, which takes finished tracks only. Destroy would stop
        // them too, but gives no result to report.
        if (AudConv_Stop(encoder->audio) != MK_NO_ERR)
            result = -1;
        AudConv_Destroy(encoder->audio);
    }
    if (encoder->video) {
        if (ImgConv_Stop(encoder->video) != MK_NO_ERR)
            result = -1;
        ImgConv_Destroy(encoder->video);
    }
    if (encoder->movie) {
        // Saved here for its result, because MvCreater_Destroy saves without telling whether it
        // worked.
        if (MvCreater_Save(encoder->movie) != MK_NO_ERR)
            result = -1;
        MvCreater_Destroy(encoder->movie);
    }
    delete encoder;
    return result;
}

extern "C" MovEncoderFuncs* CreateMovEncoder(void)
{
    MovEncoderFuncs* table = new (std::nothrow) MovEncoderFuncs();
    if (!table)
        return nullptr;
    table->release = &MovEncoder::release;
    table->start = &MovEncoder::start;
    table->createAudio = &MovEncoder::createAudio;
    table->createVideo = &MovEncoder::createVideo;
    table->encodeAudio = &MovEncoder::encodeAudio;
    table->encodeVideo = &MovEncoder::encodeVideo;
    table->flush = &MovEncoder::flush;
    return table;
}
