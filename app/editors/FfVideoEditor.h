#pragma once

#include "FfVideoEditorArithmetic.h"
#include "ff_records.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QModelIndex>
#include <QSize>
#include <QString>

#include <memory>

class FfVideoModel;
class FfVideoModelItem;
class QFFPreviewWrapper;
class WatermarkPicture;
namespace Ui {
class FfVideoEditor;
}

// The basic editor: effect, trim, crop and watermark pages over a working
// copy of one entry's input record, with a live preview of its own. The
// entry changes only through GetEditParams.
class FfVideoEditor : public QFrame
{
    Q_OBJECT

public:
    enum Page
    {
        PageEffect = 0,
        PageTrim = 1,
        PageCrop = 2,
        PageWatermark = 3
    };

    explicit FfVideoEditor(QWidget* parent = nullptr);
    ~FfVideoEditor() override;

    // False when the index names no item or neither the item nor its parent
    // has an output; nothing is loaded then.
    bool Init(const QModelIndex& index, int page);
    // False, writing nothing, when the index names no item or Init failed.
    bool GetEditParams(const QModelIndex& index, bool& applyToAll);
    bool isParamsChanged() const;

    void setPreviewVolume(bool soundOn, int volume);
    bool previewVolume(int& volume) const;
    void setAudioMode();
    void resetCurrentPage();
    void resetAll();

    void on_play();

    // What the pages hold now, for the dialog's callers and for tests.
    const CIInput& workingInput() const { return *m_input; }
    QString textPictureFile() const;
    QSize watermarkFrameSize() const { return m_outputFrame; }
    QFFPreviewWrapper* previewBridge() const { return m_pPreview; }

signals:
    void gotOutputLog(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void connectControls();
    bool hasVideo() const;
    QSize sourceSize() const;
    int durationSeconds() const;
    // Gives both viewers their frames and zones; returns the output viewer's
    // picture size.
    QSize layoutViewers();

    // Effect page and play controls.
    void on_effectChanged();
    void on_brightnessChanged(int value);
    void on_contrastChanged(int value);
    void on_saturationChanged(int value);
    void on_hueChanged(int value);
    void on_volumeChanged(int value);
    void on_effectReset();
    void enableVideoEffect(bool enable);
    void on_speakerOn();
    void on_speakerOff();
    bool InitFFPreview(bool sectionOnly);
    // After an end or a Stop: a new bridge holds the first frame, paused.
    void holdStartPicture();
    // Deletes a bridge that is not inside one of its own signals.
    void dropPreview();
    void on_playTrim();
    void on_pause();
    void on_stepFrame();
    void on_stop();
    void on_playPosPreChanged(int action);
    void on_playPosChanged(int value);
    void onProgressChanged(int position);
    void UpdatePlayPos(int position, int total);
    void updateSetPoints();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool error);
    void onGotOutputOriginal();
    void onGotOutputRender();
    void on_showSourceClicked(bool checked);
    void on_showRenderClicked(bool checked);
    void on_aspectRatioChanged(int index);
    int previewVolumeValue(int recordVolume) const;
    // Seconds from 00:00:00 as "hh:mm:ss".
    static QString clockText(int seconds);

    // Trim page.
    void loadTrimPage();
    FfVideoEditorArithmetic::Section section() const;
    void applySection(const FfVideoEditorArithmetic::Section& s);
    void on_trimStartChanged(int seconds);
    void on_trimEndChanged(int seconds);
    void on_trimLengthChanged(int seconds);
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);
    void on_trimStart();
    void on_trimEnd();
    void UpdateTrimRange();
    void on_trimReset();

    // Crop page.
    void loadCropPage();
    void on_cropLeftChanged(int value);
    void on_cropTopChanged(int value);
    void on_cropWidthChanged(int value);
    void on_cropHeightChanged(int value);
    void cropOffsetChanged(bool horizontal, int value);
    void cropSideChanged(bool horizontal, int value);
    void on_cropChanged();
    void onKeepAspectRatioStateChanged(int state);
    void onAspectRatioModeCurrentIndexChanged(int index);
    void onProcKeepAspectRatio(bool keepCurrentZone);
    void onOrgVideoFocusRectChanged(const QRect& rect);
    void on_cropReset();

    // Watermark page.
    void loadWatermarkPage();
    void UpdateWatermarkUsability();
    void showWatermarkTextChoices();
    void on_chkWatermarkEnableStateChanged(int state);
    void on_radioWatermarkTextToggled(bool checked);
    void on_radioWatermarkPicToggled(bool checked);
    void on_edtWatermarkTextEdited(const QString& text);
    void on_btnWatermarkTextFontClicked();
    void on_btnWatermarkTextColorClicked();
    void on_btnWatermarkPicSelClicked();
    void on_spinWatermarkLeftChanged(int value);
    void on_spinWatermarkTopChanged(int value);
    void on_spinWatermarkWidthChanged(int value);
    void on_spinWatermarkHeightChanged(int value);
    void on_spinWatermarkTransparentChanged(int value);
    void onOutVideoFocusRectChanged(const QRect& rect);
    void on_watermarkChanged();
    void on_watermarkReset();
    bool GenTextMarkFile();
    bool PrepareImageMarkFile();
    void setWatermarkBox(const QSize& box);
    bool watermarkInUse() const;
    QString watermarkFileInUse() const;

    Ui::FfVideoEditor* ui;
    QFFPreviewWrapper* m_pPreview = nullptr;
    FfVideoModelItem* m_pItem = nullptr;
    FfVideoModel* m_pModel = nullptr;
    std::unique_ptr<CIInput> m_input;
    const COOutput* m_pOutput = nullptr;
    bool m_loaded = false;

    bool m_cropSync = true;
    bool m_keepAspect = true;
    int m_aspectMode = 0;

    bool m_wmEnabled = false;
    bool m_wmTextMode = true;
    QString m_wmText;
    QFont m_wmFont;
    QColor m_wmColor{255, 255, 255, 255};
    QString m_wmPicture;
    QByteArray m_wmFileBytes;
    std::unique_ptr<WatermarkPicture> m_textPicture;
    bool m_keepBox = false;
    QSize m_outputFrame{0, 0};
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;

    bool m_userSeek = false;
    bool m_trimUpdating = false;
};
