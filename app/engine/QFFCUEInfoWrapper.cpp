#include "QFFCUEInfoWrapper.h"

#include "cue_additions.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// libcue's parser keeps global state.
QMutex& parserLock()
{
    static QMutex lock;
    return lock;
}

long firstIndexOf(const Track* track)
{
    for (int i = 0; i < 100; ++i) {
        const long frames = track_get_index(track, i);
        if (frames >= 0)
            return frames;
    }
    return -1;
}

bool sameText(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

} // namespace

QFFCUEInfoWrapper::QFFCUEInfoWrapper(QString cuePath, QObject* parent) : QObject(parent)
{
    init(cuePath);
}

QFFCUEInfoWrapper::~QFFCUEInfoWrapper()
{
    if (m_cd)
        cd_delete(m_cd);
}

void QFFCUEInfoWrapper::init(const QString& cuePath)
{
    if (cuePath.isEmpty())
        return;
    QFile file(cuePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const int fd = dup(file.handle());
    if (fd < 0)
        return;
    FILE* stream = fdopen(fd, "r");
    if (!stream) {
        close(fd);
        return;
    }
    {
        QMutexLocker locker(&parserLock());
        m_cd = cue_parse_file(stream);
    }
    fclose(stream);
    if (!m_cd)
        return;

    const int count = qMax(0, cd_get_ntrack(m_cd));
    QVector<TrackIndex> tracks;
    tracks.reserve(count);
    const char* previousFile = nullptr;
    for (int i = 1; i <= count; ++i) {
        const Track* track = cd_get_track(m_cd, i);
        const char* fileName = track ? track_get_filename(track) : nullptr;
        tracks.append({track ? firstIndexOf(track) : -1, i == 1 || !sameText(fileName, previousFile)});
        previousFile = fileName;
    }
    m_times = trackTimes(tracks);
}

QVector<QFFCUEInfoWrapper::TrackTimes> QFFCUEInfoWrapper::trackTimes(const QVector<TrackIndex>& tracks)
{
    QVector<TrackTimes> times(tracks.size(), TrackTimes{0, 0});
    for (int k = 0; k < tracks.size(); ++k) {
        if (tracks[k].firstIndex < 0)
            continue;
        times[k].start = tracks[k].firstIndex;
        if (k > 0 && !tracks[k].ownFile) {
            times[k - 1].length = qMax(0L, times[k].start - times[k - 1].start);
            times[k].length = times[k].start;
        }
    }
    return times;
}

int QFFCUEInfoWrapper::getTrackNumber() const
{
    return m_cd ? m_times.size() : 0;
}

QString QFFCUEInfoWrapper::getTitlePerformer(int track, int field) const
{
    if (!hasTrack(track))
        return QString();
    return QString::fromLocal8Bit(cd_get_n_title(m_cd, track, field));
}

int QFFCUEInfoWrapper::getTrackStart(int track) const
{
    return hasTrack(track) ? int(m_times[track].start / FramesPerSecond) : 0;
}

double QFFCUEInfoWrapper::getTrackLength(int track) const
{
    return hasTrack(track) ? double(m_times[track].length / FramesPerSecond) : 0.0;
}

double QFFCUEInfoWrapper::getTrackLastLength(int track) const
{
    return getTrackLength(track);
}

QString QFFCUEInfoWrapper::getTrackFileName(int track) const
{
    if (!hasTrack(track))
        return QString();
    const Track* t = cd_get_track(m_cd, track + 1);
    return t ? QString::fromLocal8Bit(track_get_filename(t)) : QString();
}
