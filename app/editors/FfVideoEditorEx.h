#pragma once

#include "AdvancedEditDialog.h"
#include "FfCropHelper.h"
#include "FfWatermarkHelper.h"
#include "ff_records.h"

#include <QFrame>
#include <QRect>
#include <QSize>

#include <memory>

class FfEditor3DPage;
class FfEditorCropPage;
class FfEditorEffectPage;
class FfEditorWatermarkPage;
class FfVideoModel;
class FfVideoModelItem;
class QFFPreviewWrapper;
namespace Ui {
class FfVideoEditorEx;
}

// The advanced editor's panel: one list entry at a time, edited in working
// copies of its records on five pages with a live preview of its own, and
// written back into the entry only on request.
class FfVideoEditorEx : public QFrame
{
    Q_OBJECT

public:
    // Pages are numbered as the dialog's callers number them.
    using Page = AdvancedEditDialog::Page;

    explicit FfVideoEditorEx(QWidget* parent = nullptr);
    ~FfVideoEditorEx() override;

    bool init(FfVideoModelItem* item);
    void uninit();
    bool isModified();
    bool updateItemData();

    int currentEditPage() const;
    bool isEditPageEnabled(int page) const;
    void changeCurrentEditPage(int page);
    void changeCurrentEditPage(QWidget* page);

    void setPreviewVolume(bool soundOn, int volume);
    bool previewVolume(int& volume) const;
    void updatePlayPosition(int position, int length);

    void updateInputFileInfo(const CIInput* input);
    void updateOutputFileInfo(const CIInput* input, const COOutput* output);

    // The records an entry is edited through: its own, or for a merged entry
    // or a merged clip those of the child at `child` (which is corrected when
    // out of range); false when the entry has none.
    static bool retrieveInputOutputStruct(FfVideoModelItem* item, int& child, CIInput*& input,
                                          FfCropHelper*& crop, FfWatermarkHelper*& watermark,
                                          COOutput*& output, bool& fromChild);

    // What the pages work on.
    Ui::FfVideoEditorEx* form() const { return m_ui; }
    CIInput& workingInput() { return *m_input; }
    FfCropHelper& cropOptions() { return m_crop; }
    FfWatermarkHelper& watermark() { return m_watermark; }
    COOutput* output() const { return m_output; }
    FfVideoModelItem* item() const { return m_item; }
    FfVideoModel* model() const { return m_model; }
    QFFPreviewWrapper* preview() const { return m_preview; }
    QSize watermarkFrame() const { return m_watermarkFrame; }
    double previewScaleX() const { return m_scaleX; }
    double previewScaleY() const { return m_scaleY; }
    bool hasVideo() const;
    bool isFromChild() const { return m_fromChild; }
    int childIndex() const { return m_child; }
    void notifySettingChanged();

    FfEditor3DPage* page3D() const { return m_page3D; }
    FfEditorCropPage* pageCrop() const { return m_pageCrop; }
    FfEditorEffectPage* pageEffect() const { return m_pageEffect; }
    FfEditorWatermarkPage* pageWatermark() const { return m_pageWatermark; }

    // The effect block the preview plays with: the record's volume scaled by
    // the preview volume, 0 while muted.
    CIEffect previewEffect() const;

signals:
    void gotOutputLog(QString strLog);
    void editSettingChanged();

public slots:
    void onShow3DPage();
    void onShowCropPage();
    void onShowEffectPage();
    void onShowWatermarkPage();
    void onShowAudioPage();
    void onPreviewChildItemChanged(int nIndex);
    void onBtnApplyToAllClicked();
    void onBtnRestoreDefaultsClicked();
    void onAllSettingReset();
    void startPreview();
    void pausePreview();
    void stopPreview();
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnStopClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void onPlaySeekingBarPlayPosPreChanged(int nAction);
    void onPlaySeekingBarPlayPosChanged(int nPlayPos);
    void onGotOutputOriginal();
    void onGotOutputRender();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void connectControls();
    struct Records
    {
        CIInput* input = nullptr;
        FfCropHelper* crop = nullptr;
        FfWatermarkHelper* watermark = nullptr;
        COOutput* output = nullptr;
    };
    // The entry's records for a child; false without entry, model or records.
    bool chooseRecords(int& child, bool& fromChild, Records& records) const;
    bool retrieveInputOutputData(int& child, bool& fromChild);
    void updateUIControlData(bool clear);
    void loadViewers();
    void updateEditPageState(bool disableAll);
    QWidget* pageWidget(int page) const;
    bool isPageWidgetEnabled(QWidget* page) const;
    void resetPage(QWidget* page);
    void setWorkingRatios();
    bool initFFPreview();
    bool startFFPreview();
    bool uninitFfPreview();
    // The play controls of a stopped preview; pending events are handled
    // before the viewers change. After an end or a Stop they hold the play
    // range's first frame, paused; after a failure they are cleared.
    void showStopped(bool error);
    void holdStartPicture();

    Ui::FfVideoEditorEx* m_ui;
    QFFPreviewWrapper* m_preview = nullptr;
    FfVideoModelItem* m_item = nullptr;
    FfVideoModel* m_model = nullptr;
    std::unique_ptr<CIInput> m_input;
    COOutput* m_output = nullptr;
    int m_child = -1;
    bool m_fromChild = false;
    FfCropHelper m_crop;
    FfWatermarkHelper m_watermark;
    QSize m_watermarkFrame;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    QSize m_sourceHint{-1, -1};
    QSize m_outputHint{-1, -1};
    QSize m_sourceFrame{-1, -1};
    bool m_userSeeking = false;
    bool m_soundOn = true;
    bool m_loaded = false;
    bool m_childListUpdating = false;
    // Set while uninit stops and deletes the bridge: a Play that the stop's
    // event processing delivers then must not start a bridge about to go.
    bool m_uninitializing = false;

    FfEditor3DPage* m_page3D = nullptr;
    FfEditorCropPage* m_pageCrop = nullptr;
    FfEditorEffectPage* m_pageEffect = nullptr;
    FfEditorWatermarkPage* m_pageWatermark = nullptr;
};
