#pragma once

#include <QModelIndex>
#include <QPair>
#include <QThread>

#include <atomic>

class FfBDItem;
class FfVideoModel;
class QFFBDInfoWrapper;

// Reads a Blu-ray disc or folder off the GUI thread: its playlists (load
// mode 1) or its stream files (any other mode), as one disc entry handed to
// the model by LoadBDFinish.
class FfLoadBDThread : public QThread
{
    Q_OBJECT
public:
    FfLoadBDThread();
    ~FfLoadBDThread() override;

    void setParams(const QString& volumeName, const QString& discPath, int loadMode, FfVideoModel* model,
                   bool audioRequired, QModelIndex profile);

    bool isUserCanceled() const { return m_cancelled; }
    bool isLoadSuccessful() const { return m_loadSuccessful; }
    bool isNeedSupport() const { return m_needSupport; }
    QString getFailReason();
    QString discPath() const { return m_discPath; }

    static bool compareBDPlaylistDuration(QPair<double, void*> a, QPair<double, void*> b);

signals:
    void BDParserInfo(const QString& text);
    void LoadBDFinish(int nLoadMode, FfBDItem* pBDItem, QString strBDPath);

public slots:
    void userCanceled();

protected:
    void run() override;

private:
    void readBDPlaylistS();
    void readBDPlaylist(void* playlist, int number, bool thumbnail);
    void readBDM2TSFileS();
    void readBDM2TSFile(const QString& fileName, bool thumbnail);
    // Probes address and, when the disc says what it holds, adds the entry.
    bool addEntry(const QString& address, bool thumbnail, bool (FfLoadBDThread::*usable)(void*, bool, bool),
                  void* handle);
    bool playlistUsable(void* playlist, bool video, bool audio);
    bool fileUsable(void* unused, bool video, bool audio);
    bool anyStreamFileOpens() const;
    void fail(const QString& reason, bool needSupport);

    QFFBDInfoWrapper* m_bridge;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_loadSuccessful{true};
    QString m_failReason;
    std::atomic<bool> m_needSupport{false};
    QString m_volumeName;
    QString m_discPath;
    QString m_displayName;
    FfVideoModel* m_model = nullptr;
    FfBDItem* m_result = nullptr;
    int m_loadMode = 1;
    bool m_audioRequired = false;
    QModelIndex m_profile;
};
