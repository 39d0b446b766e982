#include "FfVideoPlayer.h"

#include <QtGlobal>

FfVideoPlayer::FfVideoPlayer(QWidget* parent) : QFrame(parent)
{
    setObjectName("ffVideoPlayer");
    setMinimumSize(320, 0);
}

FfVideoPlayer::~FfVideoPlayer() = default;

int FfVideoPlayer::playerState() const
{
    return 0;
}

bool FfVideoPlayer::previewVolume(int& volume) const
{
    volume = m_nVolume;
    return m_bSoundOn;
}

void FfVideoPlayer::setPreviewVolume(bool on, int volume)
{
    m_bSoundOn = on;
    m_nVolume = qBound(0, volume, 100);
}

void FfVideoPlayer::setCurrentItem(const QModelIndex& index)
{
    m_currentIndex = index;
}

void FfVideoPlayer::startPreview() {}

void FfVideoPlayer::pausePreview() {}

void FfVideoPlayer::stopPreview() {}
