/*
 * Edits one entry's trim, crop, effects and watermark on a working copy. Init copies the entry's
 * record and helper values into members, fills the pages from them and lays out the source and
 * output viewers. isParamsChanged compares the copy with the entry, and GetEditParams writes it
 * back, so leaving without that last call discards the edit. Both depend on m_loaded, which Init
 * sets once it has found everything it needs. The record holds the watermark file as a raw
 * pointer, so the bytes behind it must be kept alive by whoever owns the record.
 */
#include "FfVideoEditor.h"

#include "EngineStreams.h"
#include "FfCropHelper.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfWatermarkHelper.h"
#include "PreviewArithmetic.h"
#include "QFFPreviewWrapper.h"
#include "SameWidth.h"
#include "WatermarkPicture.h"
#include "ui_FfVideoEditor.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

using namespace FfVideoEditorArithmetic;

namespace {

// A null pointer and an empty name come out the same, so isParamsChanged sees no difference
// between them. UTF-8 matches the toUtf8 used wherever wmFile is set.
QString fileText(const char* file)
{
    return file ? QString::fromUtf8(file) : QString();
}

} // namespace

FfVideoEditor::FfVideoEditor(QWidget* parent)
    : QFrame(parent), ui(new Ui::FfVideoEditor), m_input(new CIInput()), m_wmFont("Arial", 48, 75),
      m_textPicture(new WatermarkPicture)
{
    ui->setupUi(this);
    // Fills the combo boxes, so it has to come before the findData lookup on cmbAspectRatio below.
    retranslateUi();
    // Lets eventFilter see the arrow keys of the two viewers and Enter in the text field.
    ui->wdgOrgVideo->installEventFilter(this);
    ui->wdgOutVideo->installEventFilter(this);
    ui->edtWatermarkText->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->frmVideoEditorHeader, ui->btnShowSource,
                                                      ui->btnShowRender, ui->btnShowAudio, ui->cmbAspectRatio,
                                                      ui->btnPause, ui->btnSpeakerOff})
        w->hide();
    ui->btnPlay->show();
    ui->btnSpeakerOn->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->btnStepFrame, ui->btnStop, ui->btnTrimStart, ui->btnTrimEnd})
        w->setEnabled(false);
    ui->btnPlayTrim->setEnabled(true);
    ui->cmbAspectRatio->setCurrentIndex(ui->cmbAspectRatio->findData(1));
    // Connected last, so that none of the setup above runs a handler.
    connectControls();
}

FfVideoEditor::~FfVideoEditor()
{
    delete m_pPreview;
    delete ui;
}

// Choices are identified by their item data, not their place in the list: "Full" is at index 3 but
// carries 0. Clearing a list also loses its selection, so a caller has to look the old value up
// again with findData.
void FfVideoEditor::retranslateUi()
{
    SameWidth::apply({ui->btnPlay, ui->btnPause});
    SameWidth::apply({ui->btnSpeakerOn, ui->btnSpeakerOff});
    ui->cmbAspectRatio->clear();
    ui->cmbAspectRatio->addItem("4:3", 1);
    ui->cmbAspectRatio->addItem("16:9", 2);
    ui->cmbZoomMode->clear();
    ui->cmbZoomMode->addItem(tr("Letterbox"), 1);
    ui->cmbZoomMode->addItem(tr("Medium"), 5);
    ui->cmbZoomMode->addItem(tr("Pan & Scan"), 4);
    ui->cmbZoomMode->addItem(tr("Full"), 0);
    ui->cmbAspectRatioMode->clear();
    ui->cmbAspectRatioMode->addItem(tr("Original"), 0);
    ui->cmbAspectRatioMode->addItem(tr("Crop area"), 1);
    ui->cmbAspectRatioMode->addItem("16:9", 2);
    ui->cmbAspectRatioMode->addItem("4:3", 3);
}

void FfVideoEditor::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // Refilling the combo boxes must not count as the user's choice.
    const int zoom = m_input->zoom;
    const int aspect = m_aspectMode;
    const QSignalBlocker blockZoom(ui->cmbZoomMode);
    const QSignalBlocker blockAspect(ui->cmbAspectRatioMode);
    const QSignalBlocker blockRatio(ui->cmbAspectRatio);
    // No member holds this choice, so it is read from the box before the refill empties it.
    const int ratio = ui->cmbAspectRatio->currentData().toInt();
    ui->retranslateUi(this);
    retranslateUi();
    // Restored by value, while the signals are still blocked; the blockers last until the function
    // returns.
    ui->cmbZoomMode->setCurrentIndex(ui->cmbZoomMode->findData(zoom));
    ui->cmbAspectRatioMode->setCurrentIndex(ui->cmbAspectRatioMode->findData(aspect));
    ui->cmbAspectRatio->setCurrentIndex(ui->cmbAspectRatio->findData(ratio));
}

void FfVideoEditor::connectControls()
{
    connect(ui->btnShowSource, &QToolButton::clicked, this, &FfVideoEditor::on_showSourceClicked);
    connect(ui->btnShowRender, &QToolButton::clicked, this, &FfVideoEditor::on_showRenderClicked);
    connect(ui->cmbAspectRatio, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FfVideoEditor::on_aspectRatioChanged);
    connect(ui->btnPlay, &QToolButton::clicked, this, &FfVideoEditor::on_play);
    connect(ui->btnPause, &QToolButton::clicked, this, &FfVideoEditor::on_pause);
    connect(ui->btnStepFrame, &QToolButton::clicked, this, &FfVideoEditor::on_stepFrame);
    connect(ui->btnPlayTrim, &QToolButton::clicked, this, &FfVideoEditor::on_playTrim);
    connect(ui->btnStop, &QToolButton::clicked, this, &FfVideoEditor::on_stop);
    connect(ui->btnTrimStart, &QToolButton::clicked, this, &FfVideoEditor::on_trimStart);
    connect(ui->btnTrimEnd, &QToolButton::clicked, this, &FfVideoEditor::on_trimEnd);
    connect(ui->btnSpeakerOn, &QToolButton::clicked, this, &FfVideoEditor::on_speakerOn);
    connect(ui->btnSpeakerOff, &QToolButton::clicked, this, &FfVideoEditor::on_speakerOff);
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::actionTriggered, this,
            &FfVideoEditor::on_playPosPreChanged);
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::valueChanged, this, &FfVideoEditor::on_playPosChanged);
    // The sliders share one handler, the preview volume included. The casts give the braced list a
    // single element type, which the loop needs if the form uses different slider classes.
    for (QSlider* s : {static_cast<QSlider*>(ui->previewVolume), static_cast<QSlider*>(ui->sliderBrightness),
                       static_cast<QSlider*>(ui->sliderContrast), static_cast<QSlider*>(ui->sliderSaturation),
                       static_cast<QSlider*>(ui->sliderHue), static_cast<QSlider*>(ui->outputVolume)})
        connect(s, &QSlider::valueChanged, this, &FfVideoEditor::on_effectChanged);
    connect(ui->chkDeinterlacing, &QCheckBox::stateChanged, this, &FfVideoEditor::on_effectChanged);
    // QSpinBox::valueChanged can be overloaded for int and text; qOverload picks the int one.
    const auto spinChanged = qOverload<int>(&QSpinBox::valueChanged);
    connect(ui->spxHue, spinChanged, this, &FfVideoEditor::on_hueChanged);
    connect(ui->spxContrast, spinChanged, this, &FfVideoEditor::on_contrastChanged);
    connect(ui->spxBrightness, spinChanged, this, &FfVideoEditor::on_brightnessChanged);
    connect(ui->spxSaturation, spinChanged, this, &FfVideoEditor::on_saturationChanged);
    connect(ui->spxOutputVolume, spinChanged, this, &FfVideoEditor::on_volumeChanged);
    const auto changed = qOverload<int>(&QSpinBox::valueChanged);
    connect(ui->tmTrimStart, changed, this, &FfVideoEditor::on_trimStartChanged);
    connect(ui->tmTrimEnd, changed, this, &FfVideoEditor::on_trimEndChanged);
    connect(ui->tmTrimLength, changed, this, &FfVideoEditor::on_trimLengthChanged);
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::trimStartChanged, this,
            &FfVideoEditor::onTrimStartChanged);
    connect(ui->trimSeekingBar, &uxTrimSeekingBar::trimEndChanged, this, &FfVideoEditor::onTrimEndChanged);
    connect(ui->spinCropLeft, spinChanged, this, &FfVideoEditor::on_cropLeftChanged);
    connect(ui->spinCropTop, spinChanged, this, &FfVideoEditor::on_cropTopChanged);
    connect(ui->spinCropWidth, spinChanged, this, &FfVideoEditor::on_cropWidthChanged);
    connect(ui->spinCropHeight, spinChanged, this, &FfVideoEditor::on_cropHeightChanged);
    connect(ui->cmbZoomMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FfVideoEditor::on_cropChanged);
    connect(ui->chkKeepAspectRatio, &QCheckBox::stateChanged, this,
            &FfVideoEditor::onKeepAspectRatioStateChanged);
    connect(ui->cmbAspectRatioMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FfVideoEditor::onAspectRatioModeCurrentIndexChanged);
    // The rectangle on the source viewer is the crop; the one on the output viewer, connected
    // below, is the watermark.
    connect(ui->wdgOrgVideo, &uxVideoOperationViewer::focusRectChanged, this,
            &FfVideoEditor::onOrgVideoFocusRectChanged);
    connect(ui->chkWatermarkEnable, &QCheckBox::stateChanged, this,
            &FfVideoEditor::on_chkWatermarkEnableStateChanged);
    // toggled fires for the button that loses its check as well as for the one that gains it.
    connect(ui->radioWatermarkText, &QRadioButton::toggled, this,
            &FfVideoEditor::on_radioWatermarkTextToggled);
    connect(ui->radioWatermarkPic, &QRadioButton::toggled, this, &FfVideoEditor::on_radioWatermarkPicToggled);
    // textEdited follows the user's typing and not setText, so loading the stored text does not
    // run the handler.
    connect(ui->edtWatermarkText, &QLineEdit::textEdited, this, &FfVideoEditor::on_edtWatermarkTextEdited);
    connect(ui->btnWatermarkTextFont, &QToolButton::clicked, this,
            &FfVideoEditor::on_btnWatermarkTextFontClicked);
    connect(ui->btnWatermarkTextColor, &QToolButton::clicked, this,
            &FfVideoEditor::on_btnWatermarkTextColorClicked);
    connect(ui->btnWatermarkPicSel, &QToolButton::clicked, this,
            &FfVideoEditor::on_btnWatermarkPicSelClicked);
    connect(ui->spinWatermarkLeft, spinChanged, this, &FfVideoEditor::on_spinWatermarkLeftChanged);
    connect(ui->spinWatermarkTop, spinChanged, this, &FfVideoEditor::on_spinWatermarkTopChanged);
    connect(ui->spinWatermarkWidth, spinChanged, this, &FfVideoEditor::on_spinWatermarkWidthChanged);
    connect(ui->spinWatermarkHeight, spinChanged, this, &FfVideoEditor::on_spinWatermarkHeightChanged);
    connect(ui->spinWatermarkTransparent, spinChanged, this,
            &FfVideoEditor::on_spinWatermarkTransparentChanged);
    connect(ui->wdgOutVideo, &uxVideoOperationViewer::focusRectChanged, this,
            &FfVideoEditor::onOutVideoFocusRectChanged);
}

bool FfVideoEditor::hasVideo() const
{
    return m_input->mediaInfo.videoCount > 0;
}

QSize FfVideoEditor::sourceSize() const
{
    return QSize(m_input->mediaInfo.width, m_input->mediaInfo.height);
}

// Cut to whole seconds, not rounded: 59.9 gives 59.
int FfVideoEditor::durationSeconds() const
{
    return int(m_input->mediaInfo.duration);
}

// Returns false when the index leads to no entry, a helper or the record is absent, or no output
// is found. m_loaded is then left as it was, so a panel that has not loaded before stays unusable
// for GetEditParams.
bool FfVideoEditor::Init(const QModelIndex& index, int page)
{
    auto* model = const_cast<FfVideoModel*>(qobject_cast<const FfVideoModel*>(index.model()));
    FfVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    if (!item)
        return false;
    m_pItem = item;
    m_pModel = item->model();
    const CIInput* input = item->input();
    const FfCropHelper* crop = item->ffCropHelper();
    const FfWatermarkHelper* watermark = item->ffWatermarkHelper();
    if (!input || !crop || !watermark)
        return false;
    // An entry without outputs of its own borrows the first output of its parent.
    const COOutput* output = item->outputCount(false) > 0 ? item->output(0, false) : nullptr;
    if (!output && item->parentItem() && item->parentItem()->outputCount(false) > 0)
        output = item->parentItem()->output(0, false);
    if (!output)
        return false;
    m_pOutput = output;

    m_keepAspect = crop->keepAspect;
    m_aspectMode = crop->aspectMode;
    m_wmEnabled = watermark->enabled;
    m_wmTextMode = watermark->textMode;
    m_wmText = watermark->text;
    m_wmFont = watermark->font;
    m_wmColor = watermark->color;
    m_wmPicture = watermark->pictureFile;

    *m_input = *input;
    // A length under half a second counts as no trim and becomes the whole source: 0 on a 90.4 s
    // source turns into 90.4.
    if (m_input->trimLength < 0.5)
        m_input->trimLength = m_input->mediaInfo.duration;
    // The copied record still carries the entry's pointer; it is replaced by one into
    // m_wmFileBytes. Changing those bytes later may move them, so wmFile has to be set again after
    // each change.
    m_wmFileBytes = watermarkFileInUse().toUtf8();
    m_input->wmFile = watermarkInUse() ? m_wmFileBytes.constData() : nullptr;
    m_outputFrame = watermarkFrame(m_pOutput, sourceSize());
    m_loaded = true;

    ui->tabVideoEdit->setCurrentIndex(page);
    loadTrimPage();
    UpdatePlayPos(0, durationSeconds());

    // Read from the entry and not from the working copy: each setValue that changes a slider runs
    // on_effectChanged while the sliders after it still show their old values.
    ui->sliderBrightness->setValue(int(input->effect.brightness));
    ui->sliderContrast->setValue(int(input->effect.contrast));
    ui->sliderSaturation->setValue(int(input->effect.saturation));
    ui->sliderHue->setValue(int(input->effect.hue));
    ui->chkDeinterlacing->setChecked(input->effect.deinterlace != 0);
    // With an audio index of -1 the volume controls are locked, though the slider still shows the
    // stored volume.
    if (input->audioIdx == -1) {
        ui->outputVolume->setEnabled(false);
        ui->spxOutputVolume->setEnabled(false);
    }
    ui->outputVolume->setValue(volumeToPercent(input->effect.volume));

    loadCropPage();
    loadWatermarkPage();

    // Without a picture there is nothing to crop or mark: those tabs and the video effects go off,
    // and both viewers show a fixed picture in place of the layout step.
    if (!hasVideo()) {
        ui->tabVideoEdit->setTabEnabled(PageCrop, false);
        ui->tabVideoEdit->setTabEnabled(PageWatermark, false);
        enableVideoEffect(false);
        const QString picture = uxSrcMgr::instance()->previewAudioPicturePath();
        for (uxVideoOperationViewer* v : {ui->wdgOrgVideo, ui->wdgOutVideo}) {
            v->setShowFocusZone(false);
            v->setShowStaticPicture(true, picture);
        }
    } else {
        layoutViewers();
    }
    return true;
}

// Fits both viewers to their frames and returns the fitted size of the output one. The crop
// rectangle is given in source pixels, the watermark rectangle in pixels of m_outputFrame, so the
// two must not be exchanged.
QSize FfVideoEditor::layoutViewers()
{
    const AVFileMediaInfo& info = m_input->mediaInfo;
    const QSize source = sourceSize();
    const QSize original = ui->wdgOrgVideo->calcVideoHint(source, info.darNum, info.darDen);
    ui->wdgOrgVideo->setInputVideo(original, false, false, false);
    ui->wdgOrgVideo->setLogicVideo(
        source, info.darNum, info.darDen,
        QRect(m_input->crop.left, m_input->crop.top, m_input->crop.width, m_input->crop.height),
        QSize(MinCropWidth, MinCropHeight));

    // The output's own ratio counts only if it carries video and has both sizes set. With a width
    // of 0, for example, the source's display ratio is used.
    const bool ownFrame = m_pOutput && m_pOutput->outputControl != CO_AUDIO_ONLY && m_pOutput->width > 0 &&
                          m_pOutput->height > 0;
    const int ratioW = ownFrame ? m_pOutput->ratioW : info.darNum;
    const int ratioH = ownFrame ? m_pOutput->ratioH : info.darDen;
    const QSize render = ui->wdgOutVideo->calcVideoHint(m_outputFrame, ratioW, ratioH);
    ui->wdgOutVideo->setInputVideo(render, false, false, false);
    ui->wdgOutVideo->setLogicVideo(m_outputFrame, ratioW, ratioH,
                                   QRect(m_input->wmX, m_input->wmY, m_input->wmW, m_input->wmH),
                                   QSize(MinCropWidth, MinCropHeight));
    ui->wdgOutVideo->setMaskUnfocusZone(false);
    ui->wdgOutVideo->setShowFocusZone(m_wmEnabled);
    return render;
}

// Writes the working copy into the entry that index names, which need not be the one Init loaded.
// On failure applyToAll keeps the caller's value.
bool FfVideoEditor::GetEditParams(const QModelIndex& index, bool& applyToAll)
{
    auto* model = const_cast<FfVideoModel*>(qobject_cast<const FfVideoModel*>(index.model()));
    FfVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    // A panel that never loaded holds a zeroed record: it must not replace
    // the entry's.
    if (!item || !m_loaded)
        return false;
    CIInput* input = item->input();
    FfCropHelper* crop = item->ffCropHelper();
    FfWatermarkHelper* watermark = item->ffWatermarkHelper();
    if (!input || !crop || !watermark)
        return false;

    *input = *m_input;
    crop->keepAspect = m_keepAspect;
    crop->aspectMode = m_aspectMode;
    watermark->enabled = m_wmEnabled;
    watermark->textMode = m_wmTextMode;
    watermark->text = m_wmText;
    watermark->font = m_wmFont;
    watermark->color = m_wmColor;
    watermark->pictureFile = m_wmPicture;
    // The entry's own text picture changes only now, when the edit is kept.
    const bool published = m_textPicture->publishTo(*watermark);
    // A text watermark also needs its picture published to the entry; a picture watermark does not
    // depend on that result.
    const bool inUse = watermarkInUse() && (!m_wmTextMode || published);
    if (inUse) {
        // The record copied above points into this panel's bytes, which end with the panel. The
        // helper therefore gets bytes of its own first, and the pointer is taken from them
        // afterwards.
        watermark->fileBytes = (m_wmTextMode ? watermark->textFile : m_wmPicture).toUtf8();
        input->wmFile = watermark->fileBytes.constData();
        // Guards the divisions. The ratios describe the watermark independently of the frame's
        // size: left 192 in a frame 1920 wide is stored as 0.1.
        if (m_outputFrame.width() > 0 && m_outputFrame.height() > 0) {
            watermark->xRatio = double(m_input->wmX) / m_outputFrame.width();
            watermark->yRatio = double(m_input->wmY) / m_outputFrame.height();
            watermark->widthRatio = double(m_input->wmW) / m_outputFrame.width();
            watermark->heightRatio = double(m_input->wmH) / m_outputFrame.height();
        }
    } else {
        // Clears the pointer that came over with the record, so the entry does not keep one into
        // the panel's bytes.
        input->wmFile = nullptr;
    }
    applyToAll = ui->chkApplyToAll->isChecked();
    return true;
}

bool FfVideoEditor::isParamsChanged() const
{
    // The entry may have left the model while the panel was open; its pointer must not be followed
    // then, and there is nothing left to save to.
    if (!m_loaded || !m_pModel || !m_pModel->isItemValid(m_pItem))
        return false;
    const CIInput& in = *m_pItem->input();
    const CIInput& w = *m_input;
    if (in.crop.height != w.crop.height || in.crop.width != w.crop.width || in.crop.left != w.crop.left ||
        in.crop.top != w.crop.top || in.zoom != w.zoom)
        return true;
    const FfCropHelper* crop = m_pItem->ffCropHelper();
    // The mode matters only while the ratio is kept. Testing the entry's flag is enough, as both
    // flags are equal by the time the second half is reached.
    if (crop->keepAspect != m_keepAspect || (crop->keepAspect && crop->aspectMode != m_aspectMode))
        return true;
    if (in.effect.brightness != w.effect.brightness || in.effect.contrast != w.effect.contrast ||
        in.effect.deinterlace != w.effect.deinterlace || in.effect.hue != w.effect.hue ||
        in.effect.saturation != w.effect.saturation || in.effect.volume != w.effect.volume ||
        in.trimStart != w.trimStart || in.trimLength != w.trimLength)
        return true;
    const FfWatermarkHelper* helper = m_pItem->ffWatermarkHelper();
    // The panel renders text into a file of its own; it stands for the
    // entry's text picture.
    auto sameFile = [&](const QString& entry, const QString& work) {
        // If both names are text pictures they count as equal although the paths differ; if one
        // is, they differ; if neither is, the paths decide. An empty name is never taken for a
        // text picture, even when no text file exists yet.
        const bool entryText = !entry.isEmpty() && entry == helper->textFile;
        const bool workText = !work.isEmpty() && work == m_textPicture->textFile();
        return entryText || workText ? entryText == workText : entry == work;
    };
    if (in.wmH != w.wmH || !sameFile(fileText(in.wmFile), fileText(w.wmFile)) || in.wmTrans != w.wmTrans ||
        in.wmW != w.wmW || in.wmX != w.wmX || in.wmY != w.wmY)
        return true;
    // Compared even while the watermark is off, so a changed text or colour still brings up the
    // question about saving.
    return helper->enabled != m_wmEnabled || helper->text != m_wmText || helper->pictureFile != m_wmPicture ||
           helper->font != m_wmFont || helper->color != m_wmColor;
}

void FfVideoEditor::setAudioMode()
{
    // Removing a tab shifts the indexes behind it, so the order matters: PageCrop must still point
    // at the crop page after the watermark page has gone. removeTab does not delete the page
    // widgets, so their controls can still be used.
    ui->tabVideoEdit->removeTab(PageWatermark);
    ui->tabVideoEdit->removeTab(PageCrop);
    enableVideoEffect(false);
}

void FfVideoEditor::resetCurrentPage()
{
    // Compared by widget, not by index, so it keeps working after setAudioMode has removed tabs.
    QWidget* page = ui->tabVideoEdit->currentWidget();
    if (page == ui->pageEffect)
        on_effectReset();
    else if (page == ui->pageTrim)
        on_trimReset();
    else if (page == ui->pageCrop)
        on_cropReset();
    else if (page == ui->pageWatermark)
        on_watermarkReset();
}

// Resets all four groups, whether or not their tabs are enabled or present.
void FfVideoEditor::resetAll()
{
    on_effectReset();
    on_trimReset();
    on_cropReset();
    on_watermarkReset();
}

QString FfVideoEditor::textPictureFile() const
{
    return m_textPicture->textFile();
}

bool FfVideoEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is swallowed here, or it would reach the dialog and press its default button. Other
    // keys go on to the text field.
    if (watched == ui->edtWatermarkText)
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    // Arrow keys move the crop or the watermark by one through its spin boxes. The boxes limit the
    // value to their range and run the same handlers as a typed change, so a press at the limit
    // does nothing.
    QSpinBox* horizontal = nullptr;
    QSpinBox* vertical = nullptr;
    if (watched == ui->wdgOrgVideo) {
        horizontal = ui->spinCropLeft;
        vertical = ui->spinCropTop;
    } else if (watched == ui->wdgOutVideo) {
        horizontal = ui->spinWatermarkLeft;
        vertical = ui->spinWatermarkTop;
    } else {
        return QFrame::eventFilter(watched, event);
    }
    switch (key) {
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - 1);
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + 1);
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - 1);
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + 1);
        break;
    default:
        break;
    }
    // Key presses on a viewer end here, arrows or not, and do not reach the viewer itself.
    return true;
}
