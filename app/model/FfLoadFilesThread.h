#pragma once

#include "ff_records.h"

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QSize>
#include <QStringList>
#include <QThread>

#include <atomic>

class FfCUEItem;
class ProbeAhead;
class FfFileInputFilter;
class FfVideoItem;
class FfVideoModel;
class FfVideoModelItem;

// Turns chosen paths (files, folders, media addresses) into list entries off
// the GUI thread: one entry per file and target profile, CUE sheets as one
// sheet entry per profile, refused files as a failure with its reason.
class FfLoadFilesThread : public QThread
{
    Q_OBJECT
public:
    explicit FfLoadFilesThread(QObject* parent = nullptr);

    void setParams(QStringList paths, bool audioRequired, const QSize& thumbnailSize,
                   FfFileInputFilter* filter, FfVideoModel* model, const QList<QModelIndex>& profiles);

    // Called from the GUI thread; the walk stops before its next entry.
    void cancelProgress();
    bool isUserCanceled() const;

    bool loadSubDirFiles(const QString& folder, bool audioRequired);
    void loadSingleVideoFile(const QString& path, bool audioRequired);
    bool loadFileInfo(const QString& path, QString& reason, bool audioRequired, AVFileMediaInfo* info,
                      QImage& thumbnail, bool& hasThumbnail);
    // True when at least one track was kept; reason then names the files
    // whose tracks were left out, if any.
    bool loadCUEFile(const QString& cuePath, QString& reason, bool audioRequired, QModelIndex profile,
                     FfCUEItem*& cueItem);
    // Why a path that exists is refused for not being a regular file once
    // links are followed; empty otherwise.
    static QString notRegularFileReason(const QString& path);
    // Why a path Qt cannot hold exactly is refused (HeldName::unheldPart);
    // empty otherwise.
    static QString unheldNameReason(const QString& path);
    static bool isCUEFileLoading(const QString& path);
    static bool isMXFFileLoading(const QString& path);
    static bool isCUEFileSupported();

    // Hands an entry and every object it is made of (input, outputs,
    // tracks) to another thread; moveToThread alone moves only Qt children.
    static void moveItemToThread(FfVideoModelItem* item, QThread* target);

signals:
    void startLoadSingleFile(QString strFilePath);
    void loadFileResult(QString strFilePath, bool bLoadResult, QString strError, FfVideoItem* pVideoItem);
    void loadedCUEFile(FfCUEItem* pCUEItem, QString strFilePath);

protected:
    void run() override;

private:
    void loadVideoList(QStringList paths);
    void collectFiles(const QString& folder, QStringList& files) const;
    bool isLoadedByProbe(const QString& path) const;
    QList<CIExtAudio> mxfExternalAudio(const QString& path, QString& reason, bool audioRequired);

    QStringList m_paths;
    bool m_audioRequired = false;
    std::atomic<bool> m_cancelled{false};
    FfFileInputFilter* m_filter = nullptr;
    FfVideoModel* m_model = nullptr;
    QSize m_thumbnailSize{-1, -1};
    QList<QModelIndex> m_profiles;
    ProbeAhead* m_ahead = nullptr;
};
