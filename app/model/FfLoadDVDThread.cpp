/*
 * Turns a DVD into a disc node on a worker thread. After setParams and start, run checks the
 * disc's files, loads the disc through the bridge and lets loadTitles add titles and chapters for
 * the listed IFO files in turn. The bridge belongs to the caller and must outlive the run. The
 * node stays with run until it is complete, then moves to the model's thread and goes out through
 * loadDVDItem. Failures are left in m_loadSuccessful and m_failReason; a cancel merely ends the
 * work early.
 */
#include "FfLoadDVDThread.h"

#include "DiscEntries.h"
#include "FfDVDChapterItem.h"
#include "FfDVDItem.h"
#include "FfDVDTitleItem.h"
#include "FfLoadFilesThread.h"
#include "FfMediaInputItem.h"
#include "FfVideoModel.h"
#include "QFFDVDInfoWrapper.h"
#include "QFFPreviewWrapper.h"
#include "uxFileUtils.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>

#include <algorithm>
#include <memory>

namespace {

const char kUseRegisterModeKey[] = "DVD/useRegisterLoadingMode";
const char kRegisterModeKey[] = "DVD/RegisterDVDLoadingMode";
const QSize kDVDThumbnailSize(160, 120);

bool dvdProductSwitch(const char* name)
{
    // Only the value 1 switches the feature on; text that is not a number converts to 0 and leaves
    // it off.
    return uxProductInfo::instance()->extendParam(QString::fromLatin1(name)).toInt() == 1;
}

QByteArray dvdFieldText(const char* text, int size)
{
    return QByteArray(text, int(qstrnlen(text, uint(size))));
}

QString timeText(double seconds)
{
    // 3661.5 seconds become "01:01:01.500". QTime wraps at midnight, so this suits lengths below
    // 24 hours.
    return QTime(0, 0).addMSecs(int(seconds * 1000)).toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

FfLoadDVDThread::FfLoadDVDThread(QObject* parent) : QThread(parent)
{
    m_debugFolder = uxSrcMgr::instance()->testOutputDir();
    // Decided once, at construction: a log is written only if the test output folder exists by
    // then.
    m_debugLog = !m_debugFolder.isEmpty() && QFileInfo(m_debugFolder).isDir();
}

FfLoadDVDThread::~FfLoadDVDThread()
{
    // run works on this object's members, so they must not go away before it returns.
    wait();
}

void FfLoadDVDThread::setParams(const QString& dvdPath, int parseMode, const QStringList& ifoFiles,
                                QFFDVDInfoWrapper* bridge, FfVideoModel* model, bool audioRequired,
                                QModelIndex profile)
{
    m_dvdPath = dvdPath;
    m_parseMode = parseMode;
    m_ifoFiles = ifoFiles;
    m_bridge = bridge;
    m_model = model;
    m_audioRequired = audioRequired;
    m_profile = profile;
}

QString FfLoadDVDThread::getFailReason()
{
    if (m_loadSuccessful)
        m_failReason = tr("Succeed.");
    if (m_failReason.isEmpty())
        m_failReason = tr("Fail to load DVD.");
    return m_failReason;
}

bool FfLoadDVDThread::sortTitleLength(QPair<int, QString> a, QPair<int, QString> b)
{
    // Shortest first; writeLog walks the sorted list backwards.
    return a.first < b.first;
}

void FfLoadDVDThread::userCanceled()
{
    // The flag stops the loops here, and the bridge is told as well because run may be deep inside
    // one of its calls, where the flag is not seen.
    m_cancelled = true;
    if (m_bridge)
        m_bridge->setUserCanceled(true);
}

// This object lives in the thread that created it, not in the one run uses, so progress signalled
// from within run arrives here as a queued call.
void FfLoadDVDThread::dvdParserMenu(int nCur, int nTotal)
{
    emit dvdParserInfo(tr("Analyzing DVD ...\n\nAnalyzing DVD menu entry...   ( Current: %1 / Total: %2 )")
                           .arg(nCur)
                           .arg(nTotal));
}

// Finds the optical drive mounted at the DVD's path, so that the disc can be read from the device.
// Without such a mount the path itself is returned.
QString FfLoadDVDThread::deviceForDVDPath(const QString& dvdPath)
{
    const QString mountPoint = DiscRules::dvdMountPointFor(dvdPath);
    QString device = dvdPath;
    for (const uxFileUtils::MountEntry& e : uxFileUtils::parseMountInfo(uxFileUtils::readMountTable())) {
        if (QDir::cleanPath(e.mountPoint) != mountPoint ||
            !uxFileUtils::isOpticalDevice(e.source, uxFileUtils::sysBlockRoot()))
            continue;
        QFile node(e.source);
        // The device is used only if this process may read it; otherwise reading goes through the
        // mounted folder. The loop does not stop at a match, so with several the last one decides.
        device = node.open(QIODevice::ReadOnly) ? e.source : dvdPath;
    }
    return device;
}

// Names the first disc file that is something other than a file or folder, such as a named pipe,
// and returns an empty string when there is none. It looks in the disc's root first, then in
// VIDEO_TS.
QString FfLoadDVDThread::notRegularFileReason(const QString& dvdPath)
{
    const QStringList discFiles = {QStringLiteral("*.IFO"), QStringLiteral("*.BUP"), QStringLiteral("*.VOB")};
    QDir root(dvdPath);
    // QDir lists pipes, sockets and device nodes only with the System filter; Files alone would
    // hide the very entries looked for.
    root.setFilter(QDir::Files | QDir::System | QDir::Hidden);
    root.setNameFilters(discFiles);
    root.setSorting(QDir::Name | QDir::IgnoreCase);
    QFileInfoList entries = root.entryInfoList();
    for (const QFileInfo& sub : QDir(dvdPath).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The folder's name is compared without case, so "video_ts" on a case-sensitive file
        // system is searched as well.
        if (sub.fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) != 0)
            continue;
        QDir folder(sub.absoluteFilePath());
        folder.setFilter(QDir::Files | QDir::System | QDir::Hidden);
        folder.setNameFilters(discFiles);
        folder.setSorting(QDir::Name | QDir::IgnoreCase);
        entries += folder.entryInfoList();
    }
    for (const QFileInfo& entry : entries) {
        // The System filter also lists broken links; exists() is false for them, so they are not
        // reported here.
        if (entry.exists() && !entry.isFile() && !entry.isDir())
            return tr("Failed to load DVD.") + QLatin1Char(' ') +
                   QDir::toNativeSeparators(entry.absoluteFilePath()) + QStringLiteral(": ") +
                   FfLoadFilesThread::tr("It is not a regular file.");
    }
    return QString();
}

void FfLoadDVDThread::run()
{
    QElapsedTimer timer;
    timer.start();
    m_loadSuccessful = true;
    m_failReason.clear();
    // Done before anything is opened, since opening a named pipe for reading can block until a
    // writer appears.
    const QString notRegular = notRegularFileReason(m_dvdPath);
    if (!notRegular.isEmpty()) {
        m_loadSuccessful = false;
        m_failReason = notRegular;
        return;
    }
    const bool titleThumb = dvdProductSwitch("isShowTitleThumbnail");
    const bool chapterThumb = dvdProductSwitch("isShowChapterThumbnail");
    if (m_bridge)
        connect(m_bridge, &QFFDVDInfoWrapper::displayDVDMenu, this, &FfLoadDVDThread::dvdParserMenu,
                Qt::UniqueConnection);

    const QString device = deviceForDVDPath(m_dvdPath);
    if (m_cancelled)
        return;
    emit dvdParserInfo(tr("Loading DVD..."));
    if (!m_bridge || !m_bridge->loadDVD(device)) {
        // A load ended by a cancel keeps m_loadSuccessful true and emits no item, so success alone
        // does not prove that an entry arrived.
        if (!m_cancelled) {
            m_loadSuccessful = false;
            m_failReason = tr("Failed to load DVD.");
        }
        return;
    }
    // A non-zero setting overrides the mode given to setParams; the mode then comes from the
    // second key, or is 1 if that is not set.
    if (uxSettings::instance()->applicationParam(kUseRegisterModeKey, 0).toInt() != 0)
        m_bridge->set_parse_mode(uxSettings::instance()->applicationParam(kRegisterModeKey, 1).toInt());
    else
        m_bridge->set_parse_mode(m_parseMode);
    if (m_cancelled)
        return;

    // Held by a smart pointer, so the early return for a disc without titles frees the node and
    // its children.
    std::unique_ptr<FfDVDItem> dvd(new FfDVDItem(m_model));
    QString shown = m_dvdPath;
    // Expects the path to end with a separator: "/media/DVD/" becomes "/media/DVD", whose last
    // part serves as the name when the disc has no volume name.
    shown.chop(1);
    dvd->setDvdPath(QDir::toNativeSeparators(shown));
    const QString volume = uxFileUtils::getCDVolumeName(m_dvdPath);
    dvd->setName(volume.isEmpty() ? QFileInfo(shown).fileName() : volume);

    QList<QPair<int, QString>> log;
    for (int i = 0; i < m_ifoFiles.size() && !m_cancelled; ++i)
        loadTitles(dvd.get(), device, m_ifoFiles.at(i), i, titleThumb, chapterThumb, log);
    if (m_debugLog)
        writeLog(log);

    // A cancel that comes after some titles were added does not end here: those titles are still
    // handed over.
    if (dvd->itemCount() == 0) {
        if (!m_cancelled) {
            m_loadSuccessful = false;
            m_failReason = tr("No valid title found.");
        }
        return;
    }
    m_titlesLoaded = true;
    FfDVDItem* item = dvd.release();
    // Every object of the entry is a Qt child of the disc node.
    if (m_model)
        item->moveToThread(m_model->thread());
    // The receiver owns the node from here on, and this thread no longer touches it.
    emit loadDVDItem(item, m_dvdPath);
    if (m_debugLog) {
        // Appended, because writeLog has just replaced the file with the title list.
        QFile file(m_debugFolder + QStringLiteral("/Log.txt"));
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write(QStringLiteral("Time used: %1\n").arg(timeText(timer.elapsed() / 1000.0)).toUtf8());
    }
}

void FfLoadDVDThread::loadTitles(FfDVDItem* dvd, const QString& device, const QString& ifoFile, int ifoIndex,
                                 bool titleThumb, bool chapterThumb, QList<QPair<int, QString>>& log)
{
    const int titleSet = DiscRules::titleSetNumber(ifoFile);
    // Makes this title set the current one; the bridge queries below count titles from 0 within
    // it.
    if (titleSet <= 0 || !m_bridge->load_ifo(titleSet))
        return;
    const QString ifoName = QString(ifoFile).replace(QLatin1Char('\\'), QLatin1Char('/')).section('/', -1);
    const int titles = m_bridge->get_title_num();
    for (int j = 0; j < titles && !m_cancelled; ++j) {
        AVFileMediaInfo info{};
        // The id goes into addresses and messages, while the bridge is asked by the index j.
        const int id = m_bridge->get_title_id(j);
        emit dvdParserInfo(
            tr("Loading %1    ( Finished: %2 / Total: %3 )\n\nLoading title %4    ( Finished: %5 / "
               "Total: %6 )")
                .arg(ifoName)
                .arg(ifoIndex)
                .arg(m_ifoFiles.size())
                .arg(id)
                .arg(j)
                .arg(titles));
        const double length = m_bridge->get_title_time(j);
        // Logged before the length test, so the log also lists titles that are then skipped.
        if (m_debugLog)
            log.append(
                qMakePair(int(length), QStringLiteral("Title %1 , %2.").arg(id).arg(timeText(int(length)))));
        if (length < 1.0)
            continue;

        // Device "/dev/sr0" and title id 3 give "udvd:/dev/sr0/3"; a chapter adds its number, as
        // in "udvd:/dev/sr0/3:2".
        const QString address = QStringLiteral("udvd:%1/%2").arg(device).arg(id);
        QImage thumbnail;
        bool hasThumbnail = false;
        const bool probed = titleThumb ? QFFPreviewWrapper::GetFileInfoAndThumbnail(
                                             address, &info, kDVDThumbnailSize, thumbnail, hasThumbnail)
                                       : QFFPreviewWrapper::GetFileInfo(address, &info);
        if (!probed)
            continue;
        dvd_video_info_s video{};
        dvd_audio_info_s firstAudio{};
        // Video or audio counts only if both the disc and the probe report it. For audio, the
        // first declared stream stands for the whole title.
        const bool usable = (m_bridge->get_video_info(&video) && info.videoCount > 0) ||
                            (m_bridge->get_audio_stream_info(j, 0, &firstAudio) && info.audioCount > 0);
        if (!usable)
            continue;
        // The length stated by the disc replaces the probed one, and chapters copy this record
        // later.
        info.duration = length;
        // Probing can take a while, so a cancel is looked for again before any object is built.
        if (m_cancelled)
            break;

        QVector<DiscRules::DiscStream> declaredAudio, keptAudio, declaredSubs, keptSubs;
        for (int k = 0; k < m_bridge->get_audio_stream_cnt(j); ++k) {
            dvd_audio_info_s a{};
            if (m_bridge->get_audio_stream_info(j, k, &a))
                declaredAudio.append({a.streamId, DiscRules::dvdAudioEncoder(a.format).toLatin1(),
                                      dvdFieldText(a.language, 10)});
        }
        for (int k = 0; k < m_bridge->get_subp_stream_cnt(j); ++k) {
            dvd_subtitle_info_s s{};
            if (m_bridge->get_subp_stream_info(j, k, &s))
                declaredSubs.append({s.streamId, QByteArray(), dvdFieldText(s.language, 10)});
        }
        DiscRules::keepDeclaredAudio(info, declaredAudio, &keptAudio);
        DiscRules::keepDeclaredSubtitles(info, declaredSubs, &keptSubs);

        // The node is the Qt parent from the start, so it frees the title if the load is dropped;
        // the title becomes a row only at the end of the loop.
        auto* title = new FfDVDTitleItem(m_model, dvd);
        title->setParentItem(dvd);
        if (!title->initFromFileInfo(dvd->name(), address, m_profile, &info, thumbnail, hasThumbnail)) {
            delete title;
            continue;
        }

        QVector<double> chapterSeconds;
        for (int m = 0; m < m_bridge->get_title_parts_num(j); ++m)
            chapterSeconds.append(m_bridge->get_title_part_time(j, m));
        // Chapter numbers start at 1 while the list of seconds starts at 0: chapter 3 takes its
        // length from index 2.
        const QVector<int> chapters = DiscRules::listedChapters(chapterSeconds);
        // No listed chapters means no container, and so no extra row under the title.
        auto* container = chapters.isEmpty()
                              ? nullptr
                              : static_cast<FfVideoModelItemContainer*>(title->createChapterContainer());
        for (int number : chapters) {
            if (m_cancelled || !container)
                break;
            AVFileMediaInfo chapterInfo = info;
            chapterInfo.duration = chapterSeconds.at(number - 1);
            const QString chapterAddress = QStringLiteral("udvd:%1/%2:%3").arg(device).arg(id).arg(number);
            QImage chapterPicture;
            bool chapterHasPicture = false;
            if (chapterThumb) {
                // A failed probe costs only this chapter; the loop goes on with the next.
                if (!QFFPreviewWrapper::GetFileInfoAndThumbnail(
                        chapterAddress, &chapterInfo, kDVDThumbnailSize, chapterPicture, chapterHasPicture))
                    continue;
                // The probe was given chapterInfo to fill, so the disc's length and the title's
                // stream lists are put back. The chapter then offers the same streams as its
                // title.
                chapterInfo.duration = chapterSeconds.at(number - 1);
                chapterInfo.audioCount = info.audioCount;
                std::copy(info.audio, info.audio + AV_MAX_AUDIO_STREAMS, chapterInfo.audio);
                chapterInfo.subtitleCount = info.subtitleCount;
                std::copy(info.subtitle, info.subtitle + AV_MAX_SUBTITLE_STREAMS, chapterInfo.subtitle);
            }
            auto* chapter = new FfDVDChapterItem(m_model, dvd);
            chapter->setParentItem(dvd);
            if (!chapter->initFromFileInfo(dvd->name(), chapterAddress, m_profile, &chapterInfo,
                                           chapterPicture, chapterHasPicture)) {
                delete chapter;
                continue;
            }
            // Without a picture of its own, the chapter shows the model's general chapter image,
            // in both sizes.
            if (!chapterHasPicture && m_model) {
                chapter->setThumbnail(m_model->imgThumbChapterImage());
                chapter->setDecorationThumbnail(m_model->imgThumbChapterImageSmall());
            }
            container->appendItem(chapter);
        }

        // Also reached when a cancel broke off the chapter loop: the title is kept with the
        // chapters read so far.
        DiscEntries::fillStreamMaps(title, keptAudio, keptSubs);
        dvd->appendItem(title);
    }
}

// The list is taken by value, so sorting it leaves the caller's order alone.
void FfLoadDVDThread::writeLog(QList<QPair<int, QString>> log) const
{
    QSaveFile file(m_debugFolder + QStringLiteral("/Log.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    file.write(QStringLiteral("Find %1 titles.\n").arg(log.size()).toUtf8());
    std::stable_sort(log.begin(), log.end(), &FfLoadDVDThread::sortTitleLength);
    // Written from the end, so the longest title comes first: lengths 10, 50 and 30 come out as
    // 50, 30, 10. Titles of equal length appear in reverse order of reading.
    for (int i = log.size() - 1; i >= 0; --i)
        file.write((log.at(i).second + QLatin1Char('\n')).toUtf8());
    // Without the commit, QSaveFile would discard everything written.
    file.commit();
}
