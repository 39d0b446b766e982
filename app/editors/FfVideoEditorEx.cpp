/*
 * Runs an editing panel on a private copy of one item's input record. Loading picks the records
 * for the item or one of its children, copies them, then fills the pages and both viewers from the
 * copy. The pages work on that copy and on the crop and watermark settings beside it, while the
 * model's records stay as they are until the panel hands its data over. Comparing and saving look
 * the model's side up again through the item and child index, and which pages are enabled decides
 * what is compared, flagged and reset.
 */
#include "FfVideoEditorEx.h"

#include "AdvancedEditRules.h"
#include "FfEditor3DPage.h"
#include "FfEditorCropPage.h"
#include "FfEditorEffectPage.h"
#include "FfEditorWatermarkPage.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "PreviewArithmetic.h"
#include "SameWidth.h"
#include "ui_FfVideoEditorEx.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"

#include <QFileInfo>
#include <QKeyEvent>

#include <cmath>
#include <cstring>

namespace {

// Doubles differ when not equal, and also when either is not a number.
bool differs(double a, double b)
{
    return !(a == b) || std::isnan(a) || std::isnan(b);
}

} // namespace

FfVideoEditorEx::FfVideoEditorEx(QWidget* parent)
    : QFrame(parent), m_ui(new Ui::FfVideoEditorEx), m_input(new CIInput)
{
    // The record starts as all zeros, so hasVideo reads a video count of 0 until a real record is
    // copied in.
    std::memset(static_cast<void*>(m_input.get()), 0, sizeof(CIInput));
    m_watermark.buildUsableTextWatermarkFilePath();

    m_ui->setupUi(this);
    m_page3D = new FfEditor3DPage(this);
    m_pageCrop = new FfEditorCropPage(this);
    m_pageEffect = new FfEditorEffectPage(this);
    m_pageWatermark = new FfEditorWatermarkPage(this);
    // This calls into the 3D and crop pages, so it has to come after they are created. m_loaded
    // decides whether it fills the info lines or clears them.
    retranslateUi();

    // These three filters feed eventFilter: arrow keys on the two viewers move the crop and
    // watermark boxes, and Return in the text field is swallowed.
    m_ui->frmOrgVideoViewer->installEventFilter(this);
    m_ui->frmOutVideoViewer->installEventFilter(this);
    m_ui->edtWatermarkText->installEventFilter(this);

    for (QSlider* slider :
         {static_cast<QSlider*>(m_ui->slider3DDepth), static_cast<QSlider*>(m_ui->sliderBrightness),
          static_cast<QSlider*>(m_ui->sliderContrast), static_cast<QSlider*>(m_ui->sliderSaturation),
          static_cast<QSlider*>(m_ui->sliderHue), static_cast<QSlider*>(m_ui->outputVolume)}) {
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(25);
    }

    m_ui->labelInfoSperator->hide();
    m_ui->btnPause->hide();
    m_ui->btnPlay->show();
    m_ui->btnPlay->setEnabled(false);
    m_ui->btnStepFrame->setEnabled(false);
    m_ui->btnStop->setEnabled(false);
    m_ui->btnSpeakerOff->hide();
    m_ui->btnSpeakerOn->show();
    m_ui->Info->hide();
    m_ui->playSeekingBar->setEnabled(false);

    m_ui->frmOrgVideoContainer->hide();
    m_ui->btnApplyToAll->hide();
    m_ui->cmbChildItem->hide();
    changeCurrentEditPage(m_ui->page3D);
    connectControls();
}

FfVideoEditorEx::~FfVideoEditorEx()
{
    // Deleting the bridge ends its preview; a stop here would handle events
    // while the dialog around the panel is half gone.
    m_uninitializing = true;
    uninitFfPreview();
    delete m_ui;
    // The constructor built this file's path. It is removed last, once the preview bridge that may
    // have been showing it has gone.
    m_watermark.removeTextWatermarkFile();
}

void FfVideoEditorEx::connectControls()
{
    connect(m_ui->btn3D, &QToolButton::clicked, this, &FfVideoEditorEx::onShow3DPage);
    connect(m_ui->btnCrop, &QToolButton::clicked, this, &FfVideoEditorEx::onShowCropPage);
    connect(m_ui->btnEffect, &QToolButton::clicked, this, &FfVideoEditorEx::onShowEffectPage);
    connect(m_ui->btnWatermark, &QToolButton::clicked, this, &FfVideoEditorEx::onShowWatermarkPage);
    connect(m_ui->btnAudio, &QToolButton::clicked, this, &FfVideoEditorEx::onShowAudioPage);
    // In Qt 5 currentIndexChanged has an int and a string overload, so the int one has to be
    // named. The signal also fires when code fills or clears the list, which is why the slot
    // checks m_childListUpdating.
    connect(m_ui->cmbChildItem, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FfVideoEditorEx::onPreviewChildItemChanged);
    connect(m_ui->btnPlay, &QToolButton::clicked, this, &FfVideoEditorEx::onBtnPlayClicked);
    connect(m_ui->btnPause, &QToolButton::clicked, this, &FfVideoEditorEx::onBtnPauseClicked);
    connect(m_ui->btnStepFrame, &QToolButton::clicked, this, &FfVideoEditorEx::onBtnStepFrameClicked);
    connect(m_ui->btnStop, &QToolButton::clicked, this, &FfVideoEditorEx::onBtnStopClicked);
    connect(m_ui->btnSpeakerOn, &QToolButton::clicked, this, &FfVideoEditorEx::onBtnSpeakerOnClicked);
    connect(m_ui->btnSpeakerOff, &QToolButton::clicked, this, &FfVideoEditorEx::onBtnSpeakerOffClicked);
    connect(m_ui->previewVolume, &QSlider::valueChanged, this, &FfVideoEditorEx::onPreviewVolumeChanged);
    connect(m_ui->playSeekingBar, &QSlider::actionTriggered, this,
            &FfVideoEditorEx::onPlaySeekingBarPlayPosPreChanged);
    connect(m_ui->playSeekingBar, &QSlider::valueChanged, this,
            &FfVideoEditorEx::onPlaySeekingBarPlayPosChanged);
    connect(m_ui->btnApplyToAll, &QPushButton::clicked, this, &FfVideoEditorEx::onBtnApplyToAllClicked);
    connect(m_ui->btnRestoreDefaults, &QPushButton::clicked, this,
            &FfVideoEditorEx::onBtnRestoreDefaultsClicked);
}

void FfVideoEditorEx::retranslateUi()
{
    m_page3D->retranslate();
    m_pageCrop->retranslate();
    if (m_loaded) {
        // When the record is borrowed from a child it does not describe the whole item, so the
        // input line is given no record. updateUIControlData follows the same rule.
        updateInputFileInfo(m_fromChild ? nullptr : m_input.get());
        updateOutputFileInfo(m_input.get(), m_output);
    } else {
        updateInputFileInfo(nullptr);
        updateOutputFileInfo(nullptr, nullptr);
    }
    SameWidth::apply({m_ui->btnPlay, m_ui->btnPause});
    SameWidth::apply({m_ui->btnSpeakerOn, m_ui->btnSpeakerOff});
}

void FfVideoEditorEx::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The generated texts are replaced first. The panel's own pass then puts the file info
        // back and evens out the button widths, which depend on the new words.
        m_ui->retranslateUi(this);
        retranslateUi();
    }
}

bool FfVideoEditorEx::hasVideo() const
{
    return m_input->mediaInfo.videoCount > 0;
}

void FfVideoEditorEx::notifySettingChanged()
{
    emit editSettingChanged();
}

// Finds the records to edit. The item's own input wins; otherwise a merged item or a merged trim
// clip lends one child's input, crop and watermark, and fromChild is set. The child argument goes
// in and out: an index out of range, such as the -1 that init passes, is replaced by a usable one.
// On false some pointers may already be set, so callers use them only after true.
bool FfVideoEditorEx::retrieveInputOutputStruct(FfVideoModelItem* item, int& child, CIInput*& input,
                                                FfCropHelper*& crop, FfWatermarkHelper*& watermark,
                                                COOutput*& output, bool& fromChild)
{
    fromChild = false;
    input = nullptr;
    crop = nullptr;
    watermark = nullptr;
    output = nullptr;
    if (!item)
        return false;
    FfVideoModelItem* source = nullptr;
    if (item->input()) {
        source = item;
    } else if (item->itemType() == FfVideoModelItem::TypeMerged) {
        // With no valid row asked for, the merged item is first asked for a source with video, so
        // that there is a picture to edit. Row 0 is taken only when it offers none.
        if (child < 0 || child >= item->itemCount()) {
            auto* merged = qobject_cast<FfMergedItem*>(item);
            source = merged ? merged->firstVideoSourceItem(child) : nullptr;
            if (!source) {
                child = 0;
                source = item->item(0);
            }
        } else {
            source = item->item(child);
        }
        fromChild = true;
    } else if (item->itemType() == FfVideoModelItem::TypeTrim) {
        auto* clip = qobject_cast<FfTrimItem*>(item);
        if (!clip || !clip->isMerged())
            return false;
        if (child < 0 || child >= item->itemCount())
            child = 0;
        source = item->item(child);
        fromChild = true;
    } else {
        return false;
    }
    if (!source)
        return false;
    input = source->input();
    crop = source->ffCropHelper();
    watermark = source->ffWatermarkHelper();

    // The output comes from the item being edited, even when the input came from a child. An item
    // without one borrows its parent's first output, but only as a media input under a merged item
    // or as trim media under a merged clip. Any other item ends with a null output and the call
    // fails.
    if (item->outputCount(false) != 0) {
        output = item->output(0, false);
    } else {
        FfVideoModelItem* parent = item->parentItem();
        const int type = item->itemType();
        const bool mergedParent = parent && parent->itemType() == FfVideoModelItem::TypeMerged;
        auto* parentClip = qobject_cast<FfTrimItem*>(parent);
        if ((type == FfVideoModelItem::TypeMediaInput && mergedParent) ||
            (type == FfVideoModelItem::TypeTrimMedia && parentClip && parentClip->isMerged()))
            output = parent->output(0, false);
    }
    return input && crop && watermark && output;
}

bool FfVideoEditorEx::chooseRecords(int& child, bool& fromChild, Records& r) const
{
    return m_item && m_model &&
           retrieveInputOutputStruct(m_item, child, r.input, r.crop, r.watermark, r.output, fromChild);
}

// Refills the working copy from the model. When no records are found it returns before the copy,
// so the previous working record is still in place.
bool FfVideoEditorEx::retrieveInputOutputData(int& child, bool& fromChild)
{
    Records r;
    if (!chooseRecords(child, fromChild, r))
        return false;
    const FfWatermarkHelper* watermark = r.watermark;
    std::memcpy(static_cast<void*>(m_input.get()), r.input, sizeof(CIInput));
    // A trim length under half a second counts as no trim set, so the section becomes the full
    // duration: a stored 0 on a 90 second source is loaded as 90.
    if (m_input->trimLength < 0.5)
        m_input->trimLength = m_input->mediaInfo.duration;
    m_output = r.output;
    m_crop = *r.crop;
    // The raw copy also brought over the model's file pointer. It is dropped here and set again
    // only for an enabled watermark with a usable file, then pointing into the panel's own
    // m_watermark.fileBytes. Changing that array can move its data, so wmFile has to be set again
    // after any such change.
    m_input->wmFile = nullptr;
    m_watermark.takeSettings(*watermark);
    m_watermark.fileBytes.clear();
    if (watermark->enabled && m_watermark.chooseFileInUse())
        m_input->wmFile = m_watermark.fileBytes.constData();
    m_watermark.takeRatios(*watermark);
    return true;
}

// Loads an item into the panel. A null item, or one without a model, is refused with the panel
// left as it was. When the records can't be found the new item is still remembered, but the
// controls are emptied and disabled.
bool FfVideoEditorEx::init(FfVideoModelItem* item)
{
    if (!item || !item->model())
        return false;
    m_item = item;
    m_model = item->model();
    // -1 is out of range for every child list, so the lookup chooses the starting row itself and
    // writes it back here.
    m_child = -1;
    m_fromChild = false;
    m_output = nullptr;

    m_childListUpdating = true;
    m_ui->cmbChildItem->clear();
    m_childListUpdating = false;

    const bool ok = retrieveInputOutputData(m_child, m_fromChild);
    if (ok && m_fromChild) {
        // Adding the first row and selecting m_child both emit currentIndexChanged. The flag keeps
        // those signals from being taken for a user's choice and loading the record a second time.
        m_childListUpdating = true;
        for (int i = 0; i < item->itemCount(); ++i) {
            FfVideoModelItem* row = item->item(i);
            const QString name = row ? row->name() : QString();
            m_ui->cmbChildItem->addItem(QIcon(), name);
            m_ui->cmbChildItem->setItemData(i, name, Qt::ToolTipRole);
        }
        m_ui->cmbChildItem->setCurrentIndex(m_child);
        m_childListUpdating = false;
    }
    updateUIControlData(!ok);
    return ok;
}

// Switches a merged item to another child. The 3D choice is read from the page before anything is
// torn down and written over the newly loaded record, so it carries from child to child, while the
// rest of the record comes from the chosen child.
void FfVideoEditorEx::onPreviewChildItemChanged(int nIndex)
{
    if (m_childListUpdating || !m_fromChild || nIndex == m_child || nIndex < 0)
        return;
    int depth = 0;
    bool swap = false;
    const int type = m_page3D->get3DOutputType(depth, swap);
    uninit();
    m_child = nIndex;
    const bool ok = retrieveInputOutputData(m_child, m_fromChild);
    m_input->out3D = type;
    m_input->depth = depth;
    m_input->swap = swap ? 1 : 0;
    // The flag follows the carried type, because loadViewers looks at out3D only while CI_FLAG_3D
    // is set. Without this line the flag of the new child's record would decide.
    if (type != 0)
        m_input->flags |= CI_FLAG_3D;
    else
        m_input->flags &= ~CI_FLAG_3D;
    updateUIControlData(!ok);
}

// Brings every control in line with the working copy, or empties them when there is nothing to
// show. m_loaded is set first, as retranslateUi and the apply-to-all button rely on it.
void FfVideoEditorEx::updateUIControlData(bool clear)
{
    m_loaded = !clear;
    if (clear) {
        updateEditPageState(true);
        updateInputFileInfo(nullptr);
        updateOutputFileInfo(nullptr, nullptr);
        m_ui->cmbChildItem->hide();
        m_ui->btnPlay->setEnabled(false);
        m_ui->playSeekingBar->setRange(0, 1);
        m_ui->playSeekingBar->setUsableRange(0, 0);
        m_ui->playSeekingBar->setValue(0);
        updatePlayPosition(0, 0);
        m_ui->playSeekingBar->setEnabled(false);
        for (uxVideoOperationViewer* viewer : {m_ui->frmOrgVideoViewer, m_ui->frmOutVideoViewer}) {
            viewer->setShowFocusZone(false);
            viewer->setShowStaticPicture(false, QString());
        }
        return;
    }
    const CIInput& input = *m_input;
    updateEditPageState(false);
    updateInputFileInfo(m_fromChild ? nullptr : m_input.get());
    updateOutputFileInfo(m_input.get(), m_output);
    m_ui->cmbChildItem->setVisible(m_fromChild);
    m_ui->btnPlay->setEnabled(true);

    const PreviewArithmetic::PlayRange range =
        PreviewArithmetic::playRange(input.trimStart, input.trimLength, input.mediaInfo.duration);
    // The range goes in before the value because a slider clamps its value to the current range.
    // The usable end truncates the sum, not its parts: start 10.5 and length 20.7 give 10 to 31,
    // not 30.
    m_ui->playSeekingBar->setRange(0, range.maximum);
    m_ui->playSeekingBar->setUsableRange(int(input.trimStart), int(input.trimStart + input.trimLength));
    m_ui->playSeekingBar->setValue(int(input.trimStart));
    updatePlayPosition(int(input.trimStart), int(input.mediaInfo.duration));

    m_page3D->set3DOutputType(input.out3D, input.depth, input.swap != 0);
    m_pageCrop->load();
    m_pageEffect->load();
    // The frame has to be known before loadViewers, which places the watermark box in it. The
    // viewers come last because they also read the watermark's enabled state and call back into
    // the crop page.
    m_watermarkFrame = AdvancedEditRules::watermarkFrame(input, m_output);
    m_pageWatermark->load();
    loadViewers();
}

void FfVideoEditorEx::loadViewers()
{
    const CIInput& input = *m_input;
    const AVFileMediaInfo& info = input.mediaInfo;
    const QSize source(info.width, info.height);
    uxVideoOperationViewer* org = m_ui->frmOrgVideoViewer;
    uxVideoOperationViewer* out = m_ui->frmOutVideoViewer;
    // These sizes stand when a side has no video to measure, so the hints and the source frame are
    // never left over from the item loaded before.
    m_sourceHint = m_outputHint = m_sourceFrame = QSize(100, 100);
    org->reset();
    out->reset();
    const bool video = hasVideo();
    bool is3D = false, topBottom = false, half = false;
    if (video) {
        // Both hints are measured against the output viewer's width. The source viewer's container
        // is shown only on the crop and effect pages, so its own width may not be laid out yet.
        m_sourceHint = org->calcVideoHint(out->width(), source, info.darNum, info.darDen);
        FfEditor3DPage::getInput3DScreenInfo(input.in3D, is3D, topBottom, half);
        org->setInputVideo(m_sourceHint, is3D, topBottom, half);
        org->setLogicVideo(source, info.darNum, info.darDen,
                           QRect(input.crop.left, input.crop.top, input.crop.width, input.crop.height),
                           QSize(16, 16));
        m_pageCrop->onProcKeepAspectRatio(true);
        m_sourceFrame = PreviewArithmetic::frameSize(source);
    }
    const bool keepsBoth = m_output && m_output->outputControl == CO_AUDIO_AND_VIDEO;
    // A merged item can have a sound-only child selected and still produce video. The output
    // viewer is then given its frame and shows no still picture, while the source viewer shows the
    // audio picture.
    if (video || (m_fromChild && keepsBoth)) {
        // A 3D type left in the record counts only while its flag is set; otherwise type 0 is
        // passed on.
        FfEditor3DPage::getOutput3DScreenInfo((input.flags & CI_FLAG_3D) ? input.out3D : 0, is3D, topBottom,
                                              half);
        const QSize ratio = AdvancedEditRules::outputViewRatio(input, m_output);
        const int aspectW = ratio.width();
        const int aspectH = ratio.height();
        m_outputHint = out->calcVideoHint(out->width(), m_watermarkFrame, aspectW, aspectH);
        out->setInputVideo(m_outputHint, is3D, topBottom, half);
        out->setLogicVideo(m_watermarkFrame, aspectW, aspectH,
                           QRect(input.wmX, input.wmY, input.wmW, input.wmH), QSize(16, 16));
    }
    out->setMaskUnfocusZone(false);
    if (video) {
        org->setShowFocusZone(true);
        out->setShowFocusZone(m_watermark.enabled);
        org->setShowStaticPicture(false, QString());
        out->setShowStaticPicture(false, QString());
        return;
    }
    org->setShowFocusZone(false);
    out->setShowFocusZone(false);
    QString picture = uxSrcMgr::instance()->productResourceRoot() + "/audiopreview_edit.png";
    // The product's own picture is preferred, and the general audio preview picture is used when
    // that file does not exist.
    if (!QFileInfo::exists(picture))
        picture = uxSrcMgr::instance()->previewAudioPicturePath();
    org->setShowStaticPicture(true, picture);
    if (m_fromChild && keepsBoth)
        out->setShowStaticPicture(false, QString());
    else
        out->setShowStaticPicture(true, picture);
}

QWidget* FfVideoEditorEx::pageWidget(int page) const
{
    switch (page) {
    case AdvancedEditDialog::Page3D:
        return m_ui->page3D;
    case AdvancedEditDialog::PageCrop:
        return m_ui->pageCrop;
    case AdvancedEditDialog::PageEffect:
        return m_ui->pageEffect;
    case AdvancedEditDialog::PageWatermark:
        return m_ui->pageWatermark;
    case AdvancedEditDialog::PageAudio:
        return m_ui->pageAudio;
    default:
        return nullptr;
    }
}

bool FfVideoEditorEx::isPageWidgetEnabled(QWidget* page) const
{
    // Asking relative to the stacked widget ignores a disabled panel or dialog above it, so a page
    // counts as enabled by its own state alone. A null page, which pageWidget returns for an
    // unknown number, counts as disabled.
    return page && page->isEnabledTo(m_ui->stackedWidget);
}

// Takes the model's verdict on 3D, video and audio editing for this item and applies it to each
// page together with its button. Crop, effect and watermark share the video verdict. disableAll
// skips the questions, so it works without an item or model.
void FfVideoEditorEx::updateEditPageState(bool disableAll)
{
    const bool threeD = !disableAll && m_model && m_model->is3DEditCanPerformed(m_item);
    const bool video = !disableAll && m_model && m_model->isVideoEditCanPerformed(m_item);
    const bool audio = !disableAll && m_model && m_model->isAudioEditCanPerformed(m_item);
    m_ui->btn3D->setEnabled(threeD);
    m_ui->page3D->setEnabled(threeD);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_ui->btnCrop, m_ui->pageCrop, m_ui->btnEffect, m_ui->pageEffect,
                                         m_ui->btnWatermark, m_ui->pageWatermark})
        w->setEnabled(video);
    m_ui->btnAudio->setEnabled(audio);
    m_ui->pageAudio->setEnabled(audio);

    QWidget* current = m_ui->stackedWidget->currentWidget();
    // The current page is kept if it is still allowed, so loading another item does not move the
    // user. Otherwise the first enabled page in enum order is shown: for a sound-only item that
    // would be the audio page. With nothing allowed the page stays and only the buttons go grey.
    if ((threeD || video || audio) && (current == m_ui->pageNone || !isPageWidgetEnabled(current))) {
        for (int page = AdvancedEditDialog::Page3D; page <= AdvancedEditDialog::PageAudio; ++page) {
            if (isPageWidgetEnabled(pageWidget(page))) {
                changeCurrentEditPage(pageWidget(page));
                break;
            }
        }
    }
    // Worked out again here because no page change may have happened above, and then the two
    // buttons would keep the state of the previous item.
    const bool enabled = isPageWidgetEnabled(m_ui->stackedWidget->currentWidget()) &&
                         m_ui->stackedWidget->currentWidget() != m_ui->pageNone;
    m_ui->btnApplyToAll->setEnabled(enabled);
    m_ui->btnRestoreDefaults->setEnabled(enabled);
}

void FfVideoEditorEx::changeCurrentEditPage(QWidget* page)
{
    if (!page)
        return;
    m_ui->stackedWidget->setCurrentWidget(page);
    m_ui->btn3D->setChecked(page == m_ui->page3D);
    m_ui->btnCrop->setChecked(page == m_ui->pageCrop);
    m_ui->btnEffect->setChecked(page == m_ui->pageEffect);
    m_ui->btnWatermark->setChecked(page == m_ui->pageWatermark);
    m_ui->btnAudio->setChecked(page == m_ui->pageAudio);
    m_ui->frmOrgVideoContainer->setVisible(page == m_ui->pageCrop || page == m_ui->pageEffect);
    // Only the effect and watermark pages offer this button, matching the two cases
    // onBtnApplyToAllClicked handles. A page added to one place needs adding to the other.
    m_ui->btnApplyToAll->setVisible(page == m_ui->pageEffect || page == m_ui->pageWatermark);
    const bool enabled = isPageWidgetEnabled(page) && page != m_ui->pageNone;
    m_ui->btnApplyToAll->setEnabled(enabled);
    m_ui->btnRestoreDefaults->setEnabled(enabled);
}

void FfVideoEditorEx::changeCurrentEditPage(int page)
{
    if (QWidget* w = pageWidget(page))
        changeCurrentEditPage(w);
}

int FfVideoEditorEx::currentEditPage() const
{
    QWidget* current = m_ui->stackedWidget->currentWidget();
    for (int page = AdvancedEditDialog::Page3D; page <= AdvancedEditDialog::PageAudio; ++page) {
        if (pageWidget(page) == current)
            return page;
    }
    return AdvancedEditDialog::PageNone;
}

bool FfVideoEditorEx::isEditPageEnabled(int page) const
{
    return isPageWidgetEnabled(pageWidget(page));
}

void FfVideoEditorEx::onShow3DPage()
{
    changeCurrentEditPage(m_ui->page3D);
}

void FfVideoEditorEx::onShowCropPage()
{
    changeCurrentEditPage(m_ui->pageCrop);
}

void FfVideoEditorEx::onShowEffectPage()
{
    changeCurrentEditPage(m_ui->pageEffect);
}

void FfVideoEditorEx::onShowWatermarkPage()
{
    changeCurrentEditPage(m_ui->pageWatermark);
}

void FfVideoEditorEx::onShowAudioPage()
{
    changeCurrentEditPage(m_ui->pageAudio);
}

// Compares the working copy with the model's current records, looked up again on each call. Only
// enabled pages count, since a page the user can't reach has no edits to lose. A vanished item or
// missing records give false.
bool FfVideoEditorEx::isModified()
{
    if (!m_model || !m_item || !m_model->isItemValid(m_item))
        return false;
    // The lookup may rewrite the index it is given, so it works on a local copy and m_child stays
    // as it is.
    int child = m_child;
    bool fromChild = false;
    Records r;
    if (!chooseRecords(child, fromChild, r))
        return false;
    const CIInput* in = r.input;
    const FfCropHelper* crop = r.crop;
    const FfWatermarkHelper* wm = r.watermark;
    const CIInput& w = *m_input;
    if (isEditPageEnabled(AdvancedEditDialog::Page3D) &&
        (in->out3D != w.out3D || in->depth != w.depth || in->swap != w.swap))
        return true;
    if (isEditPageEnabled(AdvancedEditDialog::PageCrop)) {
        if (in->crop.left != w.crop.left || in->crop.top != w.crop.top || in->crop.width != w.crop.width ||
            in->crop.height != w.crop.height || in->zoom != w.zoom || crop->keepAspect != m_crop.keepAspect)
            return true;
        // The aspect mode has an effect only while the aspect is kept. The test above has already
        // made sure both sides agree on that, so checking the stored one is enough.
        if (crop->keepAspect && crop->aspectMode != m_crop.aspectMode)
            return true;
    }
    if (isEditPageEnabled(AdvancedEditDialog::PageEffect)) {
        if (differs(in->effect.brightness, w.effect.brightness) ||
            differs(in->effect.contrast, w.effect.contrast) || differs(in->effect.hue, w.effect.hue) ||
            differs(in->effect.saturation, w.effect.saturation) ||
            in->effect.deinterlace != w.effect.deinterlace)
            return true;
    }
    if (isEditPageEnabled(AdvancedEditDialog::PageWatermark)) {
        if (wm->enabled != m_watermark.enabled || in->wmX != w.wmX || in->wmY != w.wmY || in->wmW != w.wmW ||
            in->wmH != w.wmH || in->wmTrans != w.wmTrans)
            return true;
        // Text and picture details matter only for an enabled watermark, and only those of the
        // mode in use: another picture path chosen while text mode is on is no change.
        if (wm->enabled) {
            if (wm->textMode != m_watermark.textMode)
                return true;
            if (!wm->textMode && wm->pictureFile != m_watermark.pictureFile)
                return true;
            if (wm->textMode && (wm->text != m_watermark.text || wm->font != m_watermark.font ||
                                 wm->color != m_watermark.color))
                return true;
        }
    }
    if (isEditPageEnabled(AdvancedEditDialog::PageAudio) && in->effect.volume != w.effect.volume)
        return true;
    return false;
}

// Turns the watermark box from pixels into ratios of the frame it was placed in. It runs just
// before the settings are handed to the model, so the ratios match the box as it stands at that
// moment.
void FfVideoEditorEx::setWorkingRatios()
{
    const AdvancedEditRules::Ratios r = AdvancedEditRules::watermarkRatios(
        QRect(m_input->wmX, m_input->wmY, m_input->wmW, m_input->wmH), m_watermarkFrame);
    m_watermark.xRatio = r.x;
    m_watermark.yRatio = r.y;
    m_watermark.widthRatio = r.width;
    m_watermark.heightRatio = r.height;
}

// Hands the working data to the item and returns its answer. The record passed on is a local copy
// that ends with this call, and the panel's own flags are not changed by it.
bool FfVideoEditorEx::updateItemData()
{
    if (!m_model || !m_item || !m_model->isItemValid(m_item))
        return false;
    CIInput copy;
    std::memcpy(static_cast<void*>(&copy), m_input.get(), sizeof(CIInput));
    // The flags are rebuilt from the pages that are enabled, not from what was edited: a usable 3D
    // page sets its flag even with output type 0. Effect and audio share one flag because the
    // volume is stored inside the effect settings.
    copy.flags = 0;
    if (isEditPageEnabled(AdvancedEditDialog::Page3D))
        copy.flags |= CI_FLAG_3D;
    if (isEditPageEnabled(AdvancedEditDialog::PageCrop))
        copy.flags |= CI_FLAG_CROP;
    if (isEditPageEnabled(AdvancedEditDialog::PageEffect) || isEditPageEnabled(AdvancedEditDialog::PageAudio))
        copy.flags |= CI_FLAG_EFFECT;
    if (isEditPageEnabled(AdvancedEditDialog::PageWatermark)) {
        copy.flags |= CI_FLAG_WATERMARK;
        setWorkingRatios();
    }
    return m_item->updateInputData(&copy, &m_crop, &m_watermark);
}

void FfVideoEditorEx::onBtnApplyToAllClicked()
{
    const int page = currentEditPage();
    if (!m_model || !m_loaded || !isEditPageEnabled(page))
        return;
    const int answer = uxMessageBox::question(
        this, tr("Edit"), tr("Are you sure you want to apply the settings to all items?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
    // Closing the box or choosing No leaves the other items alone. On Yes the working copy goes
    // straight to the model, so edits not yet saved to this item are applied too.
    if (answer != QDialogButtonBox::Yes)
        return;
    if (page == AdvancedEditDialog::PageEffect) {
        m_model->applyEffect2All(m_input.get(), false);
        notifySettingChanged();
    } else if (page == AdvancedEditDialog::PageWatermark) {
        setWorkingRatios();
        m_model->applyWatermark2All(m_input.get(), &m_watermark);
        notifySettingChanged();
    }
}

// Resets one page by handing over to the object that owns its controls. Disabled pages are
// skipped, so onAllSettingReset can walk through every page without touching settings that don't
// apply. The audio reset belongs to the effect page object.
void FfVideoEditorEx::resetPage(QWidget* page)
{
    if (!isPageWidgetEnabled(page))
        return;
    if (page == m_ui->page3D)
        m_page3D->on3DSettingReset();
    else if (page == m_ui->pageCrop)
        m_pageCrop->onCropSettingReset();
    else if (page == m_ui->pageEffect)
        m_pageEffect->onEffectSettingReset();
    else if (page == m_ui->pageWatermark)
        m_pageWatermark->onWatermarkSettingReset();
    else if (page == m_ui->pageAudio)
        m_pageEffect->onAudioSettingReset();
}

void FfVideoEditorEx::onBtnRestoreDefaultsClicked()
{
    resetPage(m_ui->stackedWidget->currentWidget());
}

void FfVideoEditorEx::onAllSettingReset()
{
    for (int page = AdvancedEditDialog::Page3D; page <= AdvancedEditDialog::PageAudio; ++page)
        resetPage(pageWidget(page));
}

bool FfVideoEditorEx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return is consumed here so it can't travel on and press the dialog's default button while
    // text is being typed. Other keys give false and reach the field as usual.
    if (watched == m_ui->edtWatermarkText)
        return key == Qt::Key_Return;
    QSpinBox* horizontal = nullptr;
    QSpinBox* vertical = nullptr;
    if (watched == m_ui->frmOrgVideoViewer) {
        horizontal = m_ui->spinCropLeft;
        vertical = m_ui->spinCropTop;
    } else if (watched == m_ui->frmOutVideoViewer) {
        horizontal = m_ui->spinWatermarkLeft;
        vertical = m_ui->spinWatermarkTop;
    } else {
        return QFrame::eventFilter(watched, event);
    }
    // Arrow keys go through the spin boxes instead of changing the record directly, so the boxes'
    // own ranges limit the move and their change signals fire as if the user had clicked.
    switch (key) {
    case Qt::Key_Left:
        horizontal->stepBy(-1);
        break;
    case Qt::Key_Right:
        horizontal->stepBy(1);
        break;
    case Qt::Key_Up:
        vertical->stepBy(-1);
        break;
    case Qt::Key_Down:
        vertical->stepBy(1);
        break;
    default:
        break;
    }
    // Every key press on a viewer ends here, arrows or not, so none of them goes on to move the
    // keyboard focus or trigger something in the dialog.
    return true;
}
