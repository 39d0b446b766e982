#include "VolumeWatcher.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

VolumeWatcher::VolumeWatcher(const QString& mountTable, QObject* parent) : QObject(parent), m_path(mountTable)
{
    m_ids = mountIds(readTable());
    // A plain file standing in for the table (tests) never raises the
    // kernel's flag: it is watched as a file instead.
    if (!m_path.startsWith(QLatin1String("/proc/"))) {
        m_files = new QFileSystemWatcher(this);
        m_files->addPath(m_path);
        connect(m_files, &QFileSystemWatcher::fileChanged, this, &VolumeWatcher::onFileChanged);
        return;
    }
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd >= 0) {
        // The mount table signals a change as an exceptional condition.
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &VolumeWatcher::rescan);
    }
}

void VolumeWatcher::onFileChanged()
{
    // A file replaced by a rename drops out of the watch.
    if (!m_files->files().contains(m_path))
        m_files->addPath(m_path);
    rescan();
}

VolumeWatcher::~VolumeWatcher()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

QSet<unsigned int> VolumeWatcher::mountIds(const QByteArray& mountInfo)
{
    QSet<unsigned int> ids;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QByteArray first = line.trimmed().split(' ').value(0);
        bool ok = false;
        const unsigned int id = first.toUInt(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

QByteArray VolumeWatcher::readTable() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void VolumeWatcher::rescan()
{
    if (m_fd >= 0)
        ::lseek(m_fd, 0, SEEK_SET);
    const QSet<unsigned int> now = mountIds(readTable());
    // In id order, so that listeners see a stable sequence.
    std::vector<unsigned int> gone(m_ids.begin(), m_ids.end());
    std::vector<unsigned int> added(now.begin(), now.end());
    gone.erase(std::remove_if(gone.begin(), gone.end(), [&](unsigned int id) { return now.contains(id); }),
               gone.end());
    added.erase(
        std::remove_if(added.begin(), added.end(), [&](unsigned int id) { return m_ids.contains(id); }),
        added.end());
    std::sort(gone.begin(), gone.end());
    std::sort(added.begin(), added.end());
    m_ids = now;
    for (unsigned int id : added)
        emit volumeMounted(id);
    for (unsigned int id : gone)
        emit volumeUnmounted(id);
}
