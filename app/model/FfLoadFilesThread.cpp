/*
 * Goes over the chosen paths twice on a worker thread: first to gather the files worth probing and
 * queue them with a ProbeAhead, then in list order to build the entries and hand them out by
 * signals. The second pass takes its probe results from that queue while it exists, and probes on
 * the spot otherwise. The parameters are members read without a lock, by the probe threads too, so
 * they must be set before the thread starts and left alone while it runs. With a model set,
 * entries are moved to its thread before the signal that delivers them. Cancelling is an atomic
 * flag polled between entries.
 */
#include "FfLoadFilesThread.h"

#include "FfCUEItem.h"
#include "FfFileInputFilter.h"
#include "FfMediaInputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "FolderWalk.h"
#include "HeldName.h"
#include "ProbeAhead.h"
#include "QFFPreviewWrapper.h"
#include "RecordText.h"
#include "uxFileUtils.h"
#include "uxProductInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <memory>

FfLoadFilesThread::FfLoadFilesThread(QObject* parent) : QThread(parent)
{
    // Queued connections carry these pointers to another thread only if the types are registered
    // under the names the signals use; without this Qt drops the call with a warning.
    qRegisterMetaType<FfVideoItem*>("FfVideoItem*");
    qRegisterMetaType<FfCUEItem*>("FfCUEItem*");
}

// Filter and model are kept as bare pointers, so both must outlive the run. Either may be null:
// without a filter every suffix is accepted, and without a model the entries stay on this thread.
void FfLoadFilesThread::setParams(QStringList paths, bool audioRequired, const QSize& thumbnailSize,
                                  FfFileInputFilter* filter, FfVideoModel* model,
                                  const QList<QModelIndex>& profiles)
{
    m_paths = paths;
    m_audioRequired = audioRequired;
    m_thumbnailSize = thumbnailSize;
    m_filter = filter;
    m_model = model;
    m_profiles = profiles;
}

void FfLoadFilesThread::cancelProgress()
{
    // Only sets the flag, so a probe already under way runs to its end before the walk notices.
    m_cancelled.store(true);
}

bool FfLoadFilesThread::isUserCanceled() const
{
    return m_cancelled.load();
}

void FfLoadFilesThread::run()
{
    loadVideoList(m_paths);
}

// Walks depth first through the same FolderWalk listing as loadSubDirFiles, so files are queued in
// the order in which the second pass asks for them.
void FfLoadFilesThread::collectFiles(const QString& folder, QStringList& files) const
{
    for (const QFileInfo& entry : FolderWalk::entries(folder)) {
        // A cancel inside a subfolder returns nothing to the caller; the outer loop finds the flag
        // itself at its next entry.
        if (isUserCanceled())
            return;
        if (entry.isDir())
            collectFiles(entry.filePath(), files);
        else if (isLoadedByProbe(entry.filePath()))
            files << entry.filePath();
    }
}

bool FfLoadFilesThread::isLoadedByProbe(const QString& path) const
{
    // CUE sheets are kept out of the queue because loadCUEFile probes the files behind their
    // tracks itself.
    return (!m_filter || m_filter->isInputFileExtSupported(QFileInfo(path).suffix())) &&
           !isCUEFileLoading(path);
}

void FfLoadFilesThread::loadVideoList(QStringList paths)
{
    // Probing dominates an add; a few files are probed ahead on threads of
    // their own while this one builds the entries in order.
    QStringList files;
    // A path that is neither a folder nor a regular file is not queued here, though the second
    // loop may still load it.
    for (const QString& path : qAsConst(paths)) {
        const QFileInfo entry(path);
        if (entry.isDir())
            collectFiles(path, files);
        else if (entry.isFile() && isLoadedByProbe(path))
            files << path;
    }
    const bool audioRequired = m_audioRequired;
    // The callback runs on the probe threads, so loadFileInfo must not write members; it reads
    // only m_thumbnailSize. The thread count is 0 for a single file, else the ideal count less
    // one, held between 1 and 2: 2 cores give 1, 8 cores give 2.
    ProbeAhead ahead(
        [this, audioRequired](const QString& path) {
            ProbeAhead::Result result;
            result.info = std::make_unique<AVFileMediaInfo>();
            result.ok = loadFileInfo(path, result.reason, audioRequired, result.info.get(), result.thumbnail,
                                     result.hasThumbnail);
            return result;
        },
        files.size() > 1 ? qBound(1, QThread::idealThreadCount() - 1, 2) : 0, 4);
    ahead.queue(files);
    m_ahead = &ahead;
    // Declared after the ProbeAhead and so destroyed before it: m_ahead is null again before its
    // target goes, on the early return of a cancel as well.
    const auto forget = qScopeGuard([this] { m_ahead = nullptr; });
    for (const QString& path : qAsConst(paths)) {
        const QFileInfo entry(path);
        if (entry.isDir())
            loadSubDirFiles(path, m_audioRequired);
        else if (FolderWalk::isLoadable(entry, path))
            loadSingleVideoFile(path, m_audioRequired);
        if (isUserCanceled())
            return;
    }
}

// A false from a subfolder is passed straight up, so a cancel deep in the tree unwinds every level
// without touching the remaining siblings.
bool FfLoadFilesThread::loadSubDirFiles(const QString& folder, bool audioRequired)
{
    if (!QFileInfo(folder).isDir())
        return false;
    for (const QFileInfo& entry : FolderWalk::entries(folder)) {
        if (entry.isDir()) {
            if (!loadSubDirFiles(entry.filePath(), audioRequired))
                return false;
        } else {
            // Unlike collectFiles, this passes on unsupported files too, so that each gets a
            // result with its reason.
            loadSingleVideoFile(entry.filePath(), audioRequired);
        }
        if (isUserCanceled())
            return false;
    }
    return true;
}

// Emits the start signal once per path, but an ordinary file then yields one result per profile,
// or a single failure if the file is refused before any entry is built.
void FfLoadFilesThread::loadSingleVideoFile(const QString& path, bool audioRequired)
{
    emit startLoadSingleFile(path);
    QString reason = unheldNameReason(path);
    // The name is checked before the disk is asked anything, since a name Qt cannot hold exactly
    // could lead to another file.
    if (reason.isEmpty())
        reason = notRegularFileReason(path);
    if (!reason.isEmpty()) {
        emit loadFileResult(path, false, reason, nullptr);
        return;
    }
    QString suffix;
    // For an address the suffix is cut from the text: all that follows the last dot, or the whole
    // address when it has no dot.
    if (FolderWalk::isMediaAddress(path)) {
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        suffix = dot < 0 ? path : path.mid(dot + 1);
    } else {
        suffix = QFileInfo(path).suffix();
    }
    if (m_filter && !m_filter->isInputFileExtSupported(suffix)) {
        emit loadFileResult(path, false, tr("Unsupported file formats."), nullptr);
        return;
    }

    if (isCUEFileLoading(path)) {
        if (!isCUEFileSupported()) {
            emit loadFileResult(path, false, tr("Unsupported file formats."), nullptr);
            return;
        }
        QString leftOut;
        for (const QModelIndex& profile : qAsConst(m_profiles)) {
            FfCUEItem* cueItem = nullptr;
            if (loadCUEFile(path, reason, audioRequired, profile, cueItem)) {
                emit loadedCUEFile(cueItem, path);
                // A sheet loaded with some tracks missing is reported both ways: as a loaded sheet
                // for each profile, and once after the loop as a failure naming what was left out.
                leftOut = reason;
            } else {
                emit loadFileResult(path, false, reason, nullptr);
            }
        }
        // Every profile leaves out the same tracks: one failure says which.
        if (!leftOut.isEmpty())
            emit loadFileResult(path, false, leftOut, nullptr);
        return;
    }

    ProbeAhead::Result probe;
    // Results probed ahead were judged by m_audioRequired, so they serve only a caller asking for
    // the same; outside loadVideoList there is no queue and the file is probed here.
    if (m_ahead && audioRequired == m_audioRequired) {
        probe = m_ahead->take(path);
        // Kept pictures among the probe threads' buffers would make them
        // fault fresh pages for every file; the entry keeps a copy made here.
        probe.thumbnail = probe.thumbnail.copy();
    } else {
        probe.info = std::make_unique<AVFileMediaInfo>();
        probe.ok = loadFileInfo(path, probe.reason, audioRequired, probe.info.get(), probe.thumbnail,
                                probe.hasThumbnail);
    }
    reason = probe.reason;
    if (!probe.ok) {
        emit loadFileResult(path, false, reason, nullptr);
        return;
    }
    AVFileMediaInfo* const info = probe.info.get();
    const QImage& thumbnail = probe.thumbnail;
    const bool hasThumbnail = probe.hasThumbnail;
    const bool mxf = isMXFFileLoading(path);
    QList<CIExtAudio> externalAudio;
    // Each matching audio file probed overwrites the reason, so a successful result may still
    // carry text about the last one.
    if (mxf && info->videoCount > 0)
        externalAudio = mxfExternalAudio(path, reason, audioRequired);

    for (const QModelIndex& profile : qAsConst(m_profiles)) {
        auto* item = new FfVideoItem(m_model);
        item->setOutputNameWithProfileName(m_model && m_model->outputNameWithProfileName());
        const bool held =
            mxf ? item->initFromMXFFileInfo(path, profile, info, externalAudio, thumbnail, hasThumbnail)
                : item->initFromFileInfo(path, profile, info, thumbnail, hasThumbnail);
        // The item has not been handed out yet, so it is deleted here. Entries already emitted for
        // earlier profiles stay with their receivers.
        if (!held) {
            delete item;
            emit loadFileResult(path, false, FfMediaInputItem::addressTooLongText(), nullptr);
            return;
        }
        // Must come before the emit: an object can be pushed to another thread only from the one
        // it lives in, and the receiver may use it at once.
        if (m_model)
            moveItemToThread(item, m_model->thread());
        emit loadFileResult(path, true, reason, item);
    }
}

// On success the reason is empty, on failure it is set. The name and file checks of
// loadSingleVideoFile are repeated because probe threads, CUE tracks and MXF audio come here
// directly.
bool FfLoadFilesThread::loadFileInfo(const QString& path, QString& reason, bool audioRequired,
                                     AVFileMediaInfo* info, QImage& thumbnail, bool& hasThumbnail)
{
    reason = unheldNameReason(path);
    if (!reason.isEmpty())
        return false;
    if (!QFileInfo::exists(path) && !FolderWalk::isMediaAddress(path)) {
        reason = tr("File doesn't exist.");
        return false;
    }
    reason = notRegularFileReason(path);
    if (!reason.isEmpty())
        return false;
    const QFileInfo file(path);
    // QFileInfo also gives size 0 for a path that is not on disk, so without the isFile test every
    // media address would be refused as empty.
    if (file.isFile() && file.size() == 0) {
        reason = tr("Failed to load file.") + QLatin1Char(' ') + tr("The file is empty.");
        return false;
    }
    QString why;
    if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info, m_thumbnailSize, thumbnail, hasThumbnail,
                                                    &why)) {
        reason = tr("Failed to load file.");
        if (!why.isEmpty())
            reason += QLatin1Char(' ') + why;
        return false;
    }
    if (info->videoCount <= 0 && info->audioCount <= 0) {
        reason = tr("No video and audio found.");
        return false;
    }
    if (audioRequired && info->audioCount <= 0) {
        reason = tr("No audio found.");
        return false;
    }
    // 16 x 16 passes, while 1920 x 15 is refused. Files with sound alone skip the test, having no
    // picture size to judge.
    if (info->videoCount > 0 && (info->width <= 15 || info->height <= 15)) {
        reason = tr("Video width or height is less than 16.");
        return false;
    }
    return true;
}

// Finds sound kept apart from the picture: for VIDEO/A01.MXF it looks in the neighbouring AUDIO
// folder for names containing "A01", such as A0100.MXF. Only the last folder of the path is tested
// for "VIDEO", in capitals. No match gives an empty list, which is not a failure.
QList<CIExtAudio> FfLoadFilesThread::mxfExternalAudio(const QString& path, QString& reason,
                                                      bool audioRequired)
{
    QList<CIExtAudio> records;
    const QFileInfo file(path);
    const QString fileName = file.fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    QString folder = file.path();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.mid(folder.lastIndexOf(QLatin1Char('/'))).contains(QLatin1String("VIDEO")))
        return records;
    const QString audioPath = folder + QLatin1String("/../AUDIO");
    const QDir audioFolder(audioPath);
    if (!audioFolder.exists())
        return records;
    const QFileInfoList entries =
        audioFolder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Type | QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().contains(baseName))
            continue;
        // "VIDEO/../AUDIO" beside the folder a linked VIDEO leads to, as the
        // listing found it; never the text cleaned of its "..".
        const QString audio = uxFileUtils::kernelPath(audioPath + QLatin1Char('/') + entry.fileName());
        auto info = std::make_unique<AVFileMediaInfo>();
        QImage thumbnail;
        bool hasThumbnail = false;
        // A matching entry that cannot be used, a folder included, is skipped and the others are
        // still tried.
        if (!loadFileInfo(audio, reason, audioRequired, info.get(), thumbnail, hasThumbnail))
            continue;
        auto record = std::make_unique<CIExtAudio>();
        const QByteArray address = "ufile:" + audio.toUtf8();
        // A cut address would name another file.
        if (!RecordText::write(record->file, address))
            continue;
        record->stream = 0;
        record->mediaInfo = *info;
        records.append(*record);
    }
    return records;
}

QString FfLoadFilesThread::notRegularFileReason(const QString& path)
{
    // A device or a pipe never ends: its probe, or its conversion, would run for ever.
    const QFileInfo file(path);
    // A missing path passes here, leaving loadFileInfo to report that it does not exist.
    if (FolderWalk::isMediaAddress(path) || !file.exists() || file.isFile())
        return QString();
    return tr("Failed to load file.") + QLatin1Char(' ') + tr("It is not a regular file.");
}

QString FfLoadFilesThread::unheldNameReason(const QString& path)
{
    const QString unheld = HeldName::unheldPart(path);
    if (unheld.isEmpty())
        return QString();
    return tr("Failed to load file.") + QLatin1Char(' ') +
           tr("The name \"%1\" holds bytes that are not UTF-8 text, so the program cannot tell it from "
              "another name. Please rename it.")
               .arg(unheld);
}

bool FfLoadFilesThread::isCUEFileLoading(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0;
}

bool FfLoadFilesThread::isMXFFileLoading(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("MXF"), Qt::CaseInsensitive) == 0;
}

bool FfLoadFilesThread::isCUEFileSupported()
{
    // A missing or non-numeric parameter converts to 0, so sheets are supported unless it is set
    // to 1.
    return uxProductInfo::instance()->extendParam(QStringLiteral("isCUEFileUnsupported")).toInt() != 1;
}

// Must be called on the thread the item lives in now. A null item is accepted, so an entry lacking
// one of its parts needs no check by the caller.
void FfLoadFilesThread::moveItemToThread(FfVideoModelItem* item, QThread* target)
{
    if (!item)
        return;
    item->moveToThread(target);
    // The input and the output container are reached through their own accessors, not as rows;
    // other items, the container among them unless it is itself a media item, are followed down
    // row by row.
    if (auto* media = dynamic_cast<FfMediaItem*>(item)) {
        moveItemToThread(media->inputItem(), target);
        moveItemToThread(media->outputContainer(), target);
        return;
    }
    for (int row = 0; row < item->itemCount(); ++row)
        moveItemToThread(item->item(row), target);
}
