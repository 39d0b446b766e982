#pragma once

#include <QFrame>
#include <QModelIndex>

#include <vector>

class FfVideoModelItem;
struct CIInput;
class QFFConverterWrapper;
namespace Ui {
class FfVideoConverter;
}

// Converts one output of one list entry at a time through a conversion
// bridge of its own, and relays the bridge's signals with run-wide counters.
class FfVideoConverter : public QFrame
{
    Q_OBJECT
public:
    explicit FfVideoConverter(QWidget* parent = nullptr);
    ~FfVideoConverter() override;

    bool setCurrentItem(const QModelIndex& index, int outputNumber);
    void setConvertThreadCount(int count) { m_nThreadCount = count; }
    void setTotalConvertLength(double seconds);

    FfVideoModelItem* getm_pFfVMItem() const { return m_pFfVMItem; }
    int getm_nConvertStart() const { return m_nConvertStart; }
    int getm_nConvertLength() const { return m_nConvertLength; }
    int getm_nConvertFinish() const { return m_nConvertFinish; }
    int getm_nConvertTotal() const { return m_nConvertTotal; }
    // The length the current output will have once started: an output that
    // waits for its start shows it.
    int currentOutputLength() const;
    // Why the output that ended last failed, one sentence in the user's
    // language; empty when it did not.
    QString lastErrorText() const { return m_strLastError; }

signals:
    void convertStarted();
    void convertPaused();
    void convertStopped(bool bError, bool bCanceled);
    void progressChanged(int nProgress);
    void totalProgressChanged(int nProgress);
    void gotOutputLog(QString strLog);

public slots:
    void onConvert();
    void onPause();
    void onContinue();
    void onCancel();
    void showPreview(bool checked);
    void showAudioPriview(bool audioOnly);

    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(int nProgress);
    void onGotOutputPicture();

private:
    static int lengthOf(const std::vector<CIInput>& inputs);
    bool startOutput(QString& why);
    void reportStartFailure();
    void dropConverter();

    Ui::FfVideoConverter* m_ui;
    FfVideoModelItem* m_pFfVMItem = nullptr;
    int m_nOutputNumber = 0;
    QFFConverterWrapper* m_pConverter = nullptr;
    int m_nThreadCount = 0;
    int m_nConvertStart = 0;
    int m_nConvertLength = 0;
    int m_nConvertTotal = 0;
    int m_nConvertFinish = 0;
    bool m_bAudioOnly = false;
    bool m_bPreview = true;
    // An output that could not start ends as failed once control is back in
    // the event loop, so its end never runs inside the caller's start.
    bool m_bFailurePending = false;
    QString m_strLastError;
};
