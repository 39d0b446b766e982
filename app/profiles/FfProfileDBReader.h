#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

class FfFileInputFilter;
class FfProfileModel;

// Reads one profile set, or one input set, from the read-only profile
// database. Ids reach the statements only as formatted integers.
class FfProfileDBReader
{
public:
    FfProfileDBReader();
    ~FfProfileDBReader();

    bool createConnection(const QString& path);
    void closeConnection();

    bool loadProfile(const QString& path, int setID, const QString& iconPath, FfProfileModel* model);
    bool createGroups();
    bool createProfiles();

    bool loadInputFileFilter(const QString& path, int inputSetID, FfFileInputFilter* filter);
    bool readInputFileFilterInfo(int inputSetID, FfFileInputFilter* filter);

    // The profiles that the set takes out of one group.
    static QSet<int> excludedProfileIDs(const QString& path, int setID, int groupID);

    // A row of a group or profile is used on this system when its
    // os_restraint is 0 or has bit 0x2.
    static bool isUsableHere(int osRestraint) { return osRestraint == 0 || (osRestraint & 0x2); }

private:
    QSqlDatabase m_db;
    QStringList m_groupIDs;
    QString m_iconPath;
    FfProfileModel* m_model = nullptr;
    int m_setID = -1;
};
