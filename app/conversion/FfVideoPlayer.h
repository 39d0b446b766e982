#pragma once

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QSize>

#include <array>

class FfVideoControlBar;
class FfVideoModelItem;
class QAbstractSlider;
class QFFPreviewWrapper;
class QToolButton;
class uxPlaySeekingBar;
class uxVideoFullScreenViewer;
class uxVideoViewer;
class QImage;
struct CIInput;
namespace Ui {
class FfVideoPlayer;
}

// The main window's preview panel: plays the list entry the user selected
// through a preview bridge of its own, with seeking, frame steps, snapshots,
// volume and a full-screen view whose floating control bar mirrors the panel.
class FfVideoPlayer : public QFrame
{
    Q_OBJECT
public:
    explicit FfVideoPlayer(QWidget* parent = nullptr);
    ~FfVideoPlayer() override;

    // 0 stopped (or no preview engine), 1 paused, 2 playing.
    int playerState() const;

    bool previewVolume(int& volume) const;
    void setPreviewVolume(bool on, int volume);

    void setCurrentItem(const QModelIndex& index);

    void showSourceVideoFullScreen();
    void showRenderVideoFullScreen();
    void createFullScreenViewer();
    void destroyFullScreenViewer();

    QFFPreviewWrapper* previewWrapper() const { return m_pPreview; }
    FfVideoControlBar* controlBar() const { return m_pControlBar; }
    uxVideoFullScreenViewer* fullScreenViewer() const { return m_pFullScreenViewer; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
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
    void onBtnOpenSnapshotFolder();
    void onBtnSnapClicked();
    void onBtnThumbnailClicked();
    void onPlaySeekingBarPlayPosPreChanged(int nAction);
    void onPlaySeekingBarPlayPosChanged(int nPlayPos);
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void onGotOutputPicture();
    void onGotOutputOriginal();
    void onGotOutputRender();
    void hideFullScreenViewer();

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The buttons and bars that the panel and the full-screen bar both have.
    struct Controls
    {
        QToolButton* play;
        QToolButton* pause;
        QToolButton* stepFrame;
        QToolButton* stop;
        QToolButton* snap;
        QToolButton* thumbnail;
        QToolButton* speakerOn;
        QToolButton* speakerOff;
        QAbstractSlider* volume;
        uxPlaySeekingBar* seek;
    };

    void wireControlBar();
    // The current item while it is still in its list; a vanished item is
    // forgotten here, so no record of it is ever touched.
    FfVideoModelItem* checkedCurrentItem();
    CIInput* checkedCurrentInput();
    int currentDuration();
    bool startFFPreview();
    void updatePlayRangeState();
    void updatePlayPosition(int elapsed, int total);
    void setSoundOn(bool on);
    void showFullScreen(const QSize& viewSize, bool& shownThere);
    void showStaticPictures(const QString& path);
    void drawFrame(bool (QFFPreviewWrapper::*fetch)(QImage&), uxVideoViewer* view, bool fullScreen);
    void reportSnapshotFailure(const QString& path);

    Ui::FfVideoPlayer* ui;
    std::array<Controls, 2> m_controls;
    QFFPreviewWrapper* m_pPreview = nullptr;
    QPointer<FfVideoModelItem> m_pCurrentItem;
    CIInput* m_pCurrentInput = nullptr;
    bool m_bUserSeek = false;
    bool m_bThumbnail = false;
    bool m_bSoundOn = true;
    QSize m_sizeSourceView{-1, -1};
    QSize m_sizeRenderView{-1, -1};
    FfVideoControlBar* m_pControlBar = nullptr;
    uxVideoFullScreenViewer* m_pFullScreenViewer = nullptr;
    bool m_bSourceFullScreen = false;
    bool m_bRenderFullScreen = false;
};
