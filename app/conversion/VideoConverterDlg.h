#pragma once

#include "RunPause.h"
#include "uxDialogBase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QModelIndex>
#include <QStringList>
#include <QTextStream>

class FfVideoConverter;
class FfVideoModel;
class FfVideoModelItem;
struct COOutput;
namespace Ui {
class VideoConverterDlg;
}

// The modal run over the run list: each ticked output of each entry in turn
// through the one conversion panel, with progress, times, pause, stop, the
// logs and the end-of-run dialogs.
class VideoConverterDlg : public uxDialogBase
{
    Q_OBJECT
public:
    // The session is ending (SIGTERM, SIGINT): the run stops without a
    // question, so that no unfinished output is left behind.
    void stopForQuit(int signal);
    // Every run on the screen.
    static void stopEveryRunForQuit(int signal);
    explicit VideoConverterDlg(QWidget* parent = nullptr);
    ~VideoConverterDlg() override;

    void setVideoModel(FfVideoModel* model) { m_pModel = model; }
    void setDestination(const QString& folder) { m_strDestination = folder; }
    int setConvertItemsList(const QList<QModelIndex>& list);
    void setTotalConvertLength(int seconds);
    void startConvert();

    // Returns at once when the run ended before it was called.
    int exec() override;

    QStringList errorFileNames() const { return m_errorNames; }
    QStringList errorReasons() const { return m_errorReasons; }
    bool isRunEnded() const { return m_bRunEnded; }

signals:
    void progressChanged(int nProgress);
    void totalProgressChanged(int nProgress);

public slots:
    void onGotOutputLog(QString strLog);
    void onItemConvertStarted();
    void onItemConvertPaused();
    void onItemConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(int nProgress);
    void onItemProgressChanged(int) {}
    void onTotalProgressChanged(int nProgress);
    void onMin();
    void cmdConvertPause();
    void cmdConvertContinue();
    void onConvertCanceled();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool takeNextEntry();
    void startOutput();
    void launchOutput();
    void showRunButtons();
    void follow(RunPause::Command command);
    QString outputFilePath(const COOutput* output) const;
    QString failedName(FfVideoModelItem* item, const QString& outputPath) const;
    void addRunningSpan();
    void updateStopElements();
    void updateTexts();
    bool askStop();
    void stopRun();
    void finishRun();
    void runEnd(bool hasError, bool stopped);
    // What a stopped run made, for the box after the stop.
    QString stopText() const;
    void closeRun();

    Ui::VideoConverterDlg* m_ui;
    QList<QModelIndex> m_runList;
    QList<QModelIndex> m_runEntries; // the whole run, for naming its sources
    FfVideoConverter* m_pConverter;
    FfVideoModel* m_pModel = nullptr;
    QModelIndex m_currentIndex;
    QElapsedTimer m_clock;
    bool m_bClockRunning = false;
    int m_nOutputTime = 0;
    QString m_strDestination;
    QStringList m_errorNames;   // each failed output's source, as the list shows it
    QStringList m_errorReasons; // one per name
    RunPause m_pause;
    int m_nQuestionOpen = 0;
    bool m_bEndPending = false;
    int m_nOutputNumber = 0;
    int m_nTimerId = 0;
    int m_nCurrentSeconds = 0;
    bool m_bStartingOutput = false;
    int m_nEntriesDone = 0;
    int m_nEntriesTotal = 0;
    bool m_bStopRequested = false;
    bool m_bQuitting = false;
    int m_nOutputsTotal = 0;
    int m_nOutputsMade = 0;
    bool m_bOutputRemoved = false;
    bool m_bResuming = false;
    double m_dTotalLength = 0;
    double m_dElapsed = 0;
    double m_dConverted = 0;
    bool m_bAnyError = false;
    bool m_bFirstProgressSeen = false;
    bool m_bDebugLogOpen = false;
    bool m_bRunEnded = false;
    bool m_bInExec = false;
    bool m_bClosedEarly = false;
    QFile m_convertLog;
    QFile m_debugLog;
    QTextStream m_debugStream;
};
