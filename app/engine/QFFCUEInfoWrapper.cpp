/*
 * Reads a CUE sheet once, during construction, and answers later questions from the result. The
 * text is first searched for impossible times, then parsed by libcue under a lock, and the INDEX
 * times of the tracks are turned into starts and lengths. A failure on the way leaves a message
 * and no tracks. The parsed sheet stays alive with the object because titles and file names are
 * still read from it. Public track numbers start at 0, while libcue's start at 1.
 */
#include "QFFCUEInfoWrapper.h"

#include "SanitizerBuild.h"
#include "cue_additions.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

#if defined(VC_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// libcue's parser keeps global state.
QMutex& parserLock()
{
    static QMutex lock;
    return lock;
}

long startIndexOf(const Track* track)
{
    // A negative value means that the index is not set. Without INDEX 01 the loop counts up from
    // 0, so the lowest number present wins.
    const long start = track_get_index(track, 1);
    if (start >= 0)
        return start;
    for (int i = 0; i < 100; ++i) {
        const long frames = track_get_index(track, i);
        if (frames >= 0)
            return frames;
    }
    return -1;
}

bool sameText(const char* a, const char* b)
{
    // A missing name equals nothing, not even another missing name.
    return a && b && std::strcmp(a, b) == 0;
}

// libcue drops the sheet it has begun when the text does not parse, where
// nothing of ours can free it. The sanitizer build's leak check skips a trial
// parse of the text; the sheet kept is parsed again outside it, so losing
// that one is still a finding. Elsewhere the sheet is parsed once.
Cd* parseCueSheet(FILE* stream)
{
#if defined(VC_ADDRESS_SANITIZER)
    {
        __lsan::ScopedDisabler libraryLosses;
        Cd* trial = cue_parse_file(stream);
        if (!trial)
            return nullptr;
        cd_delete(trial);
    }
    // The trial parse has read the stream, so the second one must start again from the beginning.
    if (std::fseek(stream, 0, SEEK_SET) != 0)
        return nullptr;
#endif
    return cue_parse_file(stream);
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
    // An empty path is not reported as an error: there are no tracks and the message stays empty.
    if (cuePath.isEmpty())
        return;
    QFile file(cuePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = tr("cannot open %1: %2").arg(cuePath, file.errorString());
        return;
    }
    // libcue takes any digits for a time and counts them into frames.
    const QString impossible = impossibleTime(file.readAll());
    if (!impossible.isEmpty()) {
        m_error = cuePath + ": " + impossible;
        return;
    }
    // The duplicate shares the file position.
    const int fd = file.seek(0) ? dup(file.handle()) : -1;
    if (fd < 0) {
        m_error = tr("cannot read %1").arg(cuePath);
        return;
    }
    FILE* stream = fdopen(fd, "r");
    // When fdopen fails the descriptor is still ours to close; when it succeeds, fclose releases
    // it.
    if (!stream) {
        close(fd);
        m_error = tr("cannot read %1").arg(cuePath);
        return;
    }
    {
        QMutexLocker locker(&parserLock());
        m_cd = parseCueSheet(stream);
    }
    // This closes only the duplicate, as the QFile still owns its own descriptor.
    fclose(stream);
    if (!m_cd) {
        m_error = tr("%1: not a CUE sheet").arg(cuePath);
        return;
    }

    const int count = qMax(0, cd_get_ntrack(m_cd));
    QVector<TrackIndex> tracks;
    tracks.reserve(count);
    const char* previousFile = nullptr;
    for (int i = 1; i <= count; ++i) {
        const Track* track = cd_get_track(m_cd, i);
        const char* fileName = track ? track_get_filename(track) : nullptr;
        // A track that libcue does not return gets -1 and no file name. The first track counts as
        // having its own file, and so does a track without a name.
        tracks.append({track ? startIndexOf(track) : -1, i == 1 || !sameText(fileName, previousFile)});
        previousFile = fileName;
    }
    m_times = trackTimes(tracks);
}

QVector<QFFCUEInfoWrapper::TrackTimes> QFFCUEInfoWrapper::trackTimes(const QVector<TrackIndex>& tracks)
{
    QVector<TrackTimes> times(tracks.size(), TrackTimes{0, 0});
    for (int k = 0; k < tracks.size(); ++k) {
        // A track without an index keeps start 0 and length 0.
        if (tracks[k].startIndex < 0)
            continue;
        times[k].start = tracks[k].startIndex;
        // Within one file the length set here is provisional until the next track replaces it.
        // Starts of 0, 10,000 and 27,000 first give the second track length 10,000, then 17,000;
        // the third keeps 27,000. If a start lies before the previous one, the length becomes 0.
        if (k > 0 && !tracks[k].ownFile) {
            times[k - 1].length = qMax(0L, times[k].start - times[k - 1].start);
            times[k].length = times[k].start;
        }
    }
    return times;
}

QString QFFCUEInfoWrapper::impossibleTime(const QByteArray& sheet)
{
    static const QRegularExpression timeLine(R"(^\s*(?:INDEX\s+\d+|PREGAP|POSTGAP)\s+(\d+):(\d+):(\d+)\s*$)",
                                             QRegularExpression::CaseInsensitiveOption);
    const QList<QByteArray> lines = sheet.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = timeLine.match(QString::fromLatin1(lines[i]));
        if (!m.hasMatch())
            continue;
        bool minutesFit = false;
        const qlonglong minutes = m.captured(1).toLongLong(&minutesFit);
        const int seconds = m.captured(2).toInt();
        const int frames = m.captured(3).toInt();
        // A minute has 60 * 75 = 4,500 frames, so more than 477,218 minutes are refused. Digits
        // too long for a qlonglong are caught by minutesFit.
        const bool fits = minutesFit && minutes <= std::numeric_limits<int>::max() / (60 * FramesPerSecond);
        // The length tests are needed because toInt gives 0 for a number that does not fit, which
        // would pass as a valid value. They also refuse "007".
        if (seconds >= 60 || frames >= FramesPerSecond || m.captured(2).size() > 2 ||
            m.captured(3).size() > 2 || !fits)
            return tr("line %1: impossible time %2:%3:%4 (seconds run to 59, frames to 74)")
                .arg(i + 1)
                .arg(m.captured(1), m.captured(2), m.captured(3));
    }
    return QString();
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
    // Whole seconds, rounded down: 13,537 frames give 180.
    return hasTrack(track) ? int(m_times[track].start / FramesPerSecond) : 0;
}

double QFFCUEInfoWrapper::getTrackLength(int track) const
{
    // The division is done on integers before the conversion, so the double also holds whole
    // seconds: 149 frames give 1.0.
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
    // Our track 0 is libcue's track 1.
    const Track* t = cd_get_track(m_cd, track + 1);
    return t ? QString::fromLocal8Bit(track_get_filename(t)) : QString();
}
