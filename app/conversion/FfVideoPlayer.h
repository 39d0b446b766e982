#pragma once

#include <QFrame>
#include <QModelIndex>

// The main window's preview panel. This first form only carries the interface the
// main window and the list form drive; playing lands with the panel itself.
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

public slots:
    void startPreview();
    void pausePreview();
    void stopPreview();

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);

private:
    QModelIndex m_currentIndex;
    bool m_bSoundOn = true;
    int m_nVolume = 100;
};
