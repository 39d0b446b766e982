#pragma once

#include "FfMediaItem.h"

#include <QList>

// The entry of one media file added from disk.
class FfVideoItem : public FfMediaItem
{
    Q_OBJECT
public:
    FfVideoItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfVideoItem() override;

    int itemType() const override;
    void setOutputNameWithProfileName(bool on) { m_outputNameWithProfileName = on; }
    QString buildOutputName(const QString& path, const QModelIndex& profileIndex) const;
    // False when the source cannot be held (its address does not fit the record).
    bool initFromFileInfo(const QString& path, const QModelIndex& profileIndex, AVFileMediaInfo* info,
                          QImage thumbnail, bool useThumbnail);
    bool initFromMXFFileInfo(const QString& path, const QModelIndex& profileIndex, AVFileMediaInfo* info,
                             QList<CIExtAudio>& externalAudio, QImage thumbnail, bool useThumbnail);

private:
    void initOutput(const QString& path, const QModelIndex& profileIndex);

    bool m_outputNameWithProfileName = false;
};
