#pragma once

#include <QModelIndex>
#include <QPair>
#include <QStringList>
#include <QThread>

#include <atomic>

class FfDVDItem;
class FfVideoModel;
class QFFDVDInfoWrapper;

// Reads a DVD's titles and chapters off the GUI thread into one DVD entry,
// handed to the model by loadDVDItem.
class FfLoadDVDThread : public QThread
{
    Q_OBJECT
public:
    explicit FfLoadDVDThread(QObject* parent = nullptr);
    ~FfLoadDVDThread() override;

    void setParams(const QString& dvdPath, int parseMode, const QStringList& ifoFiles,
                   QFFDVDInfoWrapper* bridge, FfVideoModel* model, bool audioRequired, QModelIndex profile);

    bool isLoadSuccessful() const { return m_loadSuccessful; }
    bool haveLoadedTitles() const { return m_titlesLoaded; }
    bool isUserCanceled() const { return m_cancelled; }
    QString getFailReason();
    // The path the engine opens for a DVD root: the optical drive's node
    // when the root is the mount point of one that can be read, else the
    // root itself.
    static QString deviceForDVDPath(const QString& dvdPath);
    // Why a DVD folder is refused for holding a disc file (IFO, BUP, VOB)
    // that is not a regular file once links are followed; empty otherwise.
    // libdvdread would wait on a named pipe for ever.
    static QString notRegularFileReason(const QString& dvdPath);

    static bool sortTitleLength(QPair<int, QString> a, QPair<int, QString> b);

signals:
    void loadDVDItem(FfDVDItem* pFfDVDItem, QString strDVDPath);
    void dvdParserInfo(const QString& text);

public slots:
    void userCanceled();
    void dvdParserMenu(int nCur, int nTotal);

protected:
    void run() override;

private:
    void loadTitles(FfDVDItem* dvd, const QString& device, const QString& ifoFile, int ifoIndex,
                    bool titleThumb, bool chapterThumb, QList<QPair<int, QString>>& log);
    void writeLog(QList<QPair<int, QString>> log) const;

    QString m_dvdPath;
    QStringList m_ifoFiles;
    QFFDVDInfoWrapper* m_bridge = nullptr;
    FfVideoModel* m_model = nullptr;
    std::atomic<bool> m_cancelled{false};
    int m_parseMode = 1;
    bool m_audioRequired = false;
    QModelIndex m_profile;
    std::atomic<bool> m_loadSuccessful{true};
    QString m_failReason;
    QString m_debugFolder;
    bool m_debugLog = false;
    std::atomic<bool> m_titlesLoaded{false};
};
