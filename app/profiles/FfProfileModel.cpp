/*
 * Presents the catalogue as a tree of two levels, top groups and their profiles, and keeps its
 * views in step while profiles are loaded, added, removed or used. An index stores no pointer but
 * a packed id of group and profile, which is looked up in the cached groups and items.
 * loadProfileFromDB fills the caches from the database, then reads the user and recent files, then
 * builds each top group's flattened list. Saving goes through one guard that keeps a file which
 * could not be read.
 */
#include "FfProfileModel.h"

#include "FfProfileAllGroup.h"
#include "FfProfileDBReader.h"
#include "FfProfileDomParser.h"
#include "FfProfileExtData.h"
#include "FfProfileItem.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileUserGroup.h"
#include "ProfileExtension.h"
#include "ProfileExtraParam.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

// These are compared with a group's native name, so they must match it letter for letter.
const char kAllGroupName[] = "All Profiles";
const char kUserGroupName[] = "User Defined";
const char kRecentGroupName[] = "Recent Used";

quint32 groupRowID(int groupID)
{
    // The group id fills the upper 16 bits and the mark the lower ones, where a profile row has
    // its profile id.
    return (quint32(groupID) << 16) | FfProfileModel::GroupRowMark;
}

quint32 profileRowID(quint32 groupRow, int profileID)
{
    // Profile 37 in group 3 becomes 0x00030025. Only the low 16 bits of a profile id are kept, so
    // ids must fit in them and must not equal the group mark.
    return (groupRow & 0xFFFF0000u) | (quint32(profileID) & 0xFFFFu);
}

bool isGroupRow(quint32 id)
{
    return (id & 0xFFFFu) == FfProfileModel::GroupRowMark;
}

} // namespace

FfProfileModel::FfProfileModel(QObject* parent)
    : QAbstractItemModel(parent), m_rootGroup(new FfProfileGroup(0, "Virtual Root", this)),
      m_extData(new FfProfileExtData(this))
{
    // The root group never gets a row of its own; the invalid index stands for it.
    m_rootGroup->setModel(this);
}

QModelIndex FfProfileModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0)
        return QModelIndex();
    if (!parent.isValid()) {
        FfProfileGroup* top = m_rootGroup->groupByIndex(row);
        return top ? createIndex(row, column, groupRowID(top->groupID())) : QModelIndex();
    }
    const quint32 parentID = quint32(parent.internalId());
    // Profiles are leaves, so nothing lies below them.
    if (!isGroupRow(parentID))
        return QModelIndex();
    FfProfileGroup* owner = groupOfRowID(parentID);
    FfProfileItem* profile = owner ? owner->item(row) : nullptr;
    if (!profile)
        return QModelIndex();
    // The upper half comes from the parent, so one profile shown in two groups has a different id
    // in each.
    return createIndex(row, column, profileRowID(parentID, profile->profileID()));
}

QModelIndex FfProfileModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    const quint32 id = quint32(index.internalId());
    if (isGroupRow(id))
        return QModelIndex();
    // Only groups directly under the root have rows; for another group this is -1 and the index
    // has no parent.
    const int row = m_rootGroup->groupIndex(groupOfRowID(id));
    if (row < 0)
        return QModelIndex();
    // Swapping the profile half for the mark gives the same id that index() builds for the group
    // row.
    return createIndex(row, 0, (id & 0xFFFF0000u) | GroupRowMark);
}

int FfProfileModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_rootGroup->groupCount();
    const quint32 id = quint32(parent.internalId());
    if (!isGroupRow(id))
        return 0;
    FfProfileGroup* owner = groupOfRowID(id);
    return owner ? owner->itemCount() : 0;
}

int FfProfileModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FfProfileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    FfProfileModelItem* item = modelItemByModelIndexID(rowID(index));
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return item->name();
    case Qt::DecorationRole:
        return item->icon();
    case Qt::ToolTipRole:
        return item->description();
    default:
        return QVariant();
    }
}

QVariant FfProfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Profile");
    return QVariant();
}

bool FfProfileModel::insertRows(int first, int count, const QModelIndex& parent)
{
    // Sends only the row signals; groups and caches are changed elsewhere. The last row is
    // inclusive: first 2 and count 3 announce rows 2 to 4.
    beginInsertRows(parent, first, first + count - 1);
    endInsertRows();
    return true;
}

bool FfProfileModel::insertColumns(int first, int count, const QModelIndex& parent)
{
    beginInsertColumns(parent, first, first + count - 1);
    endInsertColumns();
    return true;
}

bool FfProfileModel::removeRows(int first, int count, const QModelIndex& parent)
{
    beginRemoveRows(parent, first, first + count - 1);
    endRemoveRows();
    return true;
}

bool FfProfileModel::removeColumns(int first, int count, const QModelIndex& parent)
{
    beginRemoveColumns(parent, first, first + count - 1);
    endRemoveColumns();
    return true;
}

bool FfProfileModel::loadProfileFromDB(const QString& databasePath, int setID, const QString& iconPath,
                                       const QString& userProfilePath, const QString& recentProfilePath)
{
    setMoreIcon(iconPath + "/group_more.png");
    setCUDAIcon(iconPath + "/flag_cuda.png");
    setATIIcon(iconPath + "/flag_ati.png");

    // The reset spans the whole load, so views do not ask for rows while caches and lists are half
    // filled.
    beginResetModel();
    FfProfileDBReader reader;
    if (!reader.loadProfile(databasePath, setID, iconPath, this)) {
        // A reset that was begun has to be ended on failure too, or the views would stay locked in
        // it.
        endResetModel();
        return false;
    }
    FfProfileDomParser parser;
    QString error;
    if (FfProfileUserGroup* user = groupUserDefined()) {
        // A failed load counts only if the file exists; a missing file is the normal state before
        // the first save. The flag later tells saveUserProfiles to keep the old file.
        m_userFileUnreadable = !parser.loadUserGroupProfiles(user, userProfilePath, iconPath, &error) &&
                               QFileInfo::exists(userProfilePath);
        if (m_userFileUnreadable)
            qWarning().noquote() << error;
        for (int i = 0; i < user->itemCount(); ++i)
            giveCatalogueIcons(user->item(i));
    }
    if (FfProfileRecentGroup* recent = groupRecentUsed()) {
        // The string is shared with the user file above, whose message would otherwise linger
        // here.
        error.clear();
        m_recentFileUnreadable = !parser.loadRecentUsedGroupProfiles(recent, recentProfilePath, &error) &&
                                 QFileInfo::exists(recentProfilePath);
        if (m_recentFileUnreadable)
            qWarning().noquote() << error;
        recent->dropVanishedItems();
    }
    for (int i = 0; i < m_rootGroup->groupCount(); ++i) {
        FfProfileGroup* top = m_rootGroup->groupByIndex(i);
        // The flattened list must exist before exclusions can be taken out of it, and it is built
        // only now so that it follows the loading of the user and recent files.
        top->buildDescendantItemList();
        top->deleteExclusiveItem(databasePath, setID);
    }
    endResetModel();
    return true;
}

void FfProfileModel::giveCatalogueIcons(FfProfileItem* profile) const
{
    if (!profile || !profile->icon().isNull())
        return;
    // A profile written without pictures of its own looks like the
    // catalogue's profiles of its container, else like its group.
    for (const FfProfileItem* catalogue : m_cachedItems) {
        // User profiles are passed over because their pictures may be borrowed themselves. The
        // first match in cache order wins, and "MP4" matches "mp4".
        if (!FfProfileUserGroup::isUserProfileID(catalogue->profileID()) && !catalogue->icon().isNull() &&
            catalogue->format_ext.compare(profile->format_ext, Qt::CaseInsensitive) == 0) {
            profile->takeIcons(catalogue);
            return;
        }
    }
    if (FfProfileUserGroup* user = groupUserDefined())
        profile->takeIcons(user);
}

FfProfileGroup* FfProfileModel::group(int i) const
{
    return m_rootGroup->groupByIndex(i);
}

int FfProfileModel::groupIndex(const FfProfileGroup* g) const
{
    return m_rootGroup->groupIndex(g);
}

FfProfileGroup* FfProfileModel::groupByID(int id) const
{
    // Searches every cached group, not just those with a top row; the first match wins.
    for (FfProfileGroup* g : m_cachedGroups) {
        if (g->groupID() == id)
            return g;
    }
    return nullptr;
}

FfProfileItem* FfProfileModel::profileByID(int id) const
{
    for (FfProfileItem* profile : m_cachedItems) {
        if (profile->profileID() == id)
            return profile;
    }
    return nullptr;
}

FfProfileGroup* FfProfileModel::groupByNativeName(const QString& name) const
{
    for (FfProfileGroup* g : m_cachedGroups) {
        if (g->nativeName() == name)
            return g;
    }
    return nullptr;
}

FfProfileAllGroup* FfProfileModel::groupAll() const
{
    // The cast gives null both for a missing group and for one of another class, so callers test
    // the result.
    return qobject_cast<FfProfileAllGroup*>(groupByNativeName(kAllGroupName));
}

FfProfileUserGroup* FfProfileModel::groupUserDefined() const
{
    return qobject_cast<FfProfileUserGroup*>(groupByNativeName(kUserGroupName));
}

FfProfileRecentGroup* FfProfileModel::groupRecentUsed() const
{
    return qobject_cast<FfProfileRecentGroup*>(groupByNativeName(kRecentGroupName));
}

FfProfileGroup* FfProfileModel::groupOfRowID(quint32 id) const
{
    return groupByID(int(id >> 16));
}

FfProfileModelItem* FfProfileModel::modelItemByModelIndexID(int id) const
{
    const quint32 bits = quint32(id);
    if (isGroupRow(bits))
        return groupOfRowID(bits);
    // The group half is ignored: a profile resolves to the same item under whichever group it is
    // shown.
    return profileByID(int(bits & 0xFFFFu));
}

FfProfileItem* FfProfileModel::profileByModelIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const quint32 id = quint32(index.internalId());
    return isGroupRow(id) ? nullptr : profileByID(int(id & 0xFFFFu));
}

FfProfileGroup* FfProfileModel::groupByModelIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const quint32 id = quint32(index.internalId());
    return isGroupRow(id) ? groupOfRowID(id) : nullptr;
}

QModelIndex FfProfileModel::groupModelIndex(const FfProfileGroup* g) const
{
    const int row = m_rootGroup->groupIndex(g);
    return row < 0 ? QModelIndex() : index(row, 0);
}

QModelIndex FfProfileModel::indexByGroupIDAndProfileID(int groupID, int profileID) const
{
    FfProfileGroup* g = groupByID(groupID);
    FfProfileItem* profile = profileByID(profileID);
    if (!g || !profile)
        return QModelIndex();
    const QModelIndex parentIndex = groupModelIndex(g);
    if (!parentIndex.isValid())
        return QModelIndex();
    // A profile that is not in the group has index -1, which index() turns into an invalid index.
    return index(g->itemIndex(profile), 0, parentIndex);
}

QModelIndex FfProfileModel::currentIndexOf(const QModelIndex& index) const
{
    // The bits of another model's index could mean something else, so only indexes of this model
    // are taken.
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    const quint32 id = quint32(index.internalId());
    if (isGroupRow(id))
        return groupModelIndex(groupOfRowID(id));
    // The row is worked out afresh from the ids, so an index whose profile has moved gets its new
    // row and one whose profile is gone becomes invalid.
    return indexByGroupIDAndProfileID(int(id >> 16), int(id & 0xFFFFu));
}

FfProfileItem* FfProfileModel::cachedItemByIndex(int i) const
{
    return i >= 0 && i < m_cachedItems.size() ? m_cachedItems.at(i) : nullptr;
}

void FfProfileModel::appendCachedGroup(FfProfileGroup* g)
{
    m_cachedGroups.append(g);
}

void FfProfileModel::appendCachedItem(FfProfileItem* profile)
{
    m_cachedItems.append(profile);
}

bool FfProfileModel::removeCachedItem(FfProfileItem* profile)
{
    if (!m_cachedItems.removeOne(profile))
        return false;
    // The cache owns its profiles: after this the caller's pointer is dead. A profile that is not
    // cached is left alone.
    delete profile;
    return true;
}

bool FfProfileModel::isUserProfile(FfProfileItem* profile) const
{
    FfProfileUserGroup* user = groupUserDefined();
    return user && user->itemIndex(profile) != -1;
}

QString FfProfileModel::userProfileRefusal(const FfProfileItem* profile) const
{
    if (!profile)
        return QString();
    const QString extension = ProfileExtension::refusal(profile->name(), profile->format_ext);
    // An empty text means no objection. The extension is judged first, so its message wins when
    // both would refuse.
    return extension.isEmpty() ? ProfileExtraParam::refusal(profile->extra_param) : extension;
}

QModelIndex FfProfileModel::addUserProfile(FfProfileItem* profile, QString* reason)
{
    FfProfileUserGroup* user = groupUserDefined();
    if (!user || !profile)
        return QModelIndex();
    const QString refused = userProfileRefusal(profile);
    if (!refused.isEmpty()) {
        if (reason)
            *reason = refused;
        // A refused profile was not cached and still belongs to the caller.
        return QModelIndex();
    }
    const QModelIndex allIndex = groupModelIndex(groupAll());
    // The new row in the all group is the cache's size before the append: with 5 cached profiles
    // it is row 5. The signal must come before the list grows.
    if (allIndex.isValid())
        beginInsertRows(allIndex, m_cachedItems.size(), m_cachedItems.size());
    m_cachedItems.append(profile);
    if (allIndex.isValid())
        endInsertRows();

    const QModelIndex userIndex = groupModelIndex(user);
    if (!userIndex.isValid())
        return QModelIndex();
    // Counted before the append, so it is the row the new profile will take.
    const int row = user->itemCount();
    beginInsertRows(userIndex, row, row);
    user->appendItem(profile, 0);
    endInsertRows();
    return index(user->itemIndex(profile), 0, userIndex);
}

bool FfProfileModel::removeUserProfile(FfProfileItem* profile)
{
    FfProfileUserGroup* user = groupUserDefined();
    if (!user || !profile)
        return false;
    const int row = user->itemIndex(profile);
    const QModelIndex userIndex = groupModelIndex(user);
    if (row < 0 || !userIndex.isValid())
        return false;
    const QModelIndex profileIndex = index(row, 0, userIndex);
    // Sent while the profile and its index still exist, so that receivers can look at them.
    emit userprofileDelete(profileIndex);
    removeRecentUsedProfile(profileIndex);

    beginRemoveRows(userIndex, row, row);
    // Takes the profile out of the user group before removeCachedItem deletes it, so the group is
    // not left with a dead pointer.
    user->removeItem(profile);
    endRemoveRows();

    const QModelIndex allIndex = groupModelIndex(groupAll());
    // The row has to be looked up while the profile is still in the cache. Each begin and end pair
    // is closed before the next one opens.
    const int allRow = m_cachedItems.indexOf(profile);
    if (allIndex.isValid() && allRow >= 0)
        beginRemoveRows(allIndex, allRow, allRow);
    removeCachedItem(profile);
    if (allIndex.isValid() && allRow >= 0)
        endRemoveRows();
    // Rows below the removed one have moved up; if the default itself was removed, it becomes
    // invalid.
    m_defaultIndex = currentIndexOf(m_defaultIndex);
    return true;
}

void FfProfileModel::addRecentUsedProfile(const QModelIndex& index)
{
    FfProfileRecentGroup* recent = groupRecentUsed();
    if (!recent || !index.isValid())
        return;
    const quint32 id = quint32(index.internalId());
    // A reset lets the recent group rearrange its rows freely, at the price of the views'
    // selection.
    beginResetModel();
    recent->pushItem(int(id >> 16), int(id & 0xFFFFu));
    endResetModel();
}

bool FfProfileModel::removeRecentUsedProfile(const QModelIndex& index)
{
    FfProfileRecentGroup* recent = groupRecentUsed();
    if (!recent)
        return false;
    const quint32 id = quint32(index.internalId());
    beginResetModel();
    recent->popItem(int(id >> 16), int(id & 0xFFFFu));
    endResetModel();
    // True says that there is a recent group, not that the entry was in it.
    return true;
}

bool FfProfileModel::saveGuarded(const QString& path, bool loadFailed, bool empty, QString* error,
                                 const std::function<bool(QString*)>& write)
{
    if (loadFailed && QFileInfo::exists(path)) {
        // With nothing to save, the unreadable file stays as it is and the save counts as done.
        if (empty)
            return true;
        const QString aside =
            path + ".unreadable-" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss");
        // If the copy fails, write is not called and the unreadable file stays in place.
        // QFile::copy does not overwrite, so an earlier copy is kept as well.
        if (!QFile::copy(path, aside)) {
            if (error)
                *error = tr("Could not keep the unreadable file %1 aside.").arg(path);
            return false;
        }
    }
    return write(error);
}

bool FfProfileModel::saveUserProfiles(const QString& path, QString* error)
{
    FfProfileUserGroup* user = groupUserDefined();
    if (!user)
        return true;
    const bool ok = saveGuarded(path, m_userFileUnreadable, user->itemCount() == 0, error, [&](QString* e) {
        return FfProfileDomParser().saveUserGroupProfiles(user, path, e);
    });
    // An empty group may have skipped the write and left the unreadable file in place, so the
    // guard is lifted only after a save with profiles in it.
    if (ok && user->itemCount() > 0)
        m_userFileUnreadable = false;
    return ok;
}

bool FfProfileModel::saveRecentUsedProfiles(const QString& path, QString* error)
{
    FfProfileRecentGroup* recent = groupRecentUsed();
    if (!recent)
        return true;
    const bool ok =
        saveGuarded(path, m_recentFileUnreadable, recent->itemCount() == 0, error, [&](QString* e) {
            return FfProfileDomParser().saveRecentUsedGroupProfiles(recent, path, e);
        });
    // Same rule as for the user file: success with an empty list does not prove that the file was
    // replaced.
    if (ok && recent->itemCount() > 0)
        m_recentFileUnreadable = false;
    return ok;
}

bool FfProfileModel::addprofileextdata(int profileID, int zoom)
{
    m_extData->addProfilezoom(profileID, zoom);
    // The result is true whatever the id; it does not report whether the zoom was stored.
    return true;
}

bool FfProfileModel::removeprofileextdata(int profileID)
{
    m_extData->removeProfilezoom(profileID);
    return true;
}

int FfProfileModel::getprofileextdata(int profileID) const
{
    return m_extData->getProfilezoom(profileID);
}
