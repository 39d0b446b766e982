#pragma once

#include "ff_records.h"
#include "plug_kernel.h"

// Host side of a preview: called on the engine's threads. Pixels are BGR with
// rows padded to 4 bytes; times are seconds from the input's start offset.
class FfPreviewEvent
{
public:
    virtual void OutputPicture(unsigned char* data, int width, int height,
                               double seconds) = 0; // bottom row first
    virtual void OutputOriginal(unsigned char* data, int width, int height,
                                double seconds) = 0; // top row first
    virtual void OutputRender(unsigned char* data, int width, int height,
                              double seconds) = 0; // top row first
    virtual void OutputLog(char* text) = 0;
    virtual void OutputAudioInfo(int sampleRate, int channels, int bitsPerSample) = 0;
    virtual void OutputAudioSamples(unsigned char* data, int length) = 0;
    virtual void SeekDone(void* cookie) = 0;

protected:
    ~FfPreviewEvent() = default;
};

class I_FfPreview : public I_Plug
{
public:
    virtual bool Init(FfPreviewContext* context) = 0;
    virtual bool Play() = 0;
    virtual bool Pause() = 0;
    virtual bool Stop() = 0;
    virtual bool SeekPos(int seconds) = 0;
    virtual bool SeekNext() = 0;
    virtual int GetProgress(double* seconds) = 0;
    virtual bool Snap() = 0;
    virtual bool SetTrimLength(int seconds) = 0;
    virtual bool SetCropAndZoom(CICrop* crop, int zoom) = 0;
    virtual bool SetEffect(CIEffect* effect) = 0;
    virtual bool SetWaterMark(AVWaterMark* watermark) = 0;
    virtual bool SetV3D(AVVideo3D* v3d) = 0;
    virtual bool GetFileInfo(const char* path, AVFileMediaInfo* info) = 0;
    virtual bool GetPicInfo(const char* path, int* width, int* height) = 0;
    virtual bool GetFileInfoAndThumbnail(const char* path, AVFileMediaInfo* info,
                                         AVFileThumbnail* thumbnail) = 0;
    virtual void UseUTF8FilePath(bool on) = 0;
    // Why the calling thread's last GetFileInfo or GetFileInfoAndThumbnail
    // failed, one line; copies at most size - 1 bytes and a terminator and
    // returns the whole text's length.
    virtual int ProbeError(char* text, int size) = 0;
    virtual bool PauseAfterPlay() = 0;
    virtual bool SeekPosWithCookie(double seconds, void* cookie) = 0;
    virtual bool SetOriginalSize(int width, int height) = 0;
    virtual ~I_FfPreview() = default;
};
