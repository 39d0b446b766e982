#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

struct Cd;

// Reads one CUE sheet through libcue: per track its file, start, length and
// CD-TEXT. Starts and lengths follow our own rule on the INDEX times, not
// libcue's, so they are the same whichever libcue release is installed.
class QFFCUEInfoWrapper : public QObject
{
    Q_OBJECT

public:
    enum
    {
        FramesPerSecond = 75
    };

    // What the sheet says of one track, in CD frames; startIndex is the time
    // of its INDEX 01 line (of its first INDEX line when it has no INDEX 01),
    // -1 when it has none.
    struct TrackIndex
    {
        long startIndex;
        bool ownFile; // a FILE line of its own, not the previous track's file
    };

    struct TrackTimes
    {
        long start;
        long length; // the one length field, also read as the last length

        bool operator==(const TrackTimes& o) const { return start == o.start && length == o.length; }
    };

    explicit QFFCUEInfoWrapper(QString cuePath, QObject* parent = nullptr);
    ~QFFCUEInfoWrapper() override;

    int getTrackNumber() const;
    QString getTitlePerformer(int track, int field) const;
    int getTrackStart(int track) const;
    double getTrackLength(int track) const;
    double getTrackLastLength(int track) const;
    QString getTrackFileName(int track) const;

    // Why the sheet gave no tracks; empty when it was read.
    QString errorString() const { return m_error; }

    // Starts and lengths of every track from the INDEX times of the sheet:
    // a track starts at its INDEX 01, so a pregap (INDEX 00) ends the track
    // before it, as disc rippers cut them; a track continuing the file of
    // the previous one ends that one and takes its own start as its length.
    // Lengths are never negative.
    static QVector<TrackTimes> trackTimes(const QVector<TrackIndex>& tracks);

    // The first time of the sheet (INDEX, PREGAP, POSTGAP) that no disc can
    // hold: seconds from 60 or frames from 75 on, or more frames than a
    // track can count. Empty when every time is possible.
    static QString impossibleTime(const QByteArray& sheet);

private:
    void init(const QString& cuePath);
    bool hasTrack(int track) const { return m_cd && track >= 0 && track < m_times.size(); }

    Cd* m_cd = nullptr;
    QVector<TrackTimes> m_times;
    QString m_error;
};
