/*
 * Reads and writes the program's persistent settings through QSettings and supplies a default
 * where nothing is stored. The constructor takes the organisation and application names from
 * uxProductInfo, so the product information has to be parsed before the first instance(). It then
 * moves aside stores that cannot be decoded, before anything else here reads them. Most accessors
 * go through applicationParam() and setApplicationParam(), and the folder getters through
 * appSpecialPathDir(), which also creates the folder. The version functions at the end decide from
 * the stored update values whether an update is forced.
 */
#include "uxSettings.h"

#include "uxProductInfo.h"
#include "uxSettingsNesting.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <new>

uxSettings* uxSettings::m_pInstance = nullptr;

namespace {

// Qt's file and colour dialogs keep their history and custom colours in this
// store of the user's, read as the dialog opens.
const char kQtDialogsOrganisation[] = "QtProject";
// These names are what stands in the users' stored settings; changing one makes the value saved
// under the old name invisible.
const char kLanguage[] = "Language";
const char kSkin[] = "Skin";
const char kSnapshotFormat[] = "Snapshot/Format";
const char kSnapshotPath[] = "Snapshot/Path";
const char kOutputRoot[] = "Output/Root";
const char kOutputVideo[] = "Output/Video";
const char kOutputAudio[] = "Output/Audio";
const char kOutputPicture[] = "Output/Picture";
const char kOutputDocument[] = "Output/Document";
const char kOutputFlash[] = "Output/Flash";
const char kOutputTemp[] = "Output/Temp";
// Appended to a folder's key: "Output/Video" becomes "Output/VideoData".
const char kDataSuffix[] = "Data";
const char kUpdateAutoEnabled[] = "Update/AutoEnabled";
const char kUpdateCheckInterval[] = "Update/CheckInterval";
const char kUpdateLastCheck[] = "Update/LastCheck";
const char kUpdateSelfIncluded[] = "Update/SelfIncluded";
const char kUpdateForceMinVersion[] = "Update/ForceMinVersion";
const char kUpdateExcludeVersion[] = "Update/ExcludeVersion";
const char kUpdateDownloadUrl[] = "Update/DownloadUrl";
// The position is the link between a key and its value: registerProfile() and setRegisterProfile()
// fill arrays in this same order, so an entry moved here must move in both.
const char* const kProfileKeys[13] = {"Profile/nGroupID",
                                      "Profile/nProfileID",
                                      "Profile/strVideoCodec",
                                      "Profile/nWidth",
                                      "Profile/nHeight",
                                      "Profile/nFrameRate",
                                      "Profile/nVideoBitRate",
                                      "Profile/nDisplayRatioWidth",
                                      "Profile/nDisplayRatioHeight",
                                      "Profile/strAudioCodec",
                                      "Profile/nSampleRate",
                                      "Profile/nAudioBitRate",
                                      "Profile/nChannel"};

// A local static is built on first use, so the mutex is ready even if instance() is called while
// other statics are still being set up.
QMutex& settingsInstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

// The caller owns the result. The GUID takes the place of the organisation name, which keeps this
// store apart from the one applicationParam() uses.
QSettings* guidStore()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, uxProductInfo::instance()->GUID());
}

} // namespace

// The names must be set first, because a QSettings made without arguments uses them to find its
// store. The checks follow here so that a damaged store is out of the way before its first value
// is read.
uxSettings::uxSettings(QObject* parent) : QObject(parent)
{
    uxProductInfo* info = uxProductInfo::instance();
    QCoreApplication::setOrganizationName(info->companyFullName());
    QCoreApplication::setApplicationName(info->productNativeName());
    setAsideIfUndecodable(info->companyFullName(), info->productNativeName());
    setAsideIfUndecodable(info->GUID());
    setAsideIfUndecodable(kQtDialogsOrganisation);
}

// Tells whether every value of the ini can be decoded. A file that does not exist has no keys and
// counts as decodable, so a first start passes.
bool uxSettings::isDecodable(const QString& iniPath)
{
    try {
        // Measured before Qt decodes anything: a value nested too deep would
        // end the program inside Qt.
        QFile file(iniPath);
        if (file.open(QIODevice::ReadOnly) && uxSettingsNesting::tooDeep(file.readAll()))
            return false;
        QSettings store(iniPath, QSettings::IniFormat);
        // The values are dropped; reading them is the test. One whose decoding asks for too much
        // memory throws here, where it is caught, and not later in some getter.
        for (const QString& key : store.allKeys())
            store.value(key);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Returns true when the store can stay where it is. False means it was undecodable, whether or not
// the rename worked; the log line tells which.
bool uxSettings::setAsideIfUndecodable(const QString& organisation, const QString& application)
{
    // This QSettings only supplies the file name and is gone at the end of the statement, before
    // the file is checked or renamed.
    const QString path =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, organisation, application).fileName();
    if (isDecodable(path))
        return true;
    // The time in the name keeps files set aside on different occasions apart; QFile::rename()
    // does not overwrite an existing file.
    const QString aside =
        path + ".undecodable-" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (QFile::rename(path, aside))
        qWarning().noquote() << "The settings file" << path
                             << "holds a value that cannot be read; it was kept as" << aside
                             << "and the defaults are used.";
    else
        qWarning().noquote() << "The settings file" << path
                             << "holds a value that cannot be read and could not be"
                             << "moved aside.";
    return false;
}

uxSettings::~uxSettings() = default;

// The lock covers both the test and the construction, so two threads cannot each build an object.
// The mutex is not recursive: the constructor, and what it calls, must not come back to instance()
// or the thread waits for itself.
uxSettings* uxSettings::instance()
{
    QMutexLocker locker(&settingsInstanceMutex());
    if (!m_pInstance)
        m_pInstance = new uxSettings;
    return m_pInstance;
}

// Pointers handed out earlier are invalid afterwards. A later instance() builds a new object and
// runs the store checks again.
void uxSettings::release()
{
    QMutexLocker locker(&settingsInstanceMutex());
    delete m_pInstance;
    m_pInstance = nullptr;
}

// A short-lived QSettings for each call is enough, since objects on the same store within one
// process see each other's changes at once.
QVariant uxSettings::applicationParam(const QString& key, const QVariant& def) const
{
    QSettings store;
    return store.value(key, def);
}

void uxSettings::setApplicationParam(const QString& key, const QVariant& value)
{
    QSettings store;
    store.setValue(key, value);
}

QVariant uxSettings::readValueUnderGuid(const QString& key, const QVariant& def) const
{
    QScopedPointer<QSettings> store(guidStore());
    return store->value(key, def);
}

void uxSettings::setValueUnderGuid(const QString& key, const QVariant& value)
{
    QScopedPointer<QSettings> store(guidStore());
    store->setValue(key, value);
}

QString uxSettings::savePathUserGuid() const
{
    return uxProductInfo::instance()->GUID();
}

// A stored language counts only while it is installed; otherwise the caller's default is returned
// and the stored value is left alone, so it takes effect again if the language comes back.
QString uxSettings::currentLanguage(const QString& def) const
{
    const QVariant v = applicationParam(kLanguage, QVariant());
    if (v.isValid()) {
        const QString lang = v.toString().trimmed();
        if (uxSrcMgr::instance()->isLanguageInstalled(lang))
            return lang;
    }
    return def;
}

void uxSettings::setCurrentLanguage(const QString& lang)
{
    setApplicationParam(kLanguage, lang);
}

// Follows the same rule as currentLanguage(): a skin that is no longer installed gives the default
// without erasing the choice.
QString uxSettings::currentSkin(const QString& def) const
{
    const QVariant v = applicationParam(kSkin, QVariant());
    if (v.isValid()) {
        const QString skin = v.toString().trimmed();
        if (uxSrcMgr::instance()->isSkinInstalled(skin))
            return skin;
    }
    return def;
}

void uxSettings::setCurrentSkin(const QString& skin)
{
    setApplicationParam(kSkin, skin);
}

QString uxSettings::snapshotFormat() const
{
    return applicationParam(kSnapshotFormat, "JPEG").toString();
}

void uxSettings::setSnapshotFormat(const QString& format)
{
    setApplicationParam(kSnapshotFormat, format);
}

QString uxSettings::defaultOutputRootDir() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/" +
           uxProductInfo::instance()->companyFullName();
}

// Built on the default root, not on outputRootDir(), so choosing another output root does not move
// the snapshots.
QString uxSettings::defaultSnapshotDir() const
{
    return defaultOutputRootDir() + "/Snapshot";
}

// A getter with a side effect: it creates the folder, parents included, if it is missing. The path
// is returned even if that fails, so a caller that writes there must still handle an error.
QString uxSettings::appSpecialPathDir(const QString& key, const QString& def) const
{
    QString folder = applicationParam(key, QVariant()).toString();
    // An empty stored value counts as unset, which is how storing an empty path brings the default
    // back.
    if (folder.isEmpty())
        folder = def;
    // With neither a stored path nor a default, as in the call from setAppSpecialPathDir(),
    // nothing is created.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

void uxSettings::setAppSpecialPathDir(const QString& key, const QString& path)
{
    // Compared against an empty default, not the real one, so a path equal to the default is still
    // stored when the user picks it. An empty path is written only if another one was stored
    // before.
    if (appSpecialPathDir(key, QString()) != path)
        setApplicationParam(key, path);
}

QByteArray uxSettings::appSpecialPathDirData(const QString&) const
{
    // Security-scoped bookmarks exist only in the framework's sandbox mode.
    return QByteArray();
}

QString uxSettings::snapshotDir() const
{
    return appSpecialPathDir(kSnapshotPath, defaultSnapshotDir());
}

void uxSettings::setSnapshotDir(const QString& dir)
{
    setAppSpecialPathDir(kSnapshotPath, dir);
}

QString uxSettings::outputRootDir() const
{
    return appSpecialPathDir(kOutputRoot, defaultOutputRootDir());
}

void uxSettings::setOutputRootDir(const QString& dir)
{
    setAppSpecialPathDir(kOutputRoot, dir);
}

// The default follows the root: with a root of "/a" it is "/a/Video", and it changes when the root
// does. A folder stored for video itself stays put. The root is looked up in both cases and so is
// created too. The audio, picture, document and flash folders work alike.
QString uxSettings::outputVideoDir() const
{
    return appSpecialPathDir(kOutputVideo, outputRootDir() + "/Video");
}

void uxSettings::setOutputVideoDir(const QString& dir)
{
    setAppSpecialPathDir(kOutputVideo, dir);
}

QString uxSettings::outputAudioDir() const
{
    return appSpecialPathDir(kOutputAudio, outputRootDir() + "/Audio");
}

void uxSettings::setOutputAudioDir(const QString& dir)
{
    setAppSpecialPathDir(kOutputAudio, dir);
}

QString uxSettings::outputPictureDir() const
{
    return appSpecialPathDir(kOutputPicture, outputRootDir() + "/Picture");
}

void uxSettings::setOutputPictureDir(const QString& dir)
{
    setAppSpecialPathDir(kOutputPicture, dir);
}

QString uxSettings::outputDocumentDir() const
{
    return appSpecialPathDir(kOutputDocument, outputRootDir() + "/Document");
}

void uxSettings::setOutputDocumentDir(const QString& dir)
{
    setAppSpecialPathDir(kOutputDocument, dir);
}

QString uxSettings::outputFlashDir() const
{
    return appSpecialPathDir(kOutputFlash, outputRootDir() + "/Flash");
}

void uxSettings::setOutputFlashDir(const QString& dir)
{
    setAppSpecialPathDir(kOutputFlash, dir);
}

QString uxSettings::outputTempDir() const
{
    // Watermark pictures and other work files go here: the user's own cache,
    // never a predictable folder in the shared /tmp that another user could
    // have made first.
    uxProductInfo* info = uxProductInfo::instance();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/temp";
    const QString def = base + "/" + info->companyTitle() + "/" + info->productNativeName();
    // Needed only while no folder is stored and the default is missing; a stored folder keeps its
    // own permissions.
    if (applicationParam(kOutputTemp, QVariant()).toString().isEmpty() && !QFileInfo(def).isDir()) {
        QDir().mkpath(base);
        // Done before the inner folders are made, so they come into being below a folder that only
        // the owner can enter.
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(def);
    }
    return appSpecialPathDir(kOutputTemp, def);
}

void uxSettings::setOutputTempDir(const QString& dir)
{
    setAppSpecialPathDir(kOutputTemp, dir);
}

// Asks for the data under "Snapshot/PathData". This and the similar getters below return an empty
// array, as appSpecialPathDirData() ignores the key.
QByteArray uxSettings::snapshotDirData() const
{
    return appSpecialPathDirData(QString(kSnapshotPath) + kDataSuffix);
}

QByteArray uxSettings::outputRootDirData() const
{
    return appSpecialPathDirData(QString(kOutputRoot) + kDataSuffix);
}

QByteArray uxSettings::outputVideoDirData() const
{
    return appSpecialPathDirData(QString(kOutputVideo) + kDataSuffix);
}

QByteArray uxSettings::outputAudioDirData() const
{
    return appSpecialPathDirData(QString(kOutputAudio) + kDataSuffix);
}

QByteArray uxSettings::outputPictureDirData() const
{
    return appSpecialPathDirData(QString(kOutputPicture) + kDataSuffix);
}

QByteArray uxSettings::outputDocumentDirData() const
{
    return appSpecialPathDirData(QString(kOutputDocument) + kDataSuffix);
}

QByteArray uxSettings::outputFlashDirData() const
{
    return appSpecialPathDirData(QString(kOutputFlash) + kDataSuffix);
}

QByteArray uxSettings::outputTempDirData() const
{
    return appSpecialPathDirData(QString(kOutputTemp) + kDataSuffix);
}

// Automatic updates are on until they are switched off.
bool uxSettings::appAutoUpdateEnabled() const
{
    return applicationParam(kUpdateAutoEnabled, true).toBool();
}

void uxSettings::setAppAutoUpdateEnabled(bool enabled)
{
    setApplicationParam(kUpdateAutoEnabled, enabled);
}

// In days; 7 until another value is stored.
int uxSettings::appUpdateCheckInterval() const
{
    return applicationParam(kUpdateCheckInterval, 7).toInt();
}

void uxSettings::setAppUpdateCheckInterval(int days)
{
    setApplicationParam(kUpdateCheckInterval, days);
}

// 0 when no check has been recorded yet.
uint uxSettings::appUpdateLastCheckTime() const
{
    return applicationParam(kUpdateLastCheck, 0u).toUInt();
}

void uxSettings::setAppUpdateLastCheckTime(uint time)
{
    setApplicationParam(kUpdateLastCheck, time);
}

bool uxSettings::isSelfVersionIncluded() const
{
    return applicationParam(kUpdateSelfIncluded, false).toBool();
}

void uxSettings::setSelfVersionIncluded(bool included)
{
    setApplicationParam(kUpdateSelfIncluded, included);
}

// Empty when none is stored, which isForceUpdateDue() takes to mean that nothing is forced.
QString uxSettings::appForceMinVersion() const
{
    return applicationParam(kUpdateForceMinVersion, QString()).toString();
}

void uxSettings::setAppForceMinVersion(const QString& version)
{
    setApplicationParam(kUpdateForceMinVersion, version);
}

// A list separated by semicolons, which isForceUpdateDue() splits; a version in it is exempt from
// the forced update.
QString uxSettings::appExcludeVersion() const
{
    return applicationParam(kUpdateExcludeVersion, QString()).toString();
}

void uxSettings::setExcludeVersion(const QString& versions)
{
    setApplicationParam(kUpdateExcludeVersion, versions);
}

QString uxSettings::appDownloadUrl() const
{
    return applicationParam(kUpdateDownloadUrl, QString()).toString();
}

void uxSettings::setAppDownloadUrl(const QString& url)
{
    setApplicationParam(kUpdateDownloadUrl, url);
}

// Overwrites only the arguments whose key is stored, so the caller must fill them with defaults
// beforehand. After a partly stored profile, stored values and the caller's defaults stand side by
// side.
void uxSettings::registerProfile(int& groupId, int& profileId, QString& videoCodec, int& width, int& height,
                                 int& frameRate, int& videoBitRate, int& ratioWidth, int& ratioHeight,
                                 QString& audioCodec, int& sampleRate, int& audioBitRate, int& channels) const
{
    // Each position has a target in exactly one of the two arrays. Positions 2 and 9 are the codec
    // names and are null here; the loop relies on this to choose between number and text.
    int* ints[13] = {&groupId,    &profileId,    nullptr,     &width,       &height,
                     &frameRate,  &videoBitRate, &ratioWidth, &ratioHeight, nullptr,
                     &sampleRate, &audioBitRate, &channels};
    QString* texts[13] = {};
    texts[2] = &videoCodec;
    texts[9] = &audioCodec;
    QSettings store;
    for (int i = 0; i < 13; ++i) {
        if (!store.contains(kProfileKeys[i]))
            continue;
        const QVariant v = store.value(kProfileKeys[i]);
        // A stored text that is not a number gives 0, not the caller's default.
        if (ints[i])
            *ints[i] = v.toInt();
        else
            *texts[i] = v.toString();
    }
}

void uxSettings::setRegisterProfile(int groupId, int profileId, QString videoCodec, int width, int height,
                                    int frameRate, int videoBitRate, int ratioWidth, int ratioHeight,
                                    QString audioCodec, int sampleRate, int audioBitRate, int channels)
{
    // In the order of kProfileKeys. All 13 values are written, so a later registerProfile()
    // replaces every argument.
    const QVariant values[13] = {groupId,    profileId,    videoCodec, width,       height,
                                 frameRate,  videoBitRate, ratioWidth, ratioHeight, audioCodec,
                                 sampleRate, audioBitRate, channels};
    QSettings store;
    for (int i = 0; i < 13; ++i)
        store.setValue(kProfileKeys[i], values[i]);
}

QString uxSettings::ffpresetDir() const
{
    return uxSrcMgr::resourcesPath();
}

// Builds a path beside the executable and does not check that the file exists.
QString uxSettings::engineLibraryPath(const QString& fileName) const
{
    return QCoreApplication::applicationDirPath() + "/" + fileName;
}

// Returns 1 if `a` is newer, -1 if `b` is, and 0 if they are equal. Parts are compared as numbers,
// not as text: "1.10" against "1.9" compares 10 with 9 and gives 1. A part that is not a number
// counts as 0.
int uxSettings::versionCompareResult(const QString& a, const QString& b)
{
    const QStringList pa = a.split('.', Qt::KeepEmptyParts);
    const QStringList pb = b.split('.', Qt::KeepEmptyParts);
    const int n = qMin(pa.size(), pb.size());
    for (int i = 0; i < n; ++i) {
        const qlonglong x = pa.at(i).toLongLong(nullptr, 10);
        const qlonglong y = pb.at(i).toLongLong(nullptr, 10);
        if (x != y)
            return x > y ? 1 : -1;
    }
    // All shared parts are equal at this point, so the version with more parts is the newer one:
    // "1.2.0" against "1.2" gives 1, even though the extra part is 0.
    if (pa.size() == pb.size())
        return 0;
    return pa.size() > pb.size() ? 1 : -1;
}

// Due when `version` is below the minimum, or equal to it with `selfIncluded` set. With a minimum
// of "2.0", version "1.9" is due, "2.0" only with the flag, and "2.1" is not.
bool uxSettings::isForceUpdateDue(const QString& minVersion, const QString& excluded, bool selfIncluded,
                                  const QString& version)
{
    if (minVersion.isEmpty())
        return false;
    // Exclusion is tested first and wins over the minimum. An empty list still yields one empty
    // entry; it compares as a single part 0 and so does not match a version such as "1.9".
    for (const QString& entry : excluded.split(';', Qt::KeepEmptyParts)) {
        if (versionCompareResult(entry, version) == 0)
            return false;
    }
    const int cmp = versionCompareResult(minVersion, version);
    return cmp == 1 || (selfIncluded && cmp == 0);
}

// Applies the rule to the stored update values and the version of the running product.
bool uxSettings::isRealForceAppUpdate() const
{
    return isForceUpdateDue(appForceMinVersion(), appExcludeVersion(), isSelfVersionIncluded(),
                            uxProductInfo::instance()->productVersion());
}
