#include "VideoConverterDlg.h"

#include "AutoShutDownDlg.h"
#include "ConvertErrorDlg.h"
#include "FfVideoConverter.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "OptionDialog.h"
#include "RecordText.h"
#include "RunArithmetic.h"
#include "ShutDownService.h"
#include "SourceNames.h"
#include "ui_VideoConverterDlg.h"
#include "uxFileUtils.h"
#include "uxFolderOpener.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>

#include <algorithm>

VideoConverterDlg::VideoConverterDlg(QWidget* parent) : uxDialogBase(parent), m_ui(new Ui::VideoConverterDlg)
{
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    OptionDialog::applyCPUAffinity(OptionDialog::CPUAffinity());
    m_ui->setupUi(this);
    m_pConverter = m_ui->ffVideoConverter;
    m_ui->progressCurrent->setRange(0, 100);
    m_ui->progressCurrent->setValue(0);
    m_ui->progressTotal->setRange(0, 100);
    m_ui->progressTotal->setValue(0);
    m_ui->chkPreview->setChecked(true);
    m_ui->label->hide();
    m_ui->label_2->hide();
    m_ui->chkShutdown->setChecked(OptionDialog::isShutDownWhenConvertionDone());
    m_ui->chkShutdown->hide();

    m_pConverter->setConvertThreadCount(OptionDialog::convertThreadsCount());
    m_pConverter->setTotalConvertLength(m_dTotalLength);
    m_ui->btnMin->hide();
    m_ui->frmConvertPreviewMiddle->hide();
    m_pConverter->showPreview(false);
    m_ui->chkPreview->hide();

    uxFileUtils::openNoFollow(m_convertLog, uxSrcMgr::instance()->convertOutputLogPath(), QIODevice::Text);

    connect(m_pConverter, &FfVideoConverter::gotOutputLog, this, &VideoConverterDlg::onGotOutputLog);
    connect(m_pConverter, &FfVideoConverter::convertStarted, this, &VideoConverterDlg::onItemConvertStarted);
    connect(m_pConverter, &FfVideoConverter::convertPaused, this, &VideoConverterDlg::onItemConvertPaused);
    connect(m_pConverter, &FfVideoConverter::convertStopped, this, &VideoConverterDlg::onItemConvertStopped);
    connect(this, &VideoConverterDlg::progressChanged, this, &VideoConverterDlg::onItemProgressChanged);
    connect(this, &VideoConverterDlg::totalProgressChanged, this, &VideoConverterDlg::onTotalProgressChanged);
    connect(m_ui->btnMin, &QToolButton::clicked, this, &VideoConverterDlg::onMin);
    connect(m_pConverter, &FfVideoConverter::progressChanged, this, &VideoConverterDlg::onProgressChanged);
    connect(m_ui->btnConvertPause, &QPushButton::clicked, this, &VideoConverterDlg::cmdConvertPause);
    connect(m_ui->btnConvertContinue, &QPushButton::clicked, this, &VideoConverterDlg::cmdConvertContinue);
    connect(m_ui->btnConvertStop, &QPushButton::clicked, this, &VideoConverterDlg::onConvertCanceled);
    updateStopElements();

    const QString debugDir = uxSrcMgr::instance()->testOutputDir();
    if (QFileInfo(debugDir).isDir() &&
        uxFileUtils::openNoFollow(m_debugLog, debugDir + "/convert_log.txt", QIODevice::Text)) {
        m_debugStream.setDevice(&m_debugLog);
        m_bDebugLogOpen = true;
    }
    m_clock.start();
    postCreateDerivedDialog(true, false, nullptr);
}

VideoConverterDlg::~VideoConverterDlg()
{
    OptionDialog::restoreCPUAffinity();
    if (m_bDebugLogOpen) {
        m_debugStream.flush();
        m_debugLog.close();
    }
    delete m_ui;
}

int VideoConverterDlg::setConvertItemsList(const QList<QModelIndex>& list)
{
    m_runList = list;
    m_runEntries = list;
    setTotalConvertLength(int(m_dTotalLength));
    return m_runList.size();
}

void VideoConverterDlg::setTotalConvertLength(int seconds)
{
    m_dTotalLength = seconds;
    if (seconds != 0) {
        m_ui->progressTotal->setRange(0, 100);
    } else {
        m_ui->progressTotal->setRange(0, 0);
        m_ui->progressTotal->setValue(-1);
    }
}

void VideoConverterDlg::startConvert()
{
    m_nEntriesTotal = m_runList.size();
    m_nEntriesDone = 0;
    m_nOutputsTotal = 0;
    for (const QModelIndex& index : m_runList) {
        FfVideoModelItem* item = m_pModel ? m_pModel->itemByModelIndex(index) : nullptr;
        if (item && m_pModel->isItemValid(item) && item->inputList(nullptr, 0) > 0)
            m_nOutputsTotal += item->outputCount(true);
    }
    if (!takeNextEntry()) {
        // Nothing to convert: the run ends without a word rather than wait.
        m_bRunEnded = true;
        closeRun();
        return;
    }
    m_ui->lblCreatingFile->setMaximumWidth(m_pConverter->width());
    startOutput();
}

int VideoConverterDlg::exec()
{
    if (m_bClosedEarly)
        return 0;
    m_bInExec = true;
    const int result = uxDialogBase::exec();
    m_bInExec = false;
    return result;
}

void VideoConverterDlg::closeRun()
{
    if (m_bInExec)
        done(0);
    else
        m_bClosedEarly = true;
}

bool VideoConverterDlg::takeNextEntry()
{
    while (!m_runList.isEmpty()) {
        m_currentIndex = m_runList.takeFirst();
        m_nOutputNumber = 0;
        FfVideoModelItem* item = m_pModel ? m_pModel->itemByModelIndex(m_currentIndex) : nullptr;
        // Rows without input records of their own (output rows) are made
        // with their entry; the panel could not start them.
        if (m_pModel && m_pModel->isItemValid(item) && item->inputList(nullptr, 0) > 0 &&
            item->outputCount(true) > 0)
            return true;
        ++m_nEntriesDone;
    }
    return false;
}

QString VideoConverterDlg::outputFilePath(const COOutput* output) const
{
    if (!output)
        return QString();
    return QString::fromUtf8(RecordText::read(output->file)).remove(QStringLiteral("ufile:"));
}

// The failed output's source as the list shows it, so that the user finds
// it there: output names repeat a source's name in any folder ("clip.mp4",
// "clip(1).mp4"). An entry of several outputs names which one failed.
QString VideoConverterDlg::failedName(FfVideoModelItem* item, const QString& outputPath) const
{
    QVector<SourceNames::Source> sources;
    int which = -1;
    for (const QModelIndex& index : m_runEntries) {
        FfVideoModelItem* entry = m_pModel->itemByModelIndex(index);
        if (!m_pModel->isItemValid(entry) || entry->inputList(nullptr, 0) <= 0)
            continue;
        if (entry == item)
            which = sources.size();
        sources.append({entry->data(FfVideoModelItem::ffvideo_column_name, Qt::DisplayRole).toString(),
                        entry->data(FfVideoModelItem::ffvideo_column_filepath, Qt::DisplayRole).toString()});
    }
    QString name = which >= 0 ? SourceNames::shown(sources).at(which)
                              : item->data(FfVideoModelItem::ffvideo_column_name, Qt::DisplayRole).toString();
    if (item->outputCount(true) > 1)
        name += QStringLiteral(" \u2192 ") + QFileInfo(outputPath).fileName();
    return name;
}

void VideoConverterDlg::startOutput()
{
    // The figures are the new output's from its start, not the last one's
    // until its first progress report. The panel lets events run while it
    // sets up, so the ticks leave the texts alone until its length is known.
    m_bStartingOutput = true;
    m_nCurrentSeconds = 0;
    if (m_ui->progressCurrent->maximum() != 0)
        m_ui->progressCurrent->setValue(0);
    m_pConverter->setCurrentItem(m_currentIndex, m_nOutputNumber);
    FfVideoModelItem* item = m_pModel->itemByModelIndex(m_currentIndex);
    const COOutput* output = item ? item->output(m_nOutputNumber, true) : nullptr;
    const QString name = QFileInfo(outputFilePath(output)).fileName();
    const bool audioOnly = output && output->outputControl == CO_AUDIO_ONLY;
    m_pConverter->showAudioPriview(audioOnly);
    m_ui->chkPreview->setEnabled(!audioOnly);

    QLabel* label = m_ui->lblCreatingFile;
    label->setText(
        label->fontMetrics().elidedText(tr("Creating File: %1").arg(name), Qt::ElideMiddle, label->width()));
    label->setToolTip(name);

    const int seconds = item ? RunArithmetic::durationSeconds(
                                   item->data(FfVideoModelItem::ffvideo_column_duration, 0).toString())
                             : 0;
    if (seconds != 0) {
        m_ui->progressCurrent->setRange(0, 100);
        m_ui->progressCurrent->setValue(0);
    } else {
        m_ui->progressCurrent->setRange(0, 0);
        m_ui->progressCurrent->setValue(-1);
    }

    // A pause asked between outputs, or while the panel let events run
    // above, holds the run here until Continue; the output that waits shows.
    if (!m_pause.mayStartOutput()) {
        m_bStartingOutput = false;
        updateTexts();
        return;
    }
    launchOutput();
}

void VideoConverterDlg::launchOutput()
{
    m_bStartingOutput = true;
    // A pause asked meanwhile holds the engine as it reports its start.
    m_pConverter->onConvert();
    // What the run has done counts whole in the time left.
    m_dConverted = std::max(m_dConverted, double(m_pConverter->getm_nConvertFinish()));
    m_bStartingOutput = false;
    updateTexts();
}

void VideoConverterDlg::showRunButtons()
{
    const bool paused = m_pause.isAsked();
    m_ui->btnConvertPause->setVisible(!paused);
    m_ui->btnConvertContinue->setVisible(paused);
    m_ui->btnConvertStop->show();
}

void VideoConverterDlg::addRunningSpan()
{
    const qint64 span = m_clock.restart();
    if (!m_bClockRunning)
        return;
    m_nOutputTime += int(span);
    m_dElapsed += span / 1000.0;
}

void VideoConverterDlg::updateStopElements()
{
    m_ui->btnConvertStop->setEnabled(m_bFirstProgressSeen);
    const int flags = windowFlagsEx();
    setWindowFlagsEx(m_bFirstProgressSeen ? (flags & ~1) : (flags | 1));
}

void VideoConverterDlg::onGotOutputLog(QString strLog)
{
    if (m_bRunEnded || !m_convertLog.isOpen() || !m_convertLog.isWritable())
        return;
    m_convertLog.write(strLog.toLocal8Bit());
    m_convertLog.flush();
}

void VideoConverterDlg::onItemConvertStarted()
{
    if (m_bRunEnded)
        return;
    const RunPause::Command command = m_pause.engineRunning();
    m_clock.restart();
    m_bClockRunning = !m_pause.isAsked();
    if (!m_bResuming) {
        m_nOutputTime = 0;
        if (m_nTimerId)
            killTimer(m_nTimerId);
        m_nTimerId = startTimer(200);
    }
    m_bResuming = false;
    showRunButtons();
    follow(command);
}

void VideoConverterDlg::onItemConvertPaused()
{
    if (m_bRunEnded)
        return;
    const RunPause::Command command = m_pause.engineHeld();
    // The next start of the engine is this output's resume.
    m_bResuming = true;
    if (m_pause.isAsked()) {
        addRunningSpan();
        m_bClockRunning = false;
        updateTexts();
        showRunButtons();
    }
    follow(command);
}

void VideoConverterDlg::onItemConvertStopped(bool bError, bool bCanceled)
{
    Q_UNUSED(bCanceled);
    if (m_bRunEnded)
        return;
    addRunningSpan();
    m_bClockRunning = false;
    m_bResuming = false;
    m_pause.outputEnded();
    FfVideoModelItem* item = m_pModel ? m_pModel->itemByModelIndex(m_currentIndex) : nullptr;
    if (item && !m_pModel->isItemValid(item))
        item = nullptr;
    if (item && (bError || m_bDebugLogOpen)) {
        const QString path = outputFilePath(item->output(m_nOutputNumber, true));
        if (bError) {
            m_errorNames << failedName(item, path);
            m_errorReasons << m_pConverter->lastErrorText();
            m_bAnyError = true;
        }
        if (m_bDebugLogOpen) {
            m_debugStream << path
                          << QString(": %1.%2s\n")
                                 .arg(m_nOutputTime / 1000)
                                 .arg(m_nOutputTime % 1000, 3, 10, QLatin1Char('0'));
            m_debugStream.flush();
        }
    } else if (bError) {
        m_bAnyError = true;
    }
    if (!bError && !bCanceled)
        ++m_nOutputsMade;
    // The engine removes what a stop leaves of its output.
    if (bCanceled && m_bStopRequested)
        m_bOutputRemoved = true;
    if (!bError && !bCanceled && m_ui->progressCurrent->maximum() == 100) {
        m_ui->progressCurrent->setValue(100);
        m_nCurrentSeconds = m_pConverter->getm_nConvertLength();
        updateTexts();
    }
    // An output shorter than a whole second reports no progress: its end is
    // the run's progress. Else a run of short clips could never be stopped.
    if (!m_bFirstProgressSeen) {
        m_bFirstProgressSeen = true;
        updateStopElements();
    }
    ++m_nOutputNumber;
    m_nOutputTime = 0;

    if (!m_bStopRequested) {
        if (item && m_nOutputNumber < item->outputCount(true)) {
            startOutput();
            return;
        }
        ++m_nEntriesDone;
        if (takeNextEntry()) {
            startOutput();
            return;
        }
    }
    if (m_nQuestionOpen > 0) {
        m_bEndPending = true;
        return;
    }
    finishRun();
}

void VideoConverterDlg::onProgressChanged(int nProgress)
{
    if (m_bRunEnded)
        return;
    if (!m_bFirstProgressSeen) {
        m_bFirstProgressSeen = true;
        updateStopElements();
    }
    FfVideoModelItem* item = m_pConverter->getm_pFfVMItem();
    if (!item)
        return;
    const int start = m_pConverter->getm_nConvertStart();
    const int finish = m_pConverter->getm_nConvertFinish();
    m_nCurrentSeconds = nProgress - start;
    const int percent = RunArithmetic::outputPercent(nProgress, start, m_pConverter->getm_nConvertLength());
    m_ui->progressCurrent->setValue(percent);
    item->setProcessPercentage(percent);
    if (m_dTotalLength != 0)
        m_ui->progressTotal->setValue(RunArithmetic::totalPercent(finish, nProgress, start, m_dTotalLength));
    emit progressChanged(nProgress);
    emit totalProgressChanged(finish + nProgress - start);
    // The texts follow the bar at once: while paused no tick would bring them.
    updateTexts();
}

void VideoConverterDlg::onTotalProgressChanged(int nProgress)
{
    m_dConverted = nProgress;
}

void VideoConverterDlg::onMin()
{
    showMinimized();
}

// A pause holds wherever the run is (see RunPause): the dialog shows it at
// once, whether the engine holds an output now, later, or the next one waits.
void VideoConverterDlg::cmdConvertPause()
{
    if (m_bRunEnded || m_pause.isAsked())
        return;
    const RunPause::Command command = m_pause.ask();
    addRunningSpan();
    m_bClockRunning = false;
    showRunButtons();
    if (!m_bStartingOutput)
        updateTexts();
    follow(command);
}

void VideoConverterDlg::cmdConvertContinue()
{
    if (m_bRunEnded || !m_pause.isAsked())
        return;
    const RunPause::Command command = m_pause.release();
    showRunButtons();
    m_clock.restart();
    m_bClockRunning = true;
    follow(command);
}

void VideoConverterDlg::follow(RunPause::Command command)
{
    switch (command) {
    case RunPause::Command::HoldEngine:
        m_pConverter->onPause();
        break;
    case RunPause::Command::ResumeEngine:
        m_pConverter->onContinue();
        break;
    case RunPause::Command::StartOutput:
        launchOutput();
        break;
    case RunPause::Command::Nothing:
        break;
    }
}

void VideoConverterDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId) {
        uxDialogBase::timerEvent(event);
        return;
    }
    if (m_pause.isAsked())
        return;
    addRunningSpan();
    if (!m_bStartingOutput)
        updateTexts();
}

void VideoConverterDlg::updateTexts()
{
    const double remaining = RunArithmetic::remainingSeconds(m_dTotalLength, m_dConverted, m_dElapsed);
    const bool inRun = m_nEntriesDone < m_nEntriesTotal;
    m_ui->lblConvertOrder->setText(
        tr("Current: %1 / Total: %2").arg(inRun ? m_nEntriesDone + 1 : m_nEntriesTotal).arg(m_nEntriesTotal));
    m_ui->lblConvertTime->setText(
        tr("Elapsed time: %1 / Remaining time: %2")
            .arg(RunArithmetic::timeText(m_dElapsed), RunArithmetic::timeText(remaining)));
    const int length =
        m_pause.isOutputWaiting() ? m_pConverter->currentOutputLength() : m_pConverter->getm_nConvertLength();
    m_ui->lblCurrentLength->setText(
        tr("Converted length of the current file: %1 / %2")
            .arg(RunArithmetic::timeText(m_nCurrentSeconds), RunArithmetic::timeText(length)));
}

bool VideoConverterDlg::askStop()
{
    if (!m_bFirstProgressSeen || m_bRunEnded)
        return false;
    bool pausedHere = false;
    if (!m_pause.isAsked()) {
        cmdConvertPause();
        pausedHere = true;
    }
    ++m_nQuestionOpen;
    const int answer = uxMessageBox::question(
        this, uxProductInfo::instance()->productName(), tr("Are you sure to stop conversion?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
    --m_nQuestionOpen;
    if (m_bRunEnded)
        return answer == QDialogButtonBox::Yes;
    if (answer == QDialogButtonBox::Yes) {
        stopRun();
        return true;
    }
    if (m_bEndPending) {
        finishRun();
        return false;
    }
    if (pausedHere)
        cmdConvertContinue();
    return false;
}

void VideoConverterDlg::stopForQuit(int signal)
{
    if (m_bRunEnded)
        return;
    if (m_convertLog.isOpen())
        m_convertLog.write(QString("The conversion was stopped: the program was asked to quit (signal %1).\n")
                               .arg(signal)
                               .toLocal8Bit());
    // The session ends: no box waits for an answer.
    m_bQuitting = true;
    stopRun();
}

void VideoConverterDlg::stopRun()
{
    m_bStopRequested = true;
    m_runList.clear();
    // With the end already reached, or the next output waiting for
    // Continue, no output runs, so no end would come.
    if (m_bEndPending || m_pause.isOutputWaiting())
        finishRun();
    else
        m_pConverter->onCancel();
}

void VideoConverterDlg::stopEveryRunForQuit(int signal)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* run = qobject_cast<VideoConverterDlg*>(w))
            run->stopForQuit(signal);
    }
}

void VideoConverterDlg::onConvertCanceled()
{
    askStop();
}

void VideoConverterDlg::reject()
{
    askStop();
}

void VideoConverterDlg::closeEvent(QCloseEvent* event)
{
    if (m_bRunEnded || askStop())
        event->accept();
    else
        event->ignore();
}

void VideoConverterDlg::finishRun()
{
    m_bRunEnded = true;
    m_bEndPending = false;
    // Only the user's stop ends a run quietly; an output the engine stopped
    // is a failure like any other.
    runEnd(m_bAnyError, m_bStopRequested);
    closeRun();
}

void VideoConverterDlg::runEnd(bool hasError, bool stopped)
{
    if (m_nTimerId) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    m_convertLog.close();
    // A completed run shows complete, whole seconds reported or not.
    if (!hasError && !stopped)
        m_dConverted = m_dTotalLength;
    updateTexts();
    for (QPushButton* button : {m_ui->btnConvertPause, m_ui->btnConvertContinue, m_ui->btnConvertStop})
        button->setEnabled(false);

    bool countdown = false;
    if (!hasError && !stopped && m_ui->chkShutdown->isChecked()) {
        countdown = true;
        m_ui->progressCurrent->setRange(0, 100);
        m_ui->progressCurrent->setValue(100);
        m_ui->progressTotal->setRange(0, 100);
        m_ui->progressTotal->setValue(100);
        AutoShutDownDlg countdownDlg(this);
        countdownDlg.setCountingSeconds(20);
        if (countdownDlg.exec() == QDialog::Accepted)
            ShutDownService::current()->shutDown();
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);

    if (!stopped && !countdown) {
        if (hasError) {
            m_ui->progressCurrent->setRange(0, 10000);
            m_ui->progressCurrent->setValue(9999);
            m_ui->progressTotal->setRange(0, 10000);
            m_ui->progressTotal->setValue(9999);
            ConvertErrorDlg errors(this);
            errors.setErrorFileNames(m_errorNames, m_errorReasons);
            errors.exec();
        } else {
            // Whole seconds reported by the engine may stop short of the
            // length; a completed run shows complete.
            m_ui->progressCurrent->setRange(0, 100);
            m_ui->progressCurrent->setValue(100);
            m_ui->progressTotal->setRange(0, 100);
            m_ui->progressTotal->setValue(100);
            if (!m_ui->chkOpenOutput->isChecked())
                uxMessageBox::message(this, uxProductInfo::instance()->productName(),
                                      tr("Conversion is completed."), uxMessageBox::OK, QDialogButtonBox::Ok,
                                      QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        }
    }
    // After the user's stop the main window would come back with no word of
    // what the run made.
    if (stopped && !m_bQuitting)
        uxMessageBox::message(this, uxProductInfo::instance()->productName(), stopText(),
                              uxMessageBox::Information, QDialogButtonBox::Ok, QDialogButtonBox::Ok,
                              QDialogButtonBox::Cancel);
    if (m_ui->chkOpenOutput->isChecked() && QFileInfo(m_strDestination).isDir())
        uxFolderOpener::open(this, m_strDestination);
}

QString VideoConverterDlg::stopText() const
{
    QStringList lines{tr("The conversion was stopped."),
                      tr("Outputs made: %1 of %2.").arg(m_nOutputsMade).arg(m_nOutputsTotal)};
    if (!m_errorNames.isEmpty())
        lines << tr("Outputs that failed: %1.").arg(m_errorNames.size());
    if (m_bOutputRemoved)
        lines << tr("The unfinished output was removed.");
    return lines.join('\n');
}

void VideoConverterDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    uxDialogBase::changeEvent(event);
}
