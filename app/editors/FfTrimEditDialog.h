#pragma once

#include "SegmentEditDialog.h"
#include "uxDialogBase.h"

#include <QFile>
#include <QImage>

struct CIInput;
class FfTrimItem;
class FfTrimPieceWidget;
class FfVideoModel;
class FfVideoModelItem;
class QFFPreviewWrapper;

namespace Ui {
class FfTrimEditDialog;
}

// The segment (clip) editor: cuts one source into whole-second segments
// with a live preview, orders them and chooses whether they make one file.
// It changes nothing in the list; on OK the caller has it build a new clip.
class FfTrimEditDialog : public uxDialogBase, public SegmentEditDialog
{
    Q_OBJECT

public:
    explicit FfTrimEditDialog(QWidget* parent = nullptr);
    ~FfTrimEditDialog() override;

    uxDialogBase* dialog() override { return this; }
    bool init(const QModelIndex& index) override;
    bool isModified(bool compareNewClip) override;
    bool createNewTrimItem(FfVideoModelItem*& newItem, bool& replace,
                           const QModelIndex& profileIndex) override;
    int currentSelItemIndex() const override;
    bool previewVolume(int& volume) override;
    void setPreviewVolume(bool on, int volume) override;
    FfVideoModelItem* editedTrimItem() const override;
    void retranslateUi();

    // Whether the cached frame can stand for the source at `wanted` seconds.
    bool isCachedImageUsable(double wanted) const;
    bool retrieveThumbnailFromOtherPiece(FfTrimPieceWidget* row);

public slots:
    void reject() override;
    void postDialogInit();
    void onCurrentItemChanged(FfTrimPieceWidget* row);
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnPlayTrimClicked();
    void postBtnPlayTrimClicked();
    void onBtnStopClicked();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool error);
    void postPreviewStopped();
    void onProgressChanged(int position);
    void onBtnTrimStartClicked();
    void onBtnTrimEndClicked();
    void onTrimSeekingBarTrimStartChanged(int value);
    void onTrimSeekingBarTrimEndChanged(int value);
    void onBtnPieceNewClicked();
    void onBtnPieceSplitClicked();
    void onBtnPieceRemoveClicked();
    void onBtnPieceMoveUpClicked();
    void onBtnPieceMoveDownClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onTrimSeekingBarPlayPosPreChanged(int action);
    void onTrimSeekingBarPlayPosChanged(int value);
    void onCurSelPieceWdgTrimStartChanged(int value);
    void onCurSelPieceWdgTrimEndChanged(int value);
    void onGotOutputOriginal(double timestamp);
    void onGotOutputLog(const QString& text);
    void onSeekDone(void* cookie);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool hasVideo() const;
    int sourceLength() const;
    int currentPosition();
    bool initFfPreview();
    void uninitFfPreview();
    void openDebugLog();
    int querySavingModification();

    void createNewPieceImpl(int position);
    void giveNewStartThumbnail(FfTrimPieceWidget* row, int position);
    void seekForStart(FfTrimPieceWidget* row, int value);
    void updateBtnTrimStartEndState(int position);
    void updatePieceCtrlButtonState();
    void updatePlayPosition(int position, int length);
    void updateTrimRangeLabel();
    void updatePiecesInfo();

    Ui::FfTrimEditDialog* ui;
    QFFPreviewWrapper* m_pPreview = nullptr;
    CIInput* m_pInput;
    FfTrimItem* m_pTrimItem = nullptr;
    FfVideoModelItem* m_pSourceItem = nullptr;
    FfVideoModel* m_pModel = nullptr;
    FfTrimPieceWidget* m_pCurSelPiece = nullptr;
    // Rows are named by id: a removed row's address may come back.
    quintptr m_waitingRowId = 0;
    // The waiting row asked for its picture: the next frame is the answer.
    bool m_waitingRowSought = false;
    bool m_bUserSeeking = false;
    bool m_bPlayTrim = false;
    bool m_bSoundOn = true;
    QImage m_cachedImage;
    double m_cachedImageTime = -1.0;
    QFile m_debugLog;
};
