#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QPixmap>

#include <functional>

class FfProfileAllGroup;
class FfProfileExtData;
class FfProfileGroup;
class FfProfileItem;
class FfProfileModelItem;
class FfProfileRecentGroup;
class FfProfileUserGroup;

// The catalogue of output profiles: top-level groups, and under each group
// its flat list of profiles. An index's internal id is (group id << 16) |
// 0xFFFF for a group row and (group id << 16) | (profile id & 0xFFFF) for a
// profile row, so any index leads back to its group and profile.
class FfProfileModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum
    {
        GroupRowMark = 0xFFFF
    };

    explicit FfProfileModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int first, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int first, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int first, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int first, int count, const QModelIndex& parent = QModelIndex()) override;

    bool loadProfileFromDB(const QString& databasePath, int setID, const QString& iconPath,
                           const QString& userProfilePath, const QString& recentProfilePath);

    FfProfileGroup* rootGroup() const { return m_rootGroup; }
    FfProfileGroup* group(int i) const;
    int groupIndex(const FfProfileGroup* group) const;
    FfProfileGroup* groupByID(int id) const;
    FfProfileItem* profileByID(int id) const;
    FfProfileGroup* groupByNativeName(const QString& name) const;
    FfProfileAllGroup* groupAll() const;
    FfProfileUserGroup* groupUserDefined() const;
    FfProfileRecentGroup* groupRecentUsed() const;
    FfProfileModelItem* modelItemByModelIndexID(int id) const;
    // Null for a group row and for an invalid index.
    FfProfileItem* profileByModelIndex(const QModelIndex& index) const;
    FfProfileGroup* groupByModelIndex(const QModelIndex& index) const;
    QModelIndex groupModelIndex(const FfProfileGroup* group) const;
    QModelIndex indexByGroupIDAndProfileID(int groupID, int profileID) const;
    // The row that now holds the group and profile an index names; invalid
    // when either is gone. An index kept across a removal keeps its old row.
    QModelIndex currentIndexOf(const QModelIndex& index) const;

    int cachedItemCount() const { return m_cachedItems.size(); }
    FfProfileItem* cachedItemByIndex(int i) const;
    int cachedItemIndex(FfProfileItem* profile) const { return m_cachedItems.indexOf(profile); }
    void appendCachedGroup(FfProfileGroup* group);
    void appendCachedItem(FfProfileItem* profile);
    bool removeCachedItem(FfProfileItem* profile);

    QModelIndex defaultIndex() const { return m_defaultIndex; }
    void setDefaultIndex(const QModelIndex& index) { m_defaultIndex = currentIndexOf(index); }

    bool cudaShow() const { return m_cudaShow; }
    void setCUDAShow(bool show) { m_cudaShow = show; }
    bool atiShow() const { return m_atiShow; }
    void setATIShow(bool show) { m_atiShow = show; }
    QPixmap moreIcon() const { return m_moreIcon; }
    QPixmap cudaIcon() const { return m_cudaIcon; }
    QPixmap atiIcon() const { return m_atiIcon; }
    void setMoreIcon(const QString& path) { m_moreIcon = QPixmap(path); }
    void setCUDAIcon(const QString& path) { m_cudaIcon = QPixmap(path); }
    void setATIIcon(const QString& path) { m_atiIcon = QPixmap(path); }
    QColor flagColor() const { return m_flagColor; }
    void setFlagColor(const QColor& color) { m_flagColor = color; }

    bool isUserProfile(FfProfileItem* profile) const;
    // A user profile without pictures of its own takes those its catalogue
    // profiles of the same container show, else its group's.
    void giveCatalogueIcons(FfProfileItem* profile) const;
    // Why addUserProfile would refuse the profile; empty when it would not.
    QString userProfileRefusal(const FfProfileItem* profile) const;
    // Invalid, with *reason set, when the profile cannot be saved: its extra
    // options may not set filters.
    QModelIndex addUserProfile(FfProfileItem* profile, QString* reason = nullptr);
    bool removeUserProfile(FfProfileItem* profile);
    void addRecentUsedProfile(const QModelIndex& index);
    bool removeRecentUsedProfile(const QModelIndex& index);
    // False with *error set when the file could not be written; a file that
    // failed to load is kept aside before it is replaced.
    bool saveUserProfiles(const QString& path, QString* error = nullptr);
    bool saveRecentUsedProfiles(const QString& path, QString* error = nullptr);

    bool addprofileextdata(int profileID, int zoom);
    bool removeprofileextdata(int profileID);
    int getprofileextdata(int profileID) const;

signals:
    void userprofileDelete(QModelIndex idxItem);

private:
    static int rowID(const QModelIndex& index) { return int(index.internalId()); }
    FfProfileGroup* groupOfRowID(quint32 id) const;
    bool saveGuarded(const QString& path, bool loadFailed, bool empty, QString* error,
                     const std::function<bool(QString*)>& write);

    FfProfileGroup* m_rootGroup;
    QPixmap m_moreIcon;
    QPixmap m_cudaIcon;
    bool m_cudaShow = true;
    QPixmap m_atiIcon;
    bool m_atiShow = true;
    QColor m_flagColor{255, 0, 0, 255};
    QList<FfProfileGroup*> m_cachedGroups;
    QList<FfProfileItem*> m_cachedItems;
    QModelIndex m_defaultIndex;
    FfProfileExtData* m_extData;
    // A file that exists but could not be read must not be replaced blindly.
    bool m_userFileUnreadable = false;
    bool m_recentFileUnreadable = false;
};
