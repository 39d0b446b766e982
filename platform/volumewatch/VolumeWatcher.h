#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QFileSystemWatcher;
class QSocketNotifier;

// Tells when volumes are mounted or unmounted, by the mount ids of the mount
// table (the ids uxFileUtils gives for a path). The kernel flags the table
// as changed through poll(); a file that cannot be watched that way is
// simply never reported on.
class VolumeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit VolumeWatcher(const QString& mountTable = QStringLiteral("/proc/self/mountinfo"),
                           QObject* parent = nullptr);
    ~VolumeWatcher() override;

    bool isWatching() const { return m_notifier != nullptr || m_files != nullptr; }

    // Ids of the first field of each line of a mountinfo text.
    static QSet<unsigned int> mountIds(const QByteArray& mountInfo);

    // Re-reads the table and reports what changed since the last reading.
    void rescan();

signals:
    void volumeMounted(unsigned int id);
    void volumeUnmounted(unsigned int id);

private:
    QByteArray readTable() const;
    void onFileChanged();

    QString m_path;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QFileSystemWatcher* m_files = nullptr;
    QSet<unsigned int> m_ids;
};
