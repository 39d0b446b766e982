#pragma once

#include "I_FfPreview.h"
#include "plug_auto_ptr.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

// Qt side of one preview engine object: plays an input record, keeps the
// newest frame of each kind as an RGB picture, polls the position every
// 200 ms, and probes files through temporary bridges.
class QFFPreviewWrapper : public QObject, public FfPreviewEvent
{
    Q_OBJECT

public:
    enum State
    {
        Stopped = 0,
        Paused = 1,
        Playing = 2
    };

    explicit QFFPreviewWrapper(QObject* parent = nullptr);
    ~QFFPreviewWrapper() override;

    bool Init(bool originalOn, QSize originalSize, QSize frameSize, QSize pictureSize, bool audioOn,
              int windowId, const CIInput* input);

    bool Play();
    bool PauseAfterPlay();
    bool Pause();
    bool Stop();
    bool SeekPos(int seconds);
    bool SeekPosWithCookie(double seconds, void* cookie);
    bool SeekNext();
    bool Snap();
    bool SetTrimLength(int seconds);
    bool SetCropAndZoom(CICrop* crop, int zoom);
    bool SetEffect(CIEffect* effect);
    bool SetWaterMark(AVWaterMark* watermark);
    bool SetV3D(AVVideo3D* v3d);
    bool SetOriginalSize(QSize size);

    int GetProgress(int* position);
    // The whole second the clock shows for the engine's position. Positions
    // are reckoned in whole milliseconds; their sums and differences are not
    // (193.4 - 183.4 is a hair under 10).
    static int clockSeconds(double position);
    int ffPreviewState() const { return m_state.load(); }
    // Stopped on a picture PauseAfterPlay holds: Play goes on from that
    // picture, where a seek put it, with every change made on it.
    bool held() const;

    bool retrieveOutputPicture(QImage& image);
    bool retrieveOutputOriginal(QImage& image);
    bool retrieveOutputRender(QImage& image);
    void reset();

    static QByteArray checkFilePath(const QString& path);
    static bool GetFileInfo(const QString& path, AVFileMediaInfo* info);
    // why, when given, receives the probe's reason on failure.
    static bool GetFileInfoAndThumbnail(const QString& path, AVFileMediaInfo* info, QSize size, QImage& image,
                                        bool& gotPicture, QString* why = nullptr);
    static bool GetPicInfo(const QString& path, int* width, int* height);

    // FfPreviewEvent, on the engine's thread.
    void OutputPicture(unsigned char* data, int width, int height, double seconds) override;
    void OutputOriginal(unsigned char* data, int width, int height, double seconds) override;
    void OutputRender(unsigned char* data, int width, int height, double seconds) override;
    void OutputLog(char* text) override;
    void OutputAudioInfo(int sampleRate, int channels, int bitsPerSample) override;
    void OutputAudioSamples(unsigned char* data, int length) override;
    void SeekDone(void* cookie) override;

signals:
    void gotOutputPicture(double timestamp);
    void gotOutputOriginal(double timestamp);
    void gotOutputRender(double timestamp);
    void gotOutputLog(QString strLog);
    void gotOutputAudioInfo(int rate, int channels, int bits);
    void gotOutputAudioSamples(QByteArray baSamples);
    void seekDone(void* cookie);
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);
    void progressChanged(int nProgress);

public slots:
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The newest frame of one kind, and whether a notice of it waits in the
    // window's queue.
    struct Frame
    {
        QMutex lock;
        QImage* picture = nullptr;
        double seconds = 0;
        int run = 0;
        bool noticeQueued = false;
    };
    using FrameSignal = void (QFFPreviewWrapper::*)(double);

    bool active() const { return m_state.load() != Stopped || m_pausedAfterPlay.load(); }
    bool ready() const { return m_engine && m_initialised; }
    // Copies a BGR frame with rows padded to 4 bytes into an RGB picture.
    static void storeFrame(QImage*& picture, const unsigned char* data, int width, int height, bool flip);
    void deliver(Frame& frame, const unsigned char* data, int width, int height, double seconds, bool flip,
                 FrameSignal notice);
    static bool copyOut(Frame& frame, QImage& image, bool wait);
    static void clear(Frame& frame);

    plug_auto_ptr<I_FfPreview> m_engine;
    bool m_initialised = false;
    std::unique_ptr<FfPreviewContext> m_context;
    std::atomic<int> m_state{Stopped};
    std::atomic<bool> m_pausedAfterPlay{false};
    // Counts the engine's runs: a notice of a frame from an ended one is dropped.
    std::atomic<int> m_run{0};
    Frame m_picture;
    Frame m_original;
    Frame m_render;
    QString m_log;
    QByteArray* m_samples = nullptr;
    int m_timerId = 0;
    int m_lastPosition = 0;
    double m_stopPosition = -1;
};
