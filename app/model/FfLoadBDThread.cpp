/*
 * Reads a Blu-ray on a worker thread and builds a disc node from its playlists or its stream
 * files. setParams must come before start; run then picks the reader for the load mode, and both
 * readers pass their candidates to addEntry, which probes them and appends the usable ones to
 * m_result. Trouble is recorded through fail, and run ends with one LoadBDFinish signal that
 * carries either the finished node or null. Cancelling sets a flag that the loops look at between
 * entries.
 */
#include "FfLoadBDThread.h"

#include "DiscEntries.h"
#include "FfBDItem.h"
#include "FfBDMediaItem.h"
#include "FfLoadFilesThread.h"
#include "FfVideoModel.h"
#include "QFFBDInfoWrapper.h"
#include "QFFPreviewWrapper.h"
#include "uxProductInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

const QSize kBDThumbnailSize(160, 120);

QStringList streamFiles(const QString& folder)
{
    // QDir name filters ignore case unless told otherwise, so 00001.M2TS is found too. A folder
    // that does not exist gives an empty list.
    return QDir(folder).entryList({QStringLiteral("*.m2ts")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QByteArray bdFieldText(const char* text, int size)
{
    // A field filled to its last byte has no terminating zero, so the length is bounded by the
    // field's size.
    return QByteArray(text, int(qstrnlen(text, uint(size))));
}

bool thumbnailsOn()
{
    return uxProductInfo::instance()->extendParam(QStringLiteral("isShowBDThumbnail")).toInt() == 1;
}

} // namespace

FfLoadBDThread::FfLoadBDThread() : m_bridge(new QFFBDInfoWrapper())
{
}

FfLoadBDThread::~FfLoadBDThread()
{
    // Blocks until run has returned, because run still uses the bridge and m_result. It does not
    // cancel; a caller in a hurry calls userCanceled first.
    wait();
    delete m_result;
    delete m_bridge;
}

void FfLoadBDThread::setParams(const QString& volumeName, const QString& discPath, int loadMode,
                               FfVideoModel* model, bool audioRequired, QModelIndex profile)
{
    m_volumeName = volumeName;
    m_discPath = discPath;
    // Backslashes are replaced only when the path does not exist as given, since a Unix file name
    // may contain one.
    if (!QFileInfo::exists(m_discPath))
        m_discPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without the trailing slash the last section is the folder's name: "/media/DISC/" becomes
    // "/media/DISC" and shows as "DISC". The size test keeps a lone "/" intact.
    if (m_discPath.size() > 1 && m_discPath.endsWith(QLatin1Char('/')))
        m_discPath.chop(1);
    m_displayName = volumeName.isEmpty() ? m_discPath.section(QLatin1Char('/'), -1) : volumeName;
    m_loadMode = loadMode;
    m_model = model;
    m_audioRequired = audioRequired;
    m_profile = profile;
    m_loadSuccessful = true;
    m_needSupport = false;
}

// To be called once the load has finished: m_failReason is a plain string that the worker writes,
// unlike the atomic flags around it.
QString FfLoadBDThread::getFailReason()
{
    if (m_loadSuccessful)
        m_failReason = tr("Succeed.");
    if (m_failReason.isEmpty())
        m_failReason = tr("Fail to load Blu-ray.");
    return m_failReason;
}

bool FfLoadBDThread::compareBDPlaylistDuration(QPair<double, void*> a, QPair<double, void*> b)
{
    return a.first > b.first;
}

void FfLoadBDThread::userCanceled()
{
    // The entry being probed at this moment is still completed, as the flag is not looked at
    // inside addEntry.
    m_cancelled = true;
}

// The last call wins, so the final check in run can replace a reason set by a reader.
void FfLoadBDThread::fail(const QString& reason, bool needSupport)
{
    m_loadSuccessful = false;
    m_failReason = reason;
    m_needSupport = needSupport;
}

void FfLoadBDThread::run()
{
    m_result = new FfBDItem(m_model);
    m_result->setName(m_displayName);
    m_result->setBdPath(QDir::toNativeSeparators(m_discPath));
    if (m_loadMode == 1)
        readBDPlaylistS();
    else
        readBDM2TSFileS();
    // A cancel that came before anything was built is a failure too, not an
    // empty success.
    if (m_result->itemCount() == 0 && m_loadSuccessful) {
        // Reached with no entries at all. A cancel after some entries were added leaves a count
        // above zero, and the part already read is handed over as a success.
        if (m_cancelled)
            fail(tr("User canceled."), false);
        else if (m_loadMode == 1)
            fail(tr("Failed to load Blu-ray playlist. It may be a new Blu-ray version."), true);
        else
            fail(tr("Failed to load the Blu-ray file. It may be a new Blu-ray version."), true);
    }

    // Applies to playlists as well: if not a single stream file can be opened, the load fails
    // whatever the probing found.
    if (!anyStreamFileOpens())
        fail(tr("Failed to load Blu-ray."), false);
    // A failed load has built nothing: there is nothing to hand over.
    if (!m_loadSuccessful) {
        delete m_result;
        m_result = nullptr;
    } else if (m_model) {
        // Qt lets an object be moved only from the thread it lives in, so this has to happen here,
        // before the signal gives the node away.
        FfLoadFilesThread::moveItemToThread(m_result, m_model->thread());
    }
    FfBDItem* result = m_result;
    // From here the receiver owns it, or nobody: a connection that drops
    // the signal would leak it, which is better than a double delete.
    m_result = nullptr;
    // Sent after failures and cancels too, so a receiver must expect a null result.
    emit LoadBDFinish(m_loadMode, result, m_discPath);
}

bool FfLoadBDThread::anyStreamFileOpens() const
{
    const QString folder = m_discPath + QStringLiteral("/BDMV/STREAM");
    for (const QString& name : streamFiles(folder)) {
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            return true;
    }
    return false;
}

void FfLoadBDThread::readBDPlaylistS()
{
    const bool thumbnails = thumbnailsOn();
    if (!m_bridge->openBDDisc(m_discPath)) {
        fail(tr("Failed to load Blu-ray."), false);
        return;
    }
    if (m_cancelled)
        return;
    const int count = m_bridge->getPlaylistCount();
    if (count <= 0) {
        fail(tr("No valid playlist found."), false);
        return;
    }
    QList<QPair<double, void*>> kept;
    QHash<void*, QString> ids;
    for (int j = 0; j < count && !m_cancelled; ++j) {
        const QString id = m_bridge->getPlaylistID(j);
        void* playlist = nullptr;
        // A playlist that cannot be opened is passed over and does not fail the disc.
        if (!m_bridge->openPlaylist(id, playlist) || !playlist)
            continue;
        const double seconds = m_bridge->getPlaylistDuration(playlist);
        // A playlist of 59.9 seconds is closed at once, one of 60 is kept. Kept handles stay open
        // until the second loop closes them.
        if (seconds >= 60) {
            kept.append(qMakePair(seconds, playlist));
            ids.insert(playlist, id);
        } else {
            m_bridge->closePlaylist(playlist);
        }
    }
    // Entries are appended longest first; playlists of equal length stay in the bridge's order.
    std::stable_sort(kept.begin(), kept.end(), &FfLoadBDThread::compareBDPlaylistDuration);
    for (int k = 0; k < kept.size(); ++k) {
        void* playlist = kept.at(k).second;
        const QString id = ids.value(playlist);
        // After a cancel the loop still runs to its end, because the remaining handles have to be
        // closed.
        if (!m_cancelled) {
            emit BDParserInfo(
                tr("Loading playlist %1    ( Finished: %2 / Total: %3 )").arg(id).arg(k).arg(kept.size()));
            readBDPlaylist(playlist, DiscRules::discFileNumber(id), thumbnails);
        }
        m_bridge->closePlaylist(playlist);
    }
}

void FfLoadBDThread::readBDPlaylist(void* playlist, int number, bool thumbnail)
{
    // Disc "/media/DISC" and number 800 give "ubd:/media/DISC/800".
    addEntry(QStringLiteral("ubd:%1/%2").arg(m_discPath).arg(number), thumbnail,
             &FfLoadBDThread::playlistUsable, playlist);
}

void FfLoadBDThread::readBDM2TSFileS()
{
    const bool thumbnails = thumbnailsOn();
    const QString folder = m_discPath + QStringLiteral("/BDMV/STREAM");
    if (!QFileInfo(folder).isDir()) {
        fail(tr("Invalid folder."), false);
        return;
    }
    const QStringList files = streamFiles(folder);
    if (files.isEmpty()) {
        fail(tr("No valid file found."), false);
        return;
    }
    for (int i = 0; i < files.size() && !m_cancelled; ++i) {
        emit BDParserInfo(
            tr("Loading file %1    ( Finished: %2 / Total: %3 )").arg(files.at(i)).arg(i).arg(files.size()));
        readBDM2TSFile(files.at(i), thumbnails);
    }
}

void FfLoadBDThread::readBDM2TSFile(const QString& fileName, bool thumbnail)
{
    const QString address =
        QStringLiteral("ubf:%1/%2").arg(m_discPath).arg(DiscRules::discFileNumber(fileName));
    // The bridge's file queries take no handle and refer to the file opened here, so it must stay
    // open until addEntry has returned.
    if (!m_bridge->openBDFile(m_discPath, fileName))
        return;
    addEntry(address, thumbnail, &FfLoadBDThread::fileUsable, nullptr);
    m_bridge->closeBDFile();
}

bool FfLoadBDThread::playlistUsable(void* playlist, bool video, bool audio)
{
    // A kind of stream counts only when the disc declares it and the probe found it. If the disc
    // declares only video and the probe saw only audio, the entry is refused.
    return (m_bridge->getPlaylistVideoStreamCount(playlist) != 0 && video) ||
           (m_bridge->getPlaylistAudioStreamCount(playlist) != 0 && audio);
}

bool FfLoadBDThread::fileUsable(void*, bool video, bool audio)
{
    return (m_bridge->getBDFileVideoStreamCount() != 0 && video) ||
           (m_bridge->getBDFileAudioStreamCount() != 0 && audio);
}

bool FfLoadBDThread::addEntry(const QString& address, bool thumbnail,
                              bool (FfLoadBDThread::*usable)(void*, bool, bool), void* handle)
{
    AVFileMediaInfo info{};
    QImage picture;
    bool hasPicture = false;
    const bool probed = thumbnail ? QFFPreviewWrapper::GetFileInfoAndThumbnail(
                                        address, &info, kBDThumbnailSize, picture, hasPicture)
                                  : QFFPreviewWrapper::GetFileInfo(address, &info);
    // The cast drops the fraction, so a length of 0.9 seconds becomes 0 and is refused.
    if (!probed || int(info.duration) < 1)
        return false;
    if (!(this->*usable)(handle, info.videoCount > 0, info.audioCount > 0))
        return false;

    // A null handle stands for the open stream file, and this choice selects the matching bridge
    // calls below.
    const bool playlist = handle != nullptr;
    QVector<DiscRules::DiscStream> declaredAudio, keptAudio, declaredSubs, keptSubs;
    const int audioCount =
        playlist ? m_bridge->getPlaylistAudioStreamCount(handle) : m_bridge->getBDFileAudioStreamCount();
    for (int i = 0; i < audioCount; ++i) {
        QFFBDInfoWrapper::StreamInfo_s s{};
        const bool got = playlist ? m_bridge->getPlaylistAudioStreamInfo(handle, i, &s)
                                  : m_bridge->getBDFileAudioStreamInfo(i, &s);
        // A stream whose details the bridge cannot give is left out of the declared list.
        if (got)
            declaredAudio.append({s.pid, bdFieldText(s.codec, sizeof s.codec), bdFieldText(s.language, 10)});
    }
    const int subtitleCount = playlist ? m_bridge->getPlaylistSubtitleStreamCount(handle)
                                       : m_bridge->getBDFileSubtitleStreamCount();
    for (int i = 0; i < subtitleCount; ++i) {
        QFFBDInfoWrapper::StreamInfo_s s{};
        const bool got = playlist ? m_bridge->getPlaylistSubtitleStreamInfo(handle, i, &s)
                                  : m_bridge->getBDFileSubtitleStreamInfo(i, &s);
        if (got)
            declaredSubs.append({s.pid, QByteArray(), bdFieldText(s.language, 10)});
    }
    DiscRules::keepDeclaredAudio(info, declaredAudio, &keptAudio);
    DiscRules::keepDeclaredSubtitles(info, declaredSubs, &keptSubs);

    auto* item = new FfBDMediaItem(m_model);
    if (!item->initFromFileInfo(m_displayName, address, m_profile, &info, picture, hasPicture)) {
        // The item has no Qt parent and is not yet in m_result, so nothing else would delete it.
        delete item;
        return false;
    }
    DiscEntries::fillStreamMaps(item, keptAudio, keptSubs);
    m_result->appendItem(item);
    return true;
}
