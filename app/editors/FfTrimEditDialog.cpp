/*
 * Runs the clip dialog from opening to closing, together with its preview playback. init() copies
 * the source's record and fills the segment list and seek bar; the posted postDialogInit() then
 * creates the preview and selects a row. The play buttons just give the preview an order, and
 * their look changes when its started, paused and stopped signals come back. Its progress signal
 * moves the seek bar and ends a run limited to the selected segment, which m_bPlayTrim marks. Both
 * ways of closing ask the same question about unsaved changes.
 */
#include "FfTrimEditDialog.h"

#include "EngineStreams.h"
#include "FfTrimItem.h"
#include "FfTrimMediaItem.h"
#include "FfTrimPieceListView.h"
#include "FfTrimPieceWidget.h"
#include "FfTrimRules.h"
#include "FfVideoModel.h"
#include "PreviewArithmetic.h"
#include "QFFPreviewWrapper.h"
#include "SameWidth.h"
#include "ui_FfTrimEditDialog.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include <cstring>
#include <memory>

using namespace FfTrimRules;

namespace {

// Shortest segment in whole seconds. kMinSegmentLength in FfTrimEditDialog_Segments.cpp has to
// stay equal to it, or rows loaded here and rows added later would obey different limits.
const int kMinLength = 1;

} // namespace

FfTrimEditDialog::FfTrimEditDialog(QWidget* parent)
    : uxDialogBase(parent), ui(new Ui::FfTrimEditDialog), m_pInput(new CIInput)
{
    // A plain new leaves the fields of such a struct unset. Zeroing them makes hasVideo() answer
    // false until init() has copied a real record.
    memset(m_pInput, 0, sizeof *m_pInput);
    ui->setupUi(this);
    retranslateUi();
    openDebugLog();
    // The opening state is stopped with sound on, matching m_bSoundOn: one button of each pair
    // shows, Play and the speaker that is on.
    ui->btnPause->hide();
    ui->btnStop->setEnabled(false);
    ui->btnSpeakerOff->hide();

    connect(ui->btnPlay, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPlayClicked);
    connect(ui->btnPause, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPauseClicked);
    connect(ui->btnStepFrame, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnStepFrameClicked);
    connect(ui->btnPlayTrim, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPlayTrimClicked);
    connect(ui->btnStop, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnStopClicked);
    connect(ui->btnTrimStart, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnTrimStartClicked);
    connect(ui->btnTrimEnd, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnTrimEndClicked);
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::trimStartChanged, this,
            &FfTrimEditDialog::onTrimSeekingBarTrimStartChanged);
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::trimEndChanged, this,
            &FfTrimEditDialog::onTrimSeekingBarTrimEndChanged);
    connect(ui->btnPieceNew, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPieceNewClicked);
    connect(ui->btnPieceNew2, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPieceNewClicked);
    connect(ui->btnPieceSplit, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPieceSplitClicked);
    connect(ui->btnPieceRemove, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPieceRemoveClicked);
    connect(ui->btnPieceMoveUp, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPieceMoveUpClicked);
    connect(ui->btnPieceMoveDown, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnPieceMoveDownClicked);
    connect(ui->btnSpeakerOn, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnSpeakerOnClicked);
    connect(ui->btnSpeakerOff, &QToolButton::clicked, this, &FfTrimEditDialog::onBtnSpeakerOffClicked);
    connect(ui->previewVolume, &QSlider::valueChanged, this, &FfTrimEditDialog::onPreviewVolumeChanged);
    // These two work as a pair. actionTriggered marks a move as the user's before the value
    // changes, and the valueChanged that follows seeks just when it finds that mark.
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::actionTriggered, this,
            &FfTrimEditDialog::onTrimSeekingBarPlayPosPreChanged);
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::valueChanged, this,
            &FfTrimEditDialog::onTrimSeekingBarPlayPosChanged);
    connect(ui->frmTrimPieceList, &FfTrimPieceListView::currentItemChanged, this,
            &FfTrimEditDialog::onCurrentItemChanged);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &FfTrimEditDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &FfTrimEditDialog::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

FfTrimEditDialog::~FfTrimEditDialog()
{
    m_debugLog.close();
    // The preview is shut down while the record and the form still exist; its teardown also cuts
    // the signals that lead to slots using them.
    uninitFfPreview();
    delete m_pInput;
    delete ui;
}

// The log is optional. Without the test output directory the file stays closed, and
// onGotOutputLog() then drops what it is given.
void FfTrimEditDialog::openDebugLog()
{
    const QString dir = uxSrcMgr::instance()->testOutputDir();
    if (QFileInfo(dir).isDir())
        uxFileUtils::openNoFollow(m_debugLog, dir + "/trim_log.txt", QIODevice::Append | QIODevice::Text);
}

void FfTrimEditDialog::retranslateUi()
{
    ui->frmTrimPieceList->retranslateUi();
    // Pause in place of Play, and Mute in place of Sound, leave the dialog as wide.
    SameWidth::apply({ui->btnPlay, ui->btnPause});
    SameWidth::apply({ui->btnSpeakerOn, ui->btnSpeakerOff});
}

bool FfTrimEditDialog::hasVideo() const
{
    return m_pInput->mediaInfo.videoCount != 0;
}

int FfTrimEditDialog::sourceLength() const
{
    return totalSeconds(m_pInput->mediaInfo.duration);
}

// Answers 0 while there is no preview, so callers can ask at any time, including before
// postDialogInit() has run.
int FfTrimEditDialog::currentPosition()
{
    int position = 0;
    if (m_pPreview)
        m_pPreview->GetProgress(&position);
    return position;
}

// Accepts a clip, one segment of a clip, or a plain source entry. The false returns all come
// before a member or the list is changed. On a fresh dialog a true return leaves just one of
// m_pTrimItem and m_pSourceItem set.
bool FfTrimEditDialog::init(const QModelIndex& index)
{
    auto* model = qobject_cast<FfVideoModel*>(const_cast<QAbstractItemModel*>(index.model()));
    FfVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    if (!item)
        return false;

    FfTrimPieceListView* list = ui->frmTrimPieceList;
    FfTrimPieceWidget* select = nullptr;
    const int type = item->itemType();
    if (type == FfVideoModelItem::TypeTrim || type == FfVideoModelItem::TypeTrimMedia) {
        // A segment leads to its parent clip, so opening either one loads the whole clip; the
        // difference is which row gets selected.
        auto* clip =
            qobject_cast<FfTrimItem*>(type == FfVideoModelItem::TypeTrim ? item : item->parentItem());
        const CIInput* source = clip ? clip->sourceInput() : nullptr;
        if (!source)
            return false;
        m_pModel = model;
        m_pTrimItem = clip;
        // A flat copy of the bytes: pointers in the record still point at what the source record's
        // pointers do, so the dialog frees the struct and nothing behind it.
        memcpy(m_pInput, source, sizeof *m_pInput);
        const int total = sourceLength();
        for (int i = 0; i < clip->itemCount(); ++i) {
            FfVideoModelItem* segment = clip->item(i);
            const CIInput* cut = segment ? segment->input() : nullptr;
            // A segment without a record gets no row, so a row's number can differ from the
            // segment's number in the clip.
            if (!cut)
                continue;
            const Range r = loadedRange(cut->trimStart, cut->trimLength, total, kMinLength);
            FfTrimPieceWidget* row = list->appendItem(total, r.start, r.end, kMinLength, segment);
            row->setThumbnail(segment->thumbnail(), true);
            // Opened on a clip, the first row made is taken and later ones are passed over because
            // select is set. Opened on the clip's third segment, the first two rows fail both
            // tests and the third matches.
            if (segment == item || (!select && type == FfVideoModelItem::TypeTrim))
                select = row;
        }
        ui->chkMerge->setChecked(clip->isMerged());
    } else {
        const CIInput* source = item->input();
        if (!source)
            return false;
        m_pModel = model;
        m_pSourceItem = item;
        memcpy(m_pInput, source, sizeof *m_pInput);
        const int total = sourceLength();
        const Range r = loadedRange(source->trimStart, source->trimLength, total, kMinLength);
        select = list->appendItem(total, r.start, r.end, kMinLength, nullptr);
        // The new row starts with a stock picture. Its id is kept as the row waiting for a frame,
        // with no seek made for it yet.
        select->setThumbnail(hasVideo() ? model->imgThumbVideoImage() : model->imgThumbAudioImage(), false);
        m_waitingRowId = select->id();
        m_waitingRowSought = false;
    }

    const int total = sourceLength();
    // The range goes first because the trim handles and the play position set next lie within it.
    ui->trimSeekingBar->setRange(0, total);
    ui->trimSeekingBar->setTrimStartEnd(0, total, kMinLength);
    updatePlayPosition(0, total);
    ui->btnStepFrame->setEnabled(hasVideo());
    // Sound without video has no frames to show, so a fixed picture fills the view: the product's
    // own if that file exists, else the general one.
    if (!hasVideo()) {
        QString picture = uxSrcMgr::instance()->productResourceRoot() + "/audiopreview_clip.png";
        if (!QFileInfo::exists(picture))
            picture = uxSrcMgr::instance()->previewAudioPicturePath();
        ui->wdgOrgVideo->setShowStaticPicture(true, picture);
    }
    updatePiecesInfo();
    // Posted, so that the preview is created from the event loop and not inside init().
    QTimer::singleShot(1, this, &FfTrimEditDialog::postDialogInit);
    // Here the field just carries the row over to postDialogInit(), which makes the real
    // selection.
    m_pCurSelPiece = select;
    return true;
}

void FfTrimEditDialog::postDialogInit()
{
    initFfPreview();
    FfTrimPieceWidget* select = m_pCurSelPiece;
    // Cleared before selecting, because onCurrentItemChanged() returns at once for a row equal to
    // m_pCurSelPiece and would skip connecting it and setting the handles. The row is then checked
    // against the list, as it may have gone since init().
    m_pCurSelPiece = nullptr;
    if (ui->frmTrimPieceList->isItemValid(select))
        ui->frmTrimPieceList->setCurrentItem(select);
}

// Creates the preview once; a second call returns false and leaves the first alone. The signals
// are connected before Init(), so whatever it emits on the way is received.
bool FfTrimEditDialog::initFfPreview()
{
    if (m_pPreview)
        return false;
    m_pPreview = new QFFPreviewWrapper(this);
    connect(m_pPreview, &QFFPreviewWrapper::gotOutputRender, this, &FfTrimEditDialog::onGotOutputOriginal);
    connect(m_pPreview, &QFFPreviewWrapper::gotOutputLog, this, &FfTrimEditDialog::onGotOutputLog);
    connect(m_pPreview, &QFFPreviewWrapper::seekDone, this, &FfTrimEditDialog::onSeekDone);
    connect(m_pPreview, &QFFPreviewWrapper::previewStarted, this, &FfTrimEditDialog::onPreviewStarted);
    connect(m_pPreview, &QFFPreviewWrapper::previewPaused, this, &FfTrimEditDialog::onPreviewPaused);
    connect(m_pPreview, &QFFPreviewWrapper::previewStopped, this, &FfTrimEditDialog::onPreviewStopped);
    connect(m_pPreview, &QFFPreviewWrapper::progressChanged, this, &FfTrimEditDialog::onProgressChanged);

    // Resets picture settings in the dialog's own copy, leaving the list entry's alone. The crop
    // becomes the whole frame: a 1920 x 1080 source gets 0, 0, 1920, 1080.
    CIInput& in = *m_pInput;
    in.effect = CIEffect{0, 0, 0, 0, 256, in.mediaInfo.interlaced ? 1 : 0};
    in.crop = CICrop{0, 0, in.mediaInfo.width, in.mediaInfo.height};
    in.zoom = 1;
    in.wmFile = nullptr;
    in.wmTrans = 50;
    in.in3D = 0;
    in.out3D = 0;
    in.depth = 0;
    in.swap = 0;
    in.flags = CI_FLAGS_PROBED;

    // The engine plays the whole source whatever the entry's own cut.
    std::unique_ptr<CIInput> engine(new CIInput(in));
    // Cleared in the engine's copy alone; m_pInput keeps the entry's start and length.
    engine->trimStart = 0;
    engine->trimLength = 0;
    // Set before Init(), so a slider position or mute chosen earlier holds from the first sound.
    engine->effect.volume = PreviewArithmetic::previewVolume(m_bSoundOn, ui->previewVolume->value(), 256);
    EngineStreams::toStreamNumbers(*engine);

    // Sound without video keeps these placeholder sizes. With video, the render size is what fits
    // the view for the source's size and aspect ratio.
    QSize render(100, 100), frame(100, 100);
    if (hasVideo()) {
        const AVFileMediaInfo& info = in.mediaInfo;
        const QSize source(info.width, info.height);
        const QSize hint = ui->wdgOrgVideo->calcVideoHint(source, info.darNum, info.darDen);
        ui->wdgOrgVideo->setInputVideo(hint, false, false, false);
        render = hint;
        frame = PreviewArithmetic::frameSize(source);
    }
    // The view shows the rendered picture only: asking for the original too
    // would scale every frame a second time for nobody.
    const bool ok =
        m_pPreview->Init(false, QSize(0, 0), render, frame, false, int(window()->winId()), engine.get());
    // postPreviewStopped() makes the same call, so the dialog opens in the state it comes back to
    // after a stop.
    m_pPreview->PauseAfterPlay();
    updatePiecesInfo();
    return ok;
}

void FfTrimEditDialog::uninitFfPreview()
{
    if (!m_pPreview)
        return;
    // Disconnected before Stop(): otherwise its stopped signal would run onPreviewStopped(), which
    // processes events and posts more work in the middle of the teardown.
    disconnect(m_pPreview, nullptr, this, nullptr);
    m_pPreview->Stop();
    delete m_pPreview;
    m_pPreview = nullptr;
}

void FfTrimEditDialog::onBtnPlayClicked()
{
    if (!m_pPreview)
        return;
    onPreviewVolumeChanged();
    m_pPreview->Play();
}

void FfTrimEditDialog::onBtnPauseClicked()
{
    if (m_pPreview)
        m_pPreview->Pause();
}

void FfTrimEditDialog::onBtnStepFrameClicked()
{
    if (m_pPreview)
        m_pPreview->SeekNext();
}

void FfTrimEditDialog::onBtnStopClicked()
{
    if (m_pPreview)
        m_pPreview->Stop();
}

void FfTrimEditDialog::onBtnPlayTrimClicked()
{
    if (!m_pPreview || !m_pCurSelPiece)
        return;
    // Set before the two calls that read it: the segment buttons are worked out from it, and
    // onProgressChanged() uses it to find the segment's end.
    m_bPlayTrim = true;
    updatePieceCtrlButtonState();
    const int start = m_pCurSelPiece->trimStart();
    m_pPreview->SeekPos(start);
    // Moves the bar at once instead of waiting for the preview to report. The start lies below the
    // segment's end, so this call does not trigger the stop.
    onProgressChanged(start);
    QCoreApplication::processEvents();
    QTimer::singleShot(1, this, &FfTrimEditDialog::postBtnPlayTrimClicked);
}

void FfTrimEditDialog::postBtnPlayTrimClicked()
{
    // Checked again, since the preview may have been removed between the click and this posted
    // call.
    if (!m_pPreview)
        return;
    onPreviewVolumeChanged();
    m_pPreview->Play();
}

void FfTrimEditDialog::onPreviewStarted()
{
    ui->btnPlay->hide();
    ui->btnPause->show();
    // onPreviewPaused() leaves this button off, so a segment run cannot begin from a paused one;
    // onPreviewStopped() turns it on again.
    ui->btnPlayTrim->setEnabled(false);
    ui->btnStop->setEnabled(true);
}

void FfTrimEditDialog::onPreviewPaused()
{
    ui->btnPause->hide();
    ui->btnPlay->show();
    // Also a step off the held picture: a paused run, which Stop ends.
    ui->btnStop->setEnabled(true);
}

void FfTrimEditDialog::onPreviewStopped(bool)
{
    ui->btnPause->hide();
    ui->btnPlay->show();
    ui->btnPlayTrim->setEnabled(true);
    ui->btnStop->setEnabled(false);
    // Cleared before the button update, which would otherwise still treat a segment as playing and
    // keep its limits.
    m_bPlayTrim = false;
    updatePieceCtrlButtonState();
    QCoreApplication::processEvents();
    // The rewind is posted so that the preview is not given a new order from inside its own
    // stopped signal.
    QTimer::singleShot(1, this, &FfTrimEditDialog::postPreviewStopped);
}

void FfTrimEditDialog::postPreviewStopped()
{
    if (!m_pPreview)
        return;
    m_pPreview->PauseAfterPlay();
    onProgressChanged(0);
}

void FfTrimEditDialog::onProgressChanged(int position)
{
    if (!m_bUserSeeking)
        updatePlayPosition(position, sourceLength());
    updateBtnTrimStartEndState(position);
    // Tests for reaching or passing the end, as reports may skip a second. For a segment from 10
    // to 25, a report of 24 plays on, while 25 or 27 stops the run.
    if (m_bPlayTrim && m_pCurSelPiece && position >= m_pCurSelPiece->trimEnd())
        onBtnStopClicked();
}

void FfTrimEditDialog::onTrimSeekingBarPlayPosPreChanged(int)
{
    // Marked just when there is a preview. Without one the value handler returns before clearing
    // the mark, which would then stay set.
    if (m_pPreview)
        m_bUserSeeking = true;
}

void FfTrimEditDialog::onTrimSeekingBarPlayPosChanged(int value)
{
    // Progress reports move the bar too and so arrive here. Without the m_bUserSeeking test, each
    // report would send the preview seeking to where it already is.
    if (!m_pPreview || !m_bUserSeeking)
        return;
    m_pPreview->SeekPos(value);
    m_bUserSeeking = false;
}

// The button shows the present state, so clicking the speaker that is on mutes.
// onBtnSpeakerOffClicked() is the reverse.
void FfTrimEditDialog::onBtnSpeakerOnClicked()
{
    m_bSoundOn = false;
    ui->btnSpeakerOn->hide();
    ui->btnSpeakerOff->show();
    ui->previewVolume->setEnabled(false);
    onPreviewVolumeChanged();
}

void FfTrimEditDialog::onBtnSpeakerOffClicked()
{
    m_bSoundOn = true;
    ui->btnSpeakerOff->hide();
    ui->btnSpeakerOn->show();
    ui->previewVolume->setEnabled(true);
    onPreviewVolumeChanged();
}

void FfTrimEditDialog::onPreviewVolumeChanged()
{
    ui->previewVolume->setToolTip(QStringLiteral("%1%").arg(ui->previewVolume->value()));
    if (!m_pPreview)
        return;
    // Works on a copy because the record's volume is the base for each call; storing the result
    // there would scale an already scaled value next time.
    CIEffect effect = m_pInput->effect;
    effect.volume =
        PreviewArithmetic::previewVolume(m_bSoundOn, ui->previewVolume->value(), m_pInput->effect.volume);
    m_pPreview->SetEffect(&effect);
}

bool FfTrimEditDialog::previewVolume(int& volume)
{
    volume = ui->previewVolume->value();
    return m_bSoundOn;
}

void FfTrimEditDialog::setPreviewVolume(bool on, int volume)
{
    // The slider is set first, then the slot that leads to the wanted state is called. It looks
    // swapped because the slots are named after the button being left.
    ui->previewVolume->setValue(volume);
    if (on)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

void FfTrimEditDialog::onGotOutputLog(const QString& text)
{
    if (!m_debugLog.isOpen() || !m_debugLog.isWritable())
        return;
    m_debugLog.write(text.toLocal8Bit());
    // Flushed after each message, so that lines already logged survive if the program ends
    // abruptly.
    m_debugLog.flush();
}

int FfTrimEditDialog::querySavingModification()
{
    // Nothing changed counts as No, so callers close without a question and need no separate case
    // for it.
    if (!isModified(true))
        return QDialogButtonBox::No;
    return uxMessageBox::question(this, tr("Clip"),
                                  tr("You have changed some settings, do you want to save?"),
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}

// Cancel matches neither branch and leaves the dialog open. The base class is named outright,
// since a plain reject() would come back here and ask again.
void FfTrimEditDialog::reject()
{
    const int answer = querySavingModification();
    if (answer == QDialogButtonBox::Yes)
        accept();
    else if (answer == QDialogButtonBox::No)
        QDialog::reject();
}

void FfTrimEditDialog::closeEvent(QCloseEvent* event)
{
    const int answer = querySavingModification();
    if (answer == QDialogButtonBox::No) {
        event->accept();
        return;
    }
    // For Yes the close event is refused and accept() ends the dialog, so its result is OK.
    // QDialog::closeEvent() is not called, as it would go to reject() and ask a second time.
    event->ignore();
    if (answer == QDialogButtonBox::Yes)
        accept();
}

void FfTrimEditDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        onBtnPieceRemoveClicked();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FfTrimEditDialog::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateUi();
        // Setting the form's texts again overwrites the labels filled in at run time, so times,
        // range and totals are written anew.
        updatePlayPosition(currentPosition(), sourceLength());
        updateTrimRangeLabel();
        updatePiecesInfo();
    }
}
