#pragma once

#include "I_FfPreview.h"

class FfPreview : public I_FfPreview
{
public:
    FfPreview();
    ~FfPreview() override;

    bool InitInstance() override;
    int test() override;

    bool Init(FfPreviewContext* context) override;
    bool Play() override;
    bool Pause() override;
    bool Stop() override;
    bool SeekPos(int seconds) override;
    bool SeekNext() override;
    int GetProgress(double* seconds) override;
    bool Snap() override;
    bool SetTrimLength(int seconds) override;
    bool SetCropAndZoom(CICrop* crop, int zoom) override;
    bool SetEffect(CIEffect* effect) override;
    bool SetWaterMark(AVWaterMark* watermark) override;
    bool SetV3D(AVVideo3D* v3d) override;
    bool GetFileInfo(const char* path, AVFileMediaInfo* info) override;
    bool GetPicInfo(const char* path, int* width, int* height) override;
    bool GetFileInfoAndThumbnail(const char* path, AVFileMediaInfo* info,
                                 AVFileThumbnail* thumbnail) override;
    void UseUTF8FilePath(bool on) override;
    bool PauseAfterPlay() override;
    bool SeekPosWithCookie(double seconds, void* cookie) override;
    bool SetOriginalSize(int width, int height) override;
};
