#pragma once

#include "FfVideoModelItemContainer.h"

// The node of one loaded DVD; its rows are the disc's titles.
class FfDVDItem : public FfVideoModelItemContainer
{
    Q_OBJECT
public:
    FfDVDItem(FfVideoModel* model, QObject* parent = nullptr);

    QString dvdPath() const { return m_dvdPath; }
    void setDvdPath(const QString& path) { m_dvdPath = path; }

    // Both reorder the rows in place without telling the model: the node is
    // sorted before it goes into the list.
    void sortByTimeLength();
    void sortByTitleId();
    // Strict orders for a stable sort: longest first; ascending title number.
    static bool CompareTimeLength(FfVideoModelItem* a, FfVideoModelItem* b);
    static bool CompareTitle(FfVideoModelItem* a, FfVideoModelItem* b);

    int itemType() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isContainDVDItem() override;

private:
    QString m_dvdPath;
};
