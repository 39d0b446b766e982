/*
 * Declares a preview object whose instance methods are called by the host and whose static
 * callbacks are called by the engine. The callbacks find their object through m_GlobalInstance and
 * leave their results in the atomic members, where the host's calls pick them up.
 */
#pragma once

#include "I_FfPreview.h"

#include <atomic>
#include <string>
#include <vector>

// The preview module: plays one input record through the preview engine and
// probes files. The engine is process-wide; the object that started the
// current playback receives its callbacks, and only that object stops it.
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
    int ProbeError(char* text, int size) override;
    bool PauseAfterPlay() override;
    bool SeekPosWithCookie(double seconds, void* cookie) override;
    bool SetOriginalSize(int width, int height) override;

    // The arguments of the latest run; empty after a reset or when the record was refused.
    const std::vector<std::string>& arguments() const { return m_args; }

private:
    bool startPlayback(bool pauseAfterStart);
    // True also means that this object owns the engine's playback, since startPlayback marks the
    // former owner as ended.
    bool live() const { return !m_ended.load(); }
    void reset();

    static void onProgress(double seconds);
    static void onExit(int code);
    static void onPaused(int paused);
    static void onSeekDone(void* cookie);
    static void onOriginal(unsigned char* data, int width, int height, double seconds);
    static void onPicture(unsigned char* data, int width, int height, double seconds);
    static void onRender(unsigned char* data, int width, int height, double seconds);
    static void onAudioInfo(int rate, int channels, int bits);
    static void onAudioSamples(unsigned char* data, int length);

    // Owner of the current or latest playback; null before the first start and after that owner is
    // destroyed.
    static std::atomic<FfPreview*> m_GlobalInstance;

    FfPreviewContext* m_context; // owned; the record is large
    // In seconds of engine time, startOffset included. Atomic, like the flags below, so that a
    // callback may run on another thread than the host's calls.
    std::atomic<double> m_position{0};
    std::atomic<int> m_exitCode{0};
    std::atomic<bool> m_pauseReported{false};
    // True from construction until a start, so that the first Play begins a run instead of
    // resuming one.
    std::atomic<bool> m_ended{true};
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_pauseValue{false};
    // Backs the argv pointers handed to fp_start.
    std::vector<std::string> m_args;
    bool m_utf8 = false;
};
