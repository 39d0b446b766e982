/*
 * Runs the panel's own preview: button handlers drive a bridge object, and its signals come back
 * to set the buttons, the seek bar and the two viewers. The bridge is created at the first Play
 * and fed a prepared copy of the working record, so preview volume and scaling stay out of that
 * record. After a normal stop of a clip with video, the bridge is set up again and paused on the
 * first picture. Two flags steer this: one blocks playing during teardown, the other keeps
 * progress reports off the seek bar while the user drags it.
 */
#include "AdvancedEditRules.h"
#include "EngineStreams.h"
#include "FfVideoEditorEx.h"
#include "PreviewArithmetic.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfVideoEditorEx.h"

#include <QCoreApplication>
#include <QTime>
#include <QTimer>

#include <cstring>

CIEffect FfVideoEditorEx::previewEffect() const
{
    CIEffect effect = m_input->effect;
    effect.volume = PreviewArithmetic::previewVolume(m_soundOn, m_ui->previewVolume->value(), effect.volume);
    return effect;
}

void FfVideoEditorEx::startPreview()
{
    // Goes by the button's own state, so a call from outside is refused whenever a click would be.
    if (m_ui->btnPlay->isEnabled())
        onBtnPlayClicked();
}

void FfVideoEditorEx::pausePreview()
{
    if (m_ui->btnPause->isEnabled())
        onBtnPauseClicked();
}

void FfVideoEditorEx::stopPreview()
{
    if (m_ui->btnStop->isEnabled())
        onBtnStopClicked();
}

void FfVideoEditorEx::onBtnPlayClicked()
{
    // A click can still be delivered while uninit is stopping the bridge, because showStopped
    // processes pending events.
    if (m_uninitializing || !m_loaded)
        return;
    if (!m_preview && !initFFPreview())
        return;
    // A held picture already shows the working record with every change
    // made on it: Play goes on from it, where a seek put it.
    if (m_preview->ffPreviewState() == QFFPreviewWrapper::Stopped && !m_preview->held())
        startFFPreview();
    m_preview->Play();
}

bool FfVideoEditorEx::initFFPreview()
{
    if (m_preview)
        return true;
    m_preview = new QFFPreviewWrapper(this);
    connect(m_preview, &QFFPreviewWrapper::gotOutputOriginal, this, &FfVideoEditorEx::onGotOutputOriginal);
    connect(m_preview, &QFFPreviewWrapper::gotOutputRender, this, &FfVideoEditorEx::onGotOutputRender);
    connect(m_preview, &QFFPreviewWrapper::gotOutputLog, this, &FfVideoEditorEx::gotOutputLog);
    connect(m_preview, &QFFPreviewWrapper::previewStarted, this, &FfVideoEditorEx::onPreviewStarted);
    connect(m_preview, &QFFPreviewWrapper::previewPaused, this, &FfVideoEditorEx::onPreviewPaused);
    connect(m_preview, &QFFPreviewWrapper::previewStopped, this, &FfVideoEditorEx::onPreviewStopped);
    connect(m_preview, &QFFPreviewWrapper::progressChanged, this, &FfVideoEditorEx::onProgressChanged);
    return true;
}

bool FfVideoEditorEx::startFFPreview()
{
    if (!m_preview)
        return false;
    // The engine gets a copy; the working record keeps its own numbers.
    CIInput engine;
    std::memcpy(static_cast<void*>(&engine), m_input.get(), sizeof(CIInput));
    // From here on only the copy changes: stream numbers, volume and watermark box are put into
    // the form the engine takes.
    EngineStreams::toStreamNumbers(engine);
    engine.effect.volume = previewEffect().volume;
    if (hasVideo()) {
        const QSize frame = m_watermarkFrame;
        // The watermark box is measured on the watermark frame but drawn at output size. A frame
        // 1920 wide with an output hint 960 wide gives a factor of 0.5. An empty frame gives 1.0
        // instead of a division by zero. The factors stay in members because previewScaleX and
        // previewScaleY hand them out.
        m_scaleX = frame.width() > 0 ? double(m_outputHint.width()) / frame.width() : 1.0;
        m_scaleY = frame.height() > 0 ? double(m_outputHint.height()) / frame.height() : 1.0;
        const QRect box = AdvancedEditRules::scaleBox(QRect(engine.wmX, engine.wmY, engine.wmW, engine.wmH),
                                                      m_scaleX, m_scaleY);
        engine.wmX = box.x();
        engine.wmY = box.y();
        engine.wmW = box.width();
        engine.wmH = box.height();
    }
    return m_preview->Init(hasVideo(), m_sourceHint, m_outputHint, m_sourceFrame, false,
                           int(window()->winId()), &engine);
}

void FfVideoEditorEx::onBtnPauseClicked()
{
    if (m_preview)
        m_preview->Pause();
}

void FfVideoEditorEx::onBtnStepFrameClicked()
{
    if (m_preview)
        m_preview->SeekNext();
}

void FfVideoEditorEx::onBtnStopClicked()
{
    if (m_preview)
        m_preview->Stop();
}

void FfVideoEditorEx::uninit()
{
    // The order matters: the flag goes up first, so the stop clears the viewers instead of
    // scheduling a held picture. The stop runs while the signals are still connected, so the
    // controls are reset, and only then is the bridge deleted.
    m_uninitializing = true;
    onBtnStopClicked();
    uninitFfPreview();
    m_uninitializing = false;
}

bool FfVideoEditorEx::uninitFfPreview()
{
    if (!m_preview)
        return false;
    // Cut off before the delete, so that nothing emitted during destruction reaches the panel. The
    // null pointer afterwards makes the next Play create a new bridge.
    disconnect(m_preview, nullptr, this, nullptr);
    delete m_preview;
    m_preview = nullptr;
    return true;
}

void FfVideoEditorEx::onPreviewStarted()
{
    if (!m_item || !m_preview || m_uninitializing)
        return;
    m_ui->btnPlay->hide();
    m_ui->btnPause->show();
    // Stepping needs pictures, so it stays off for a source without video.
    m_ui->btnStepFrame->setEnabled(hasVideo());
    m_ui->btnStop->setEnabled(true);
    m_ui->playSeekingBar->setEnabled(true);
}

void FfVideoEditorEx::onPreviewPaused()
{
    m_ui->btnPause->hide();
    m_ui->btnPlay->show();
    // Also a step off the held picture: a paused run, which Stop ends.
    m_ui->btnStepFrame->setEnabled(hasVideo());
    m_ui->btnStop->setEnabled(true);
}

void FfVideoEditorEx::onPreviewStopped(bool bError)
{
    showStopped(bError);
}

void FfVideoEditorEx::showStopped(bool error)
{
    updatePlayPosition(int(m_input->trimStart), int(m_input->mediaInfo.duration));
    m_ui->btnPause->hide();
    m_ui->btnPlay->show();
    m_ui->btnStepFrame->setEnabled(false);
    m_ui->btnStop->setEnabled(false);
    m_ui->playSeekingBar->setEnabled(false);
    // Lets frames already queued reach the viewers now, so they are not drawn after the viewers
    // are cleared. Any handler may run in here, which is why the flags are tested after this call
    // and not before.
    QCoreApplication::processEvents();
    if (m_ui->frmOrgVideoViewer->isShowStaticPicture())
        return;
    // A short clip ends before the user has changed anything: a blank then
    // hides every change until Play. The viewers hold the picture where Play
    // starts instead, and the live setters draw each change on it.
    if (!error && !m_uninitializing && m_loaded && hasVideo()) {
        // Deferred to the event loop so that the bridge is not set up again from inside its own
        // stop signal. Things may have changed by the time it runs, so holdStartPicture checks the
        // state once more.
        QTimer::singleShot(0, this, &FfVideoEditorEx::holdStartPicture);
        return;
    }
    m_ui->frmOrgVideoViewer->clearVideo();
    m_ui->frmOutVideoViewer->clearVideo();
}

void FfVideoEditorEx::holdStartPicture()
{
    if (m_uninitializing || !m_loaded || !m_preview ||
        m_preview->ffPreviewState() != QFFPreviewWrapper::Stopped)
        return;
    // Set up again with the working record: Play then starts from here,
    // or from where the user seeks to on it.
    if (!startFFPreview() || !m_preview->PauseAfterPlay()) {
        // Without a held picture the viewers go blank, as they do after a failed run.
        m_ui->frmOrgVideoViewer->clearVideo();
        m_ui->frmOutVideoViewer->clearVideo();
        return;
    }
    // Step goes on from the held picture; Stop stays off, as the picture is
    // where a stop comes back to.
    m_ui->btnStepFrame->setEnabled(true);
    m_ui->playSeekingBar->setEnabled(true);
}

void FfVideoEditorEx::onProgressChanged(int nProgress)
{
    // While the user drags, progress reports must not pull the slider away from the hand.
    if (!m_userSeeking)
        updatePlayPosition(nProgress, int(m_input->mediaInfo.duration));
}

void FfVideoEditorEx::updatePlayPosition(int position, int length)
{
    m_ui->playSeekingBar->setValue(position);
    const QTime zero(0, 0, 0);
    // Both values are whole seconds: position 75 of length 3600 reads 00:01:15/01:00:00.
    m_ui->labelPlayPosition->setText(QStringLiteral("%1/%2").arg(zero.addSecs(position).toString("hh:mm:ss"),
                                                                 zero.addSecs(length).toString("hh:mm:ss")));
}

void FfVideoEditorEx::onPlaySeekingBarPlayPosPreChanged(int)
{
    if (m_preview)
        m_userSeeking = true;
}

void FfVideoEditorEx::onPlaySeekingBarPlayPosChanged(int nPlayPos)
{
    // Only a move announced by the PreChanged handler is a seek; other changes of the bar's
    // position are ignored here.
    if (!m_userSeeking)
        return;
    if (m_preview)
        m_preview->SeekPos(nPlayPos);
    // Cleared only after SeekPos, so progress reported during the call does not move the bar.
    m_userSeeking = false;
}

void FfVideoEditorEx::onGotOutputOriginal()
{
    QImage frame;
    // When no picture can be fetched, the viewer keeps what it shows.
    if (m_preview && m_preview->retrieveOutputOriginal(frame))
        m_ui->frmOrgVideoViewer->onUpdateVideo(frame);
}

void FfVideoEditorEx::onGotOutputRender()
{
    QImage frame;
    if (m_preview && m_preview->retrieveOutputRender(frame))
        m_ui->frmOutVideoViewer->onUpdateVideo(frame);
}

void FfVideoEditorEx::onPreviewVolumeChanged()
{
    m_ui->previewVolume->setToolTip(QStringLiteral("%1%").arg(m_ui->previewVolume->value()));
    // A running preview takes the new volume at once. Without a bridge nothing is lost, since
    // startFFPreview reads the volume again.
    if (m_preview) {
        CIEffect effect = previewEffect();
        m_preview->SetEffect(&effect);
    }
}

void FfVideoEditorEx::onBtnSpeakerOnClicked()
{
    // The button shows the present state, so clicking the "on" speaker mutes. The slider keeps its
    // value while disabled, and unmuting returns to the same level.
    m_soundOn = false;
    m_ui->btnSpeakerOn->hide();
    m_ui->btnSpeakerOff->show();
    m_ui->previewVolume->setEnabled(false);
    onPreviewVolumeChanged();
}

void FfVideoEditorEx::onBtnSpeakerOffClicked()
{
    m_soundOn = true;
    m_ui->btnSpeakerOff->hide();
    m_ui->btnSpeakerOn->show();
    m_ui->previewVolume->setEnabled(true);
    onPreviewVolumeChanged();
}

void FfVideoEditorEx::setPreviewVolume(bool soundOn, int volume)
{
    // The level is set before the speaker handler runs, as that handler sends slider and mute
    // state to the preview together.
    m_ui->previewVolume->setValue(volume);
    if (soundOn)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

bool FfVideoEditorEx::previewVolume(int& volume) const
{
    // The level is reported even while muted; the return value tells whether sound is on.
    volume = m_ui->previewVolume->value();
    return m_soundOn;
}
