/*
 * Runs the editor's live preview and keeps its effect, volume and position controls in step with
 * it. Control changes are stored in m_input, the working copy, and a copy with its own volume goes
 * to m_pPreview, the bridge to the engine. InitFFPreview creates that bridge when it is first
 * needed; its signals then come back here to fill the viewers, move the seek bar and switch the
 * buttons. A null m_pPreview means that no preview exists. A run that ends gives up its bridge,
 * and for a video a new one may be set up to hold the first frame.
 */
#include "EngineStreams.h"
#include "FfVideoEditor.h"
#include "PreviewArithmetic.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfVideoEditor.h"
#include "uxLongTimeEdit.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QTimer>

using namespace FfVideoEditorArithmetic;

// The sliders are the source of truth: their values go into the record and the spin boxes. Qt's
// setValue emits no change for a value already held, so a slider and its spin box can set each
// other without going round for ever.
void FfVideoEditor::on_effectChanged()
{
    ui->previewVolume->setToolTip(tr("%1%").arg(ui->previewVolume->value()));
    CIEffect& e = m_input->effect;
    e.brightness = ui->sliderBrightness->value();
    e.contrast = ui->sliderContrast->value();
    e.saturation = ui->sliderSaturation->value();
    e.hue = ui->sliderHue->value();
    ui->spxHue->setValue(ui->sliderHue->value());
    ui->spxContrast->setValue(ui->sliderContrast->value());
    ui->spxBrightness->setValue(ui->sliderBrightness->value());
    ui->spxSaturation->setValue(ui->sliderSaturation->value());
    e.deinterlace = ui->chkDeinterlacing->isChecked() ? 1 : 0;
    ui->spxOutputVolume->setValue(ui->outputVolume->value());
    e.volume = volumeToRecord(ui->outputVolume->value());
    if (!m_pPreview)
        return;
    // The copy lets the preview play at its own volume while m_input keeps the output's. It is
    // taken after e.volume is set, because previewVolumeValue works from that value.
    CIEffect preview = e;
    preview.volume = previewVolumeValue(e.volume);
    m_pPreview->SetEffect(&preview);
}

// The slider's enabled state doubles as the sound switch: on_speakerOn disables it to mute, and it
// keeps its value for when the sound returns.
int FfVideoEditor::previewVolumeValue(int recordVolume) const
{
    return PreviewArithmetic::previewVolume(ui->previewVolume->isEnabled(), ui->previewVolume->value(),
                                            recordVolume);
}

void FfVideoEditor::on_brightnessChanged(int value)
{
    ui->sliderBrightness->setValue(value);
}

void FfVideoEditor::on_contrastChanged(int value)
{
    ui->sliderContrast->setValue(value);
}

void FfVideoEditor::on_saturationChanged(int value)
{
    ui->sliderSaturation->setValue(value);
}

void FfVideoEditor::on_hueChanged(int value)
{
    ui->sliderHue->setValue(value);
}

void FfVideoEditor::on_volumeChanged(int value)
{
    ui->outputVolume->setValue(value);
}

void FfVideoEditor::on_effectReset()
{
    for (QSlider* s : {static_cast<QSlider*>(ui->sliderBrightness), static_cast<QSlider*>(ui->sliderContrast),
                       static_cast<QSlider*>(ui->sliderSaturation), static_cast<QSlider*>(ui->sliderHue)})
        s->setValue(0);
    // The neutral state depends on the source: interlaced material gets deinterlacing back,
    // anything else has it turned off.
    ui->chkDeinterlacing->setChecked(m_input->mediaInfo.interlaced != 0);
    ui->chkApplyToAll->setChecked(false);
    ui->outputVolume->setValue(100);
    // Called directly because controls already at their defaults emit nothing, and the record must
    // still be brought up to date.
    on_effectChanged();
}

void FfVideoEditor::enableVideoEffect(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->sliderBrightness, ui->sliderContrast, ui->sliderSaturation, ui->sliderHue, ui->spxBrightness,
             ui->spxContrast, ui->spxSaturation, ui->spxHue, ui->chkDeinterlacing})
        w->setEnabled(enable);
}

// Handles the button shown while sound is on, so pressing it mutes. That is why setPreviewVolume
// calls the pair crosswise: sound on goes to on_speakerOff.
void FfVideoEditor::on_speakerOn()
{
    ui->btnSpeakerOn->hide();
    ui->btnSpeakerOff->show();
    ui->previewVolume->setEnabled(false);
    on_effectChanged();
}

void FfVideoEditor::on_speakerOff()
{
    ui->btnSpeakerOff->hide();
    ui->btnSpeakerOn->show();
    ui->previewVolume->setEnabled(true);
    on_effectChanged();
}

void FfVideoEditor::setPreviewVolume(bool soundOn, int volume)
{
    // Set before the switch, so that the on_effectChanged call inside it sends the new volume.
    ui->previewVolume->setValue(volume);
    if (soundOn)
        on_speakerOff();
    else
        on_speakerOn();
}

bool FfVideoEditor::previewVolume(int& volume) const
{
    volume = ui->previewVolume->value();
    return ui->previewVolume->isEnabled();
}

// Returns true at once for an existing bridge, whatever sectionOnly asks. A caller that needs the
// other range must drop the bridge first, as on_playTrim does with a held picture.
bool FfVideoEditor::InitFFPreview(bool sectionOnly)
{
    if (m_pPreview)
        return true;
    m_pPreview = new QFFPreviewWrapper(this);
    connect(m_pPreview, &QFFPreviewWrapper::gotOutputOriginal, this, &FfVideoEditor::onGotOutputOriginal);
    connect(m_pPreview, &QFFPreviewWrapper::gotOutputRender, this, &FfVideoEditor::onGotOutputRender);
    connect(m_pPreview, &QFFPreviewWrapper::gotOutputLog, this, &FfVideoEditor::gotOutputLog);
    connect(m_pPreview, &QFFPreviewWrapper::previewStarted, this, &FfVideoEditor::onPreviewStarted);
    connect(m_pPreview, &QFFPreviewWrapper::previewPaused, this, &FfVideoEditor::onPreviewPaused);
    connect(m_pPreview, &QFFPreviewWrapper::previewStopped, this, &FfVideoEditor::onPreviewStopped);
    connect(m_pPreview, &QFFPreviewWrapper::progressChanged, this, &FfVideoEditor::onProgressChanged);

    // The engine plays a copy: the working copy keeps the section, the
    // volume and the box in output pixels.
    CIInput engine = *m_input;
    // A start and length of zero stand for the whole source. Only the engine's copy is changed, so
    // the user's section survives a full playback.
    if (!sectionOnly) {
        engine.trimStart = 0;
        engine.trimLength = 0;
    }
    engine.effect.volume = previewVolumeValue(m_input->effect.volume);
    // Placeholder sizes for a source without video, where nothing below replaces them.
    QSize original(100, 100), render(100, 100), frame(100, 100);
    if (hasVideo()) {
        render = layoutViewers();
        original = ui->wdgOrgVideo->calcVideoHint(sourceSize(), m_input->mediaInfo.darNum,
                                                  m_input->mediaInfo.darDen);
        onProcKeepAspectRatio(true);
        frame = PreviewArithmetic::frameSize(sourceSize());
        // These factors turn output pixels into preview pixels, and on_watermarkChanged reuses
        // them for later moves. With a render view 640 wide and an output 1280 wide, m_scaleX is
        // 0.5 and a box at x 200 is drawn at 100. The test keeps an empty output frame from
        // causing a division by zero.
        if (m_outputFrame.width() > 0 && m_outputFrame.height() > 0) {
            m_scaleX = double(render.width()) / m_outputFrame.width();
            m_scaleY = double(render.height()) / m_outputFrame.height();
        }
        const QRect place = PreviewArithmetic::scaleToView(
            QRect(m_input->wmX, m_input->wmY, m_input->wmW, m_input->wmH), render, m_outputFrame);
        engine.wmX = place.x();
        engine.wmY = place.y();
        engine.wmW = place.width();
        engine.wmH = place.height();
    }
    EngineStreams::toStreamNumbers(engine);
    const bool ok =
        m_pPreview->Init(hasVideo(), original, render, frame, false, int(window()->winId()), &engine);
    // The bar starts at 0 for a full run and at the section's start otherwise; the total is the
    // source's duration in both cases.
    UpdatePlayPos(int(engine.trimStart), durationSeconds());
    return ok;
}

void FfVideoEditor::on_play()
{
    if (!m_pPreview && !InitFFPreview(false))
        return;
    m_pPreview->Play();
}

// Dropping the held picture clears m_pPreview, which makes the next test build a bridge limited to
// the section. A paused run is kept and simply goes on.
void FfVideoEditor::on_playTrim()
{
    // A held picture plays the whole source: the section needs its own set-up.
    if (m_pPreview && m_pPreview->ffPreviewState() == QFFPreviewWrapper::Stopped)
        dropPreview();
    if (!m_pPreview && !InitFFPreview(true))
        return;
    m_pPreview->Play();
}

void FfVideoEditor::on_pause()
{
    if (m_pPreview)
        m_pPreview->Pause();
}

void FfVideoEditor::on_stepFrame()
{
    if (m_pPreview)
        m_pPreview->SeekNext();
}

// The pointer is not cleared here: onPreviewStopped does that when the bridge reports the end.
void FfVideoEditor::on_stop()
{
    if (m_pPreview)
        m_pPreview->Stop();
}

void FfVideoEditor::on_playPosPreChanged(int)
{
    if (m_pPreview)
        m_userSeek = true;
}

// Seeks only after on_playPosPreChanged has marked the move as the user's. Moves made by
// UpdatePlayPos find the flag off, so playback does not seek to its own progress. Clearing the
// flag lets progress reports move the bar again.
void FfVideoEditor::on_playPosChanged(int value)
{
    if (m_pPreview && m_userSeek)
        m_pPreview->SeekPos(value);
    m_userSeek = false;
}

void FfVideoEditor::onProgressChanged(int position)
{
    if (!m_userSeek)
        UpdatePlayPos(position, durationSeconds());
}

QString FfVideoEditor::clockText(int seconds)
{
    // Hours run past a day: a long source's times must not wrap to 00:00.
    return uxLongTimeEdit::textOf(seconds);
}

void FfVideoEditor::UpdatePlayPos(int position, int total)
{
    ui->trimSeekingBar->setValue(position);
    ui->labelCurrentTime->setText(clockText(position));
    ui->labelTotalTime->setText(clockText(total));
    updateSetPoints();
}

void FfVideoEditor::updateSetPoints()
{
    // The set points take the position of a running or paused preview; a
    // held picture has none to give until Play or Step goes on from it.
    int position = 0;
    // The strict comparisons keep at least one second in the section. For a section from 10 to 20,
    // position 10 allows only a new start, 20 only a new end, and 15 allows both.
    const bool live = m_pPreview && m_pPreview->GetProgress(&position) != QFFPreviewWrapper::Stopped;
    const Section s = section();
    ui->btnTrimEnd->setEnabled(live && s.start < position);
    ui->btnTrimStart->setEnabled(live && position < s.end());
}

void FfVideoEditor::onPreviewStarted()
{
    if (!m_pItem || !m_pPreview)
        return;
    ui->btnPlay->hide();
    ui->btnPause->show();
    ui->btnStepFrame->setEnabled(hasVideo());
    ui->btnPlayTrim->setEnabled(false);
    ui->btnStop->setEnabled(true);
    updateSetPoints();
}

void FfVideoEditor::onPreviewPaused()
{
    ui->btnPause->hide();
    ui->btnPlay->show();
    // Also a step off the held picture: a paused run, which Stop ends.
    ui->btnStepFrame->setEnabled(hasVideo());
    ui->btnStop->setEnabled(true);
    // A step within a second brings no position change: the set points
    // follow the stepped picture from here.
    updateSetPoints();
}

void FfVideoEditor::onPreviewStopped(bool error)
{
    // Forgotten before events run, so nothing reached from them can use a
    // stopped bridge; deleted once its own signal has returned.
    QFFPreviewWrapper* bridge = m_pPreview;
    m_pPreview = nullptr;
    m_userSeek = false;
    // Runs with m_pPreview already null, so updateSetPoints sees no live run and turns both set
    // buttons off.
    UpdatePlayPos(0, durationSeconds());
    ui->btnPause->hide();
    ui->btnPlay->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->btnStepFrame, ui->btnStop, ui->btnTrimStart, ui->btnTrimEnd})
        w->setEnabled(false);
    ui->btnPlayTrim->setEnabled(true);
    QCoreApplication::processEvents();
    if (!ui->wdgOrgVideo->isShowStaticPicture()) {
        // A short clip ends before the user has changed anything: a blank
        // then hides every change until Play. The viewers hold the first
        // frame instead, and the live setters draw each change on it.
        if (!error && m_pItem && hasVideo()) {
            // Queued rather than called, so that the new bridge is built after this handler has
            // returned to the old one. Having this as context cancels the call if the editor is
            // destroyed first.
            QTimer::singleShot(0, this, &FfVideoEditor::holdStartPicture);
        } else {
            ui->wdgOrgVideo->clearVideo();
            ui->wdgOutVideo->clearVideo();
        }
    }
    if (bridge)
        bridge->deleteLater();
}

// Looks at the state again, since the user may have pressed Play or the entry may have gone while
// the call was queued. On success the bridge exists but reports Stopped, which is how on_playTrim
// and updateSetPoints recognise a held picture.
void FfVideoEditor::holdStartPicture()
{
    if (m_pPreview || !m_pItem)
        return;
    if (!InitFFPreview(false) || !m_pPreview->PauseAfterPlay()) {
        dropPreview();
        ui->wdgOrgVideo->clearVideo();
        ui->wdgOutVideo->clearVideo();
        return;
    }
    // Step goes on from the held picture; Stop stays off, as the picture is
    // where a stop comes back to.
    ui->btnStepFrame->setEnabled(true);
    updateSetPoints();
}

// Disconnects before deleting, so that a signal sent during destruction cannot reach
// onPreviewStopped and queue another held picture. The delete is immediate: do not call this from
// a slot that the bridge itself is signalling.
void FfVideoEditor::dropPreview()
{
    QFFPreviewWrapper* bridge = m_pPreview;
    m_pPreview = nullptr;
    if (!bridge)
        return;
    disconnect(bridge, nullptr, this, nullptr);
    delete bridge;
}

// The signal carries no picture; the frame is fetched from the bridge. One announced after the
// bridge was given up is dropped, and the viewer keeps what it shows.
void FfVideoEditor::onGotOutputOriginal()
{
    QImage frame;
    if (m_pPreview && m_pPreview->retrieveOutputOriginal(frame))
        ui->wdgOrgVideo->onUpdateVideo(frame);
}

void FfVideoEditor::onGotOutputRender()
{
    QImage frame;
    if (m_pPreview && m_pPreview->retrieveOutputRender(frame))
        ui->wdgOutVideo->onUpdateVideo(frame);
}

void FfVideoEditor::on_showSourceClicked(bool checked)
{
    ui->wdgOrgVideo->setVisible(checked);
}

void FfVideoEditor::on_showRenderClicked(bool checked)
{
    ui->wdgOutVideo->setVisible(checked);
}

void FfVideoEditor::on_aspectRatioChanged(int index)
{
    // The ratio is read from the item's data, so the order of the list is free to change. An index
    // of -1 has no data and gives the enum value 0.
    const auto ratio = static_cast<uxVideoViewer::AspectRatio>(ui->cmbAspectRatio->itemData(index).toInt());
    ui->wdgOrgVideo->setAspectRatio(ratio);
    ui->wdgOutVideo->setAspectRatio(ratio);
    updateGeometry();
}
