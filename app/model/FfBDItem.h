#pragma once

#include "FfVideoModelItemContainer.h"

// The node of one loaded Blu-ray disc in one load mode; its rows are the
// playlists or the stream files.
class FfBDItem : public FfVideoModelItemContainer
{
    Q_OBJECT
public:
    FfBDItem(FfVideoModel* model, QObject* parent = nullptr);

    QString bdPath() const { return m_bdPath; }
    void setBdPath(const QString& path) { m_bdPath = path; }

    // In place, without telling the model; strict orders in a stable sort.
    void sortBDByTitleId();
    void sortBDByTimeLength();
    static bool CompareBDTitle(FfVideoModelItem* a, FfVideoModelItem* b);
    static bool CompareBDTimeLength(FfVideoModelItem* a, FfVideoModelItem* b);

    int itemType() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isContainBDItem() override;

private:
    QString m_bdPath;
};
