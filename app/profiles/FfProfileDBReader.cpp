/*
 * Turns rows of the profile database into the groups and profiles of an FfProfileModel, or into
 * the file types of an FfFileInputFilter. loadProfile stores its arguments in members, opens the
 * connection, runs createGroups and then createProfiles, and closes again. That order matters,
 * because createProfiles works from the group ids createGroups collected and attaches profiles to
 * groups already cached in the model. The connections share one fixed name, so one has to be
 * closed before the next is opened.
 */
#include "FfProfileDBReader.h"

#include "FfFileInputFilter.h"
#include "FfProfileAllGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileUserGroup.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// QSqlDatabase keeps connections by name, and adding a second under the same name drops the first.
// Every open here therefore needs its close before another open.
const char kConnectionName[] = "Profile";

// Formats ids for an SQL "in (...)" clause: 3 and 7 give "3, 7". An empty list gives "in ()",
// which SQLite accepts and which matches no row.
QString idList(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(", ");
}

// One group-to-profile link, held in memory so that exclusions can be struck out before any
// profile is loaded.
struct Membership
{
    int groupID;
    int profileID;
    int sequence;
};

// The name stored in the database picks the class, by an exact, case-sensitive match. Renaming one
// of these three groups in the database turns it into a plain FfProfileGroup.
FfProfileGroup* newGroup(int id, const QString& name, QObject* parent)
{
    if (name == "All Profiles")
        return new FfProfileAllGroup(id, name, parent);
    if (name == "Recent Used")
        return new FfProfileRecentGroup(id, name, parent);
    if (name == "User Defined")
        return new FfProfileUserGroup(id, name, parent);
    return new FfProfileGroup(id, name, parent);
}

// Returns the handle whether or not opening worked, so callers have to test isOpen or accept
// queries that yield no rows.
QSqlDatabase openReadOnly(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnectionName);
    db.setDatabaseName(path);
    // Connect options count only when set before open. With this one SQLite does not create a
    // missing file but fails to open it.
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    db.open();
    return db;
}

// Qt wants no handle or query left on a connection when it is removed, so the caller's own handle
// is reset first. Queries on it must already be out of scope.
void closeReadOnly(QSqlDatabase& db)
{
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
}

} // namespace

FfProfileDBReader::FfProfileDBReader() = default;

FfProfileDBReader::~FfProfileDBReader()
{
    // closeConnection leaves an invalid handle behind, so this acts only when createConnection was
    // called without a matching close.
    if (m_db.isValid())
        closeConnection();
}

bool FfProfileDBReader::createConnection(const QString& path)
{
    m_db = openReadOnly(path);
    return m_db.isOpen();
}

void FfProfileDBReader::closeConnection()
{
    closeReadOnly(m_db);
}

// False when there is no model or the database does not open. With a null model createConnection
// is not even tried, and closeConnection then works on a default handle, which does no harm.
bool FfProfileDBReader::loadProfile(const QString& path, int setID, const QString& iconPath,
                                    FfProfileModel* model)
{
    // A reader may be used for several sets; ids from the previous one must not reach
    // createProfiles.
    m_groupIDs.clear();
    m_iconPath = iconPath;
    m_model = model;
    m_setID = setID;
    if (!model || !createConnection(path)) {
        closeConnection();
        return false;
    }
    createGroups();
    createProfiles();
    closeConnection();
    return true;
}

// Works in three steps: the set's group ids in order, then the groups themselves, then their
// nesting. Nesting comes last because groupByID must be able to find both ends of a link.
bool FfProfileDBReader::createGroups()
{
    QList<int> ids;
    QSet<int> visible;
    QSqlQuery sets(m_db);
    sets.exec(QString("select group_id, visible from profile_set_group_inclusive where set_id=%1 "
                      "order by sequence")
                  .arg(m_setID));
    while (sets.next()) {
        const int id = sets.value(0).toInt();
        // When a set lists a group twice, the row with the lower sequence decides both its place
        // and its visibility.
        if (ids.contains(id))
            continue;
        ids.append(id);
        m_groupIDs.append(QString::number(id));
        if (sets.value(1).toInt() != 0)
            visible.insert(id);
    }

    // One query per id keeps the order of the set; a single "in" query would promise no order.
    for (int id : ids) {
        QSqlQuery row(m_db);
        row.exec(QString("select id, name, description, icon, os_restraint, flags from profile_group "
                         "where id=(%1)")
                     .arg(id));
        while (row.next()) {
            if (!isUsableHere(row.value(4).toInt()))
                continue;
            FfProfileGroup* group = newGroup(row.value(0).toInt(), row.value(1).toString(), m_model);
            group->setModel(m_model);
            group->setIcon(m_iconPath + "/" + row.value(3).toString());
            group->setNativeDescription(row.value(2).toString());
            group->setFlags(row.value(5).toInt());
            m_model->appendCachedGroup(group);
            // A hidden group is still cached, so it can be nested under another group and looked
            // up by id; it just does not hang from the root.
            if (visible.contains(id))
                m_model->rootGroup()->appendGroup(group, 0);
        }
    }

    const QString list = idList(ids);
    QSqlQuery nesting(m_db);
    nesting.exec(QString("select parent_id, child_id, sequence from profile_group_group where parent_id in "
                         "(%1) and child_id in (%2) order by sequence")
                     .arg(list, list));
    while (nesting.next()) {
        FfProfileGroup* parent = m_model->groupByID(nesting.value(0).toInt());
        FfProfileGroup* child = m_model->groupByID(nesting.value(1).toInt());
        if (parent && child)
            parent->appendGroup(child, nesting.value(2).toInt());
    }
    return true;
}

// Gathers the links first, strikes out the set's exclusions, and loads only the profiles still
// linked to a group. Profiles are cached before the last loop, which finds them by id.
bool FfProfileDBReader::createProfiles()
{
    QList<int> groupIDs;
    for (const QString& id : qAsConst(m_groupIDs))
        groupIDs.append(id.toInt());

    QList<Membership> memberships;
    QSqlQuery members(m_db);
    members.exec(QString("select group_id, item_id, sequence from profile_group_item where group_id in (%1) "
                         "order by sequence")
                     .arg(idList(groupIDs)));
    while (members.next())
        memberships.append({members.value(0).toInt(), members.value(1).toInt(), members.value(2).toInt()});

    QSqlQuery exclusions(m_db);
    exclusions.exec(
        QString("select group_id, item_id from profile_set_item_exclusive where set_id=%1").arg(m_setID));
    while (exclusions.next()) {
        const int group = exclusions.value(0).toInt();
        const int profile = exclusions.value(1).toInt();
        // Runs backwards so that removeAt does not shift entries still to be checked. With links
        // (1,5), (1,6), (2,5), excluding profile 5 from group 1 leaves (1,6) and (2,5), so profile
        // 5 is still loaded for group 2.
        for (int i = memberships.size() - 1; i >= 0; --i) {
            if (memberships.at(i).groupID == group && memberships.at(i).profileID == profile)
                memberships.removeAt(i);
        }
    }

    // A profile linked to several groups is listed once, so those groups share a single
    // FfProfileItem.
    QList<int> profileIDs;
    for (const Membership& m : qAsConst(memberships)) {
        if (!profileIDs.contains(m.profileID))
            profileIDs.append(m.profileID);
    }

    QSqlQuery profiles(m_db);
    profiles.exec(
        QString("select id, name, description, icon, icon_large, format_ext, format_name, "
                "audio_format, video_codec_name, width, height, keep_ori_frame_rate, frame_rate, "
                "video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, "
                "video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, "
                "channels, audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", "
                "\"3d_switch_LR\", flags from profile_item where id in (%1)")
            .arg(idList(profileIDs)));
    // Columns are read by position, counted from 0 in the select list: os_restraint is 27 and
    // flags 31. A column inserted midway shifts all numbers after it.
    while (profiles.next()) {
        auto text = [&profiles](int column) { return profiles.value(column).toString(); };
        auto number = [&profiles](int column) { return profiles.value(column).toInt(); };
        if (!isUsableHere(number(27)))
            continue;
        auto* p = new FfProfileItem(m_model);
        p->setModel(m_model);
        p->setProfileID(number(0));
        p->setNativeName(text(1).trimmed());
        p->setIcon(m_iconPath + "/" + text(3));
        p->setIconLarge(m_iconPath + "/" + text(4));
        p->setNativeDescription(text(2).trimmed());
        p->setFlags(number(31));
        // The bare file name is kept beside the full path because saving a user profile writes the
        // bare name.
        p->icon_file = text(3);
        p->icon_large_file = text(4);
        p->format_ext = text(5);
        p->format_name = text(6);
        p->audio_format = number(7);
        p->video_codec_name = text(8);
        p->width = number(9);
        p->height = number(10);
        p->keep_ori_frame_rate = number(11);
        p->frame_rate = number(12);
        p->video_bitrate = number(13);
        p->audio_codec_name = text(14);
        p->sample_rate = number(15);
        p->channel = number(16);
        p->audio_bitrate = number(17);
        p->extra_param = text(18);
        p->video_codecs = text(19);
        p->resolutions = text(20);
        p->frame_rates = text(21);
        p->video_bitrates = text(22);
        p->audio_codecs = text(23);
        p->sample_rates = text(24);
        p->channels = text(25);
        p->audio_bitrates = text(26);
        p->a3d_output = number(28);
        p->a3d_depth = number(29);
        p->a3d_switch_LR = number(30) == 1;
        m_model->appendCachedItem(p);
    }

    for (const Membership& m : qAsConst(memberships)) {
        FfProfileGroup* group = m_model->groupByID(m.groupID);
        FfProfileItem* profile = m_model->profileByID(m.profileID);
        if (group && profile)
            group->appendItem(profile, m.sequence);
    }
    return true;
}

bool FfProfileDBReader::loadInputFileFilter(const QString& path, int inputSetID, FfFileInputFilter* filter)
{
    if (!filter || !createConnection(path)) {
        closeConnection();
        return false;
    }
    readInputFileFilterInfo(inputSetID, filter);
    closeConnection();
    return true;
}

// Expects an open connection. An input set without a row in input_set leaves the filter's
// all-files setting as it was.
bool FfProfileDBReader::readInputFileFilterInfo(int inputSetID, FfFileInputFilter* filter)
{
    filter->resetCounts();
    QSqlQuery set(m_db);
    set.exec(QString("select support_allfiles from input_set where id=%1").arg(inputSetID));
    if (set.next())
        filter->setSupportAllFiles(set.value(0).toInt() != 0);

    QList<int> filterIDs;
    QSqlQuery ids(m_db);
    ids.exec(QString("select filter_id from input_set_filter where set_id=%1").arg(inputSetID));
    while (ids.next())
        filterIDs.append(ids.value(0).toInt());

    QSqlQuery types(m_db);
    types.exec(QString("select name, extern_fmt, audio_fmt from input_filter where id in (%1)")
                   .arg(idList(filterIDs)));
    while (types.next())
        filter->addFileType(types.value(0).toString(), types.value(1).toString(),
                            types.value(2).toInt() != 0);
    return true;
}

// Uses a connection of its own under the shared name, so no reader may have one open during the
// call. A database that cannot be opened gives an empty set.
QSet<int> FfProfileDBReader::excludedProfileIDs(const QString& path, int setID, int groupID)
{
    QSet<int> ids;
    QSqlDatabase db = openReadOnly(path);
    {
        QSqlQuery query(db);
        query.exec(QString("select item_id from profile_set_item_exclusive where set_id=%1 and group_id=%2")
                       .arg(setID)
                       .arg(groupID));
        while (query.next())
            ids.insert(query.value(0).toInt());
    }
    // The block above has ended the query's life, as removing the connection requires.
    closeReadOnly(db);
    return ids;
}
