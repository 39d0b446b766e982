#include "FfVideoPlayer.h"

#include "DiscCheck.h"
#include "FfVideoControlBar.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "PreviewArithmetic.h"
#include "QFFPreviewWrapper.h"
#include "RunArithmetic.h"
#include "ui_FfVideoControlBar.h"
#include "ui_FfVideoPlayer.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"
#include "uxVideoFullScreenViewer.h"

#include <QCoreApplication>
#include <QEvent>

FfVideoPlayer::FfVideoPlayer(QWidget* parent) : QFrame(parent), ui(new Ui::FfVideoPlayer)
{
    setObjectName("ffVideoPlayer");
    ui->setupUi(this);
    setMinimumSize(320, 0);
    m_pControlBar = new FfVideoControlBar;
    Ui::FfVideoControlBar* bar = m_pControlBar->form();
    m_controls[0] = {ui->btnPlay,       ui->btnPause,     ui->btnStepFrame, ui->btnStop,
                     ui->btnSnap,       ui->btnThumbnail, ui->btnSpeakerOn, ui->btnSpeakerOff,
                     ui->previewVolume, ui->sliderPlayPos};
    m_controls[1] = {bar->btnPlay,       bar->btnPause,     bar->btnStepFrame, bar->btnStop,
                     bar->btnSnap,       bar->btnThumbnail, bar->btnSpeakerOn, bar->btnSpeakerOff,
                     bar->previewVolume, bar->sliderPlayPos};

    ui->wdgSource->hide();
    ui->btnThumbnail->hide();
    ui->previewVolume->setRange(0, 100);
    ui->previewVolume->setValue(100);
    bar->previewVolume->setRange(0, 100);
    bar->previewVolume->setValue(100);
    for (const Controls& c : m_controls) {
        c.seek->setRange(0, 100);
        c.seek->setUsableRange(0, 100);
        c.seek->setValue(0);
        c.seek->setEnabled(false);
        c.pause->hide();
        c.speakerOff->hide();
        c.play->show();
        c.speakerOn->show();
        for (QToolButton* b : {c.stepFrame, c.stop, c.snap, c.thumbnail})
            b->setEnabled(false);
        connect(c.play, &QToolButton::clicked, this, &FfVideoPlayer::onBtnPlayClicked);
        connect(c.pause, &QToolButton::clicked, this, &FfVideoPlayer::onBtnPauseClicked);
        connect(c.stepFrame, &QToolButton::clicked, this, &FfVideoPlayer::onBtnStepFrameClicked);
        connect(c.stop, &QToolButton::clicked, this, &FfVideoPlayer::onBtnStopClicked);
        connect(c.snap, &QToolButton::clicked, this, &FfVideoPlayer::onBtnSnapClicked);
        connect(c.thumbnail, &QToolButton::clicked, this, &FfVideoPlayer::onBtnThumbnailClicked);
        connect(c.speakerOn, &QToolButton::clicked, this, &FfVideoPlayer::onBtnSpeakerOnClicked);
        connect(c.speakerOff, &QToolButton::clicked, this, &FfVideoPlayer::onBtnSpeakerOffClicked);
        connect(c.seek, &QAbstractSlider::actionTriggered, this,
                &FfVideoPlayer::onPlaySeekingBarPlayPosPreChanged);
        connect(c.seek, &QAbstractSlider::valueChanged, this, &FfVideoPlayer::onPlaySeekingBarPlayPosChanged);
    }
    ui->btnPlay->setEnabled(false);
    connect(ui->btnSnapFolder, &QToolButton::clicked, this, &FfVideoPlayer::onBtnOpenSnapshotFolder);
    connect(ui->previewVolume, &QAbstractSlider::valueChanged, this, &FfVideoPlayer::onPreviewVolumeChanged);
    wireControlBar();

    ui->wdgRender->installEventFilter(this);
    ui->wdgSource->installEventFilter(this);
    ui->wdgRender->setShowStaticPicture(true, uxSrcMgr::instance()->previewInitPictruePath());
}

FfVideoPlayer::~FfVideoPlayer()
{
    // A list that outlives the panel must not keep showing its entry as playing.
    if (FfVideoModelItem* item = checkedCurrentItem())
        item->setPlayState(FfVideoModelItem::PlayStopped);
    destroyFullScreenViewer();
    delete m_pControlBar;
    delete ui;
    delete m_pPreview;
}

void FfVideoPlayer::wireControlBar()
{
    Ui::FfVideoControlBar* bar = m_pControlBar->form();
    connect(bar->btnRestore, &QToolButton::clicked, this, &FfVideoPlayer::hideFullScreenViewer);
    connect(bar->btnSnapFolder, &QToolButton::clicked, this, &FfVideoPlayer::onBtnOpenSnapshotFolder);
    connect(bar->previewVolume, &QAbstractSlider::valueChanged, ui->previewVolume,
            &QAbstractSlider::setValue);
    connect(ui->previewVolume, &QAbstractSlider::valueChanged, bar->previewVolume,
            &QAbstractSlider::setValue);
}

FfVideoModelItem* FfVideoPlayer::checkedCurrentItem()
{
    FfVideoModelItem* item = m_pCurrentItem.data();
    if (item && (!item->model() || item->model()->isItemValid(item)))
        return item;
    m_pCurrentItem = nullptr;
    m_pCurrentInput = nullptr;
    return nullptr;
}

CIInput* FfVideoPlayer::checkedCurrentInput()
{
    return checkedCurrentItem() ? m_pCurrentInput : nullptr;
}

int FfVideoPlayer::currentDuration()
{
    const CIInput* input = checkedCurrentInput();
    return input ? int(input->mediaInfo.duration) : 0;
}

int FfVideoPlayer::playerState() const
{
    return m_pPreview ? m_pPreview->ffPreviewState() : 0;
}

bool FfVideoPlayer::previewVolume(int& volume) const
{
    volume = ui->previewVolume->value();
    return m_bSoundOn;
}

void FfVideoPlayer::setPreviewVolume(bool on, int volume)
{
    ui->previewVolume->setValue(qBound(0, volume, 100));
    if (on)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

void FfVideoPlayer::setCurrentItem(const QModelIndex& index)
{
    FfVideoModelItem* item = nullptr;
    if (const auto* model = qobject_cast<const FfVideoModel*>(index.model());
        model && index.row() >= 0 && index.column() >= 0)
        item = model->itemByModelIndex(index);
    stopPreview();
    m_pCurrentItem = item;
    m_bUserSeek = false;
    m_bThumbnail = false;
    showStaticPictures(uxSrcMgr::instance()->previewInitPictruePath());
    m_pCurrentInput = item ? item->input() : nullptr;
    ui->btnPlay->setEnabled(m_pCurrentInput != nullptr);
    updatePlayRangeState();
    // The clock reads where the bar stands: a cut entry rests at its start.
    updatePlayPosition(ui->sliderPlayPos->value(), currentDuration());
}

void FfVideoPlayer::updatePlayRangeState()
{
    const CIInput* input = checkedCurrentInput();
    if (!input) {
        ui->sliderPlayPos->setRange(0, 100);
        ui->sliderPlayPos->setUsableRange(0, 100);
        ui->sliderPlayPos->setValue(0);
        return;
    }
    const PreviewArithmetic::PlayRange r =
        PreviewArithmetic::playRange(input->trimStart, input->trimLength, input->mediaInfo.duration);
    for (const Controls& c : m_controls) {
        c.seek->setRange(0, r.maximum);
        c.seek->setUsableRange(r.usableMinimum, r.usableMaximum);
        c.seek->setValue(r.value);
    }
}

void FfVideoPlayer::updatePlayPosition(int elapsed, int total)
{
    ui->labelCurrentTime->setText(QStringLiteral("%1").arg(RunArithmetic::timeText(elapsed)));
    ui->labelTotalTime->setText(QStringLiteral("%1").arg(RunArithmetic::timeText(total)));
}

void FfVideoPlayer::startPreview()
{
    if (ui->btnPlay->isEnabled())
        onBtnPlayClicked();
}

void FfVideoPlayer::pausePreview()
{
    if (ui->btnPause->isEnabled())
        onBtnPauseClicked();
}

void FfVideoPlayer::stopPreview()
{
    if (ui->btnStop->isEnabled())
        onBtnStopClicked();
    // Taken off the panel first: the stop's handling lets events run, and
    // nothing that runs then may reach a bridge about to go.
    QFFPreviewWrapper* bridge = m_pPreview;
    m_pPreview = nullptr;
    delete bridge;
}

void FfVideoPlayer::onBtnPlayClicked()
{
    FfVideoModelItem* item = checkedCurrentItem();
    if (!item)
        return;
    // The preview engine reads a disc in this process: only one the reader
    // read cleanly, as it is now.
    const bool stopped = !m_pPreview || m_pPreview->ffPreviewState() == QFFPreviewWrapper::Stopped;
    if (stopped &&
        DiscCheck::recheckEntry(this, item, uxProductInfo::instance()->productName()) != DiscCheck::Readable)
        return;
    if (!m_pPreview) {
        m_pPreview = new QFFPreviewWrapper(this);
        connect(m_pPreview, &QFFPreviewWrapper::gotOutputPicture, this, &FfVideoPlayer::onGotOutputPicture);
        connect(m_pPreview, &QFFPreviewWrapper::gotOutputOriginal, this, &FfVideoPlayer::onGotOutputOriginal);
        connect(m_pPreview, &QFFPreviewWrapper::gotOutputRender, this, &FfVideoPlayer::onGotOutputRender);
        connect(m_pPreview, &QFFPreviewWrapper::previewStarted, this, &FfVideoPlayer::onPreviewStarted);
        connect(m_pPreview, &QFFPreviewWrapper::previewPaused, this, &FfVideoPlayer::onPreviewPaused);
        connect(m_pPreview, &QFFPreviewWrapper::previewStopped, this, &FfVideoPlayer::onPreviewStopped);
        connect(m_pPreview, &QFFPreviewWrapper::progressChanged, this, &FfVideoPlayer::onProgressChanged);
    }
    if (m_pPreview->ffPreviewState() == QFFPreviewWrapper::Stopped)
        startFFPreview();
    m_pPreview->Play();
}

void FfVideoPlayer::onBtnPauseClicked()
{
    if (m_pPreview)
        m_pPreview->Pause();
}

void FfVideoPlayer::onBtnStepFrameClicked()
{
    if (m_pPreview)
        m_pPreview->SeekNext();
}

void FfVideoPlayer::onBtnStopClicked()
{
    if (m_pPreview)
        m_pPreview->Stop();
}

void FfVideoPlayer::onPlaySeekingBarPlayPosPreChanged(int)
{
    m_bUserSeek = true;
}

void FfVideoPlayer::onPlaySeekingBarPlayPosChanged(int nPlayPos)
{
    if (!m_pPreview || !m_bUserSeek)
        return;
    m_pPreview->SeekPos(nPlayPos);
    m_bUserSeek = false;
}

void FfVideoPlayer::onProgressChanged(int nProgress)
{
    if (m_bUserSeek)
        return;
    for (const Controls& c : m_controls)
        c.seek->setValue(nProgress);
    updatePlayPosition(nProgress, currentDuration());
}

void FfVideoPlayer::onPreviewStarted()
{
    FfVideoModelItem* item = checkedCurrentItem();
    if (!item || !m_pCurrentInput)
        return;
    const bool video = m_pCurrentInput->mediaInfo.videoCount > 0;
    for (const Controls& c : m_controls) {
        c.play->hide();
        c.pause->show();
        c.stop->setEnabled(true);
        c.seek->setEnabled(true);
        for (QToolButton* b : {c.stepFrame, c.snap, c.thumbnail})
            b->setEnabled(video);
    }
    item->setPlayState(FfVideoModelItem::PlayPlaying);
    emit previewStarted();
}

void FfVideoPlayer::onPreviewPaused()
{
    FfVideoModelItem* item = checkedCurrentItem();
    if (!item || !m_pCurrentInput)
        return;
    for (const Controls& c : m_controls) {
        c.pause->hide();
        c.play->show();
    }
    item->setPlayState(FfVideoModelItem::PlayPaused);
    emit previewPaused();
}

void FfVideoPlayer::onPreviewStopped(bool bError)
{
    hideFullScreenViewer();
    // The controls go back to rest even when the entry has left the list
    // meanwhile; only the entry's own parts need it.
    const CIInput* input = checkedCurrentInput();
    for (const Controls& c : m_controls) {
        c.pause->hide();
        c.play->show();
        for (QWidget* w : std::initializer_list<QWidget*>{c.stepFrame, c.stop, c.snap, c.thumbnail, c.seek})
            w->setEnabled(false);
        c.seek->setValue(input ? int(input->trimStart) : 0);
    }
    updatePlayPosition(ui->sliderPlayPos->value(), currentDuration());
    QCoreApplication::processEvents();
    showStaticPictures(uxSrcMgr::instance()->previewInitPictruePath());
    FfVideoModelItem* item = checkedCurrentItem();
    if (!item || !m_pCurrentInput)
        return;
    item->setPlayState(FfVideoModelItem::PlayStopped);
    emit previewStopped(bError);
}

void FfVideoPlayer::showStaticPictures(const QString& path)
{
    ui->wdgRender->setShowStaticPicture(true, path);
    ui->wdgSource->setShowStaticPicture(true, path);
    if (m_pFullScreenViewer)
        m_pFullScreenViewer->setShowStaticPicture(true, path);
}

bool FfVideoPlayer::eventFilter(QObject* watched, QEvent* event)
{
    return QFrame::eventFilter(watched, event);
}

void FfVideoPlayer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
