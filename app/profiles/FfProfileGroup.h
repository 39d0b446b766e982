#pragma once

#include "FfProfileModelItem.h"

#include <QList>
#include <QPair>
#include <QSet>

class FfProfileItem;

// A group of the catalogue: child groups and profiles at sequence positions,
// flattened into the list of profiles that the group shows.
class FfProfileGroup : public FfProfileModelItem
{
    Q_OBJECT
public:
    explicit FfProfileGroup(QObject* parent = nullptr);
    FfProfileGroup(int id, const QString& name, QObject* parent);

    int itemType() const override { return GroupType; }
    int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int preferredHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
    QPixmap showIcon() const override { return icon(); }
    int contentWidth(const QFont& font) const override;

    virtual bool buildDescendantItemList();
    virtual int itemCount() const;
    virtual int itemIndex(FfProfileItem* profile) const;
    virtual FfProfileItem* item(int index) const;
    virtual int groupIndex(const FfProfileGroup* group) const;
    virtual FfProfileGroup* groupByIndex(int index) const;
    virtual int groupCount() const;
    virtual bool appendGroup(FfProfileGroup* group, int sequence);
    virtual int directItemCount() const;
    virtual bool appendItem(FfProfileItem* profile, int sequence);
    virtual bool removeItem(FfProfileItem* profile);
    virtual FfProfileItem* findProfileByName(const QString& name);

    int groupID() const { return m_groupID; }
    void setGroupID(int id) { m_groupID = id; }

    void appendDescendantItem(FfProfileItem* profile);
    // Appends every profile that group reaches; a group that reaches itself
    // again is not walked a second time.
    bool appendDescendantGroup(FfProfileGroup* group);
    // Takes out of the flattened list the profiles that the set excludes from
    // this group.
    bool deleteExclusiveItem(const QString& databasePath, int setID);

protected:
    FfProfileItem* directItem(int index) const;

private:
    void appendDescendants(FfProfileGroup* group, QSet<const FfProfileGroup*>& path);

    int m_groupID = 0;
    QList<QPair<FfProfileGroup*, int>> m_childGroups;
    QList<QPair<FfProfileItem*, int>> m_directItems;
    QList<FfProfileItem*> m_descendantItems;
};
