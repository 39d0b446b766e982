#pragma once

#include "I_FfConverter.h"
#include "plug_auto_ptr.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>

// The Qt side of one conversion engine object: engine calls, polled progress
// as signals, and the latest conversion-preview frame.
class QFFConverterWrapper : public QObject, public FfConvertEvent
{
    Q_OBJECT
public:
    enum
    {
        StateIdle = 0,
        StatePaused = 1,
        StateConverting = 2
    };

    explicit QFFConverterWrapper(QObject* parent = nullptr);
    ~QFFConverterWrapper() override;

    bool Init(const QString& presetFolder, bool preview, QSize previewSize, int threads);
    bool AddTask(const COOutput* output, CIInput* input);
    bool AddMergeTask(const COOutput* output, int count, CIInput* inputs);
    // What the user was told of the output's name of the task added last.
    bool SetOutputAnswer(const COOutputAnswer* answer);
    bool Start();
    bool Stop();
    bool Pause();
    bool Continue();
    bool TogglePreview();
    void TaskResults(int count, int* results);
    int GetProgress(int* progress);
    int ffConverterState() const { return m_state; }
    // The engine's one-line reason when the last task ended with an error,
    // in the user's words where they are known.
    QString errorText() const { return m_errorText; }
    // The same reason as the engine gave it, for what words it in a sentence.
    QString engineReason() const { return m_engineReason; }
    bool retrieveOutputPicture(QImage& image);
    // Ends the engine object now, so that another bridge may use the module
    // while this one waits for deleteLater.
    void releaseEngine();

    static bool GetFileInfo(const QString& path, AVFileMediaInfo* info);

    void OutputPicture(unsigned char* data, int width, int height, double seconds) override;
    void OutputLog(char* text) override;
    void RunEnded() override;

signals:
    void gotOutputPicture();
    void gotOutputLog(QString strLog);
    void convertStarted();
    void convertPaused();
    void convertStopped(bool bError, bool bCanceled);
    void progressChanged(int nProgress);

public slots:
    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QString profileText(const COOutput* output) const;
    void poll();
    void emitLog(const QString& text);

    plug_auto_ptr<I_FfConverter> m_engine;
    bool m_initialised = false;
    CI_Context m_context;
    std::atomic<int> m_state{StateIdle};
    QImage* m_picture = nullptr;
    unsigned char* m_pictureBits = nullptr;
    QMutex m_pictureLock;
    QMutex m_logLock;
    QString m_log;
    int m_timerId = 0;
    int m_lastProgress = 0;
    int m_taskCount = 0;
    QString m_errorText;
    QString m_engineReason;
};
