#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

// Per-user settings. Every access opens and closes its own store, so reads
// from loader threads need no lock.
class uxSettings : public QObject
{
    Q_OBJECT
public:
    static uxSettings* instance();
    static void release();

    QVariant applicationParam(const QString& key, const QVariant& def) const;
    void setApplicationParam(const QString& key, const QVariant& value);
    QVariant readValueUnderGuid(const QString& key, const QVariant& def) const;
    void setValueUnderGuid(const QString& key, const QVariant& value);
    QString savePathUserGuid() const;

    QString currentLanguage(const QString& def) const;
    void setCurrentLanguage(const QString& lang);
    QString currentSkin(const QString& def) const;
    void setCurrentSkin(const QString& skin);

    QString snapshotFormat() const;
    void setSnapshotFormat(const QString& format);
    QString snapshotDir() const;
    void setSnapshotDir(const QString& dir);
    QString outputRootDir() const;
    void setOutputRootDir(const QString& dir);
    QString outputVideoDir() const;
    void setOutputVideoDir(const QString& dir);
    QString outputAudioDir() const;
    void setOutputAudioDir(const QString& dir);
    QString outputPictureDir() const;
    void setOutputPictureDir(const QString& dir);
    QString outputDocumentDir() const;
    void setOutputDocumentDir(const QString& dir);
    QString outputFlashDir() const;
    void setOutputFlashDir(const QString& dir);
    QString outputTempDir() const;
    void setOutputTempDir(const QString& dir);

    QByteArray snapshotDirData() const;
    QByteArray outputRootDirData() const;
    QByteArray outputVideoDirData() const;
    QByteArray outputAudioDirData() const;
    QByteArray outputPictureDirData() const;
    QByteArray outputDocumentDirData() const;
    QByteArray outputFlashDirData() const;
    QByteArray outputTempDirData() const;

    bool appAutoUpdateEnabled() const;
    void setAppAutoUpdateEnabled(bool enabled);
    int appUpdateCheckInterval() const;
    void setAppUpdateCheckInterval(int days);
    uint appUpdateLastCheckTime() const;
    void setAppUpdateLastCheckTime(uint time);
    bool isSelfVersionIncluded() const;
    void setSelfVersionIncluded(bool included);
    QString appForceMinVersion() const;
    void setAppForceMinVersion(const QString& version);
    QString appExcludeVersion() const;
    void setExcludeVersion(const QString& versions);
    QString appDownloadUrl() const;
    void setAppDownloadUrl(const QString& url);

    void registerProfile(int& groupId, int& profileId, QString& videoCodec, int& width, int& height,
                         int& frameRate, int& videoBitRate, int& ratioWidth, int& ratioHeight,
                         QString& audioCodec, int& sampleRate, int& audioBitRate, int& channels) const;
    void setRegisterProfile(int groupId, int profileId, QString videoCodec, int width, int height,
                            int frameRate, int videoBitRate, int ratioWidth, int ratioHeight,
                            QString audioCodec, int sampleRate, int audioBitRate, int channels);

    QString defaultOutputRootDir() const;
    QString defaultSnapshotDir() const;
    QString appSpecialPathDir(const QString& key, const QString& def) const;
    void setAppSpecialPathDir(const QString& key, const QString& path);
    QByteArray appSpecialPathDirData(const QString& key) const;

    QString ffpresetDir() const;
    QString engineLibraryPath(const QString& fileName) const;

    static int versionCompareResult(const QString& a, const QString& b);
    bool isRealForceAppUpdate() const;
    static bool isForceUpdateDue(const QString& minVersion, const QString& excluded, bool selfIncluded,
                                 const QString& version);

    // A store one of whose values cannot be decoded (a stored length that
    // asks for more memory than exists, a list nested past any stack) would
    // end the program at every read
    // and write of it. Such a file is renamed aside, kept for the user, and
    // the program goes on with defaults. False when it was set aside.
    static bool setAsideIfUndecodable(const QString& organisation, const QString& application = QString());
    // Whether every value of an INI file can be decoded: none nested too deep
    // for Qt's reader, none claiming more memory than exists.
    static bool isDecodable(const QString& iniPath);

private:
    explicit uxSettings(QObject* parent = nullptr);
    ~uxSettings() override;

    static uxSettings* m_pInstance;
};
