#pragma once

#include <QDomDocument>
#include <QString>

class FfProfileItem;
class FfProfileRecentGroup;
class FfProfileUserGroup;

// Reads and writes the user's profile files: "user_profile.data" (the
// profiles of "User Defined") and "recent_profile.data" (the recent list).
class FfProfileDomParser
{
public:
    // False when the file is missing or cannot be read; for a file that is
    // there, *error says why.
    bool loadUserGroupProfiles(FfProfileUserGroup* group, const QString& path, const QString& iconPath,
                               QString* error = nullptr);
    // Written atomically; false with *error set when the file could not be
    // written, the old file then stays as it was.
    bool saveUserGroupProfiles(FfProfileUserGroup* group, const QString& path, QString* error = nullptr);
    bool loadRecentUsedGroupProfiles(FfProfileRecentGroup* group, const QString& path,
                                     QString* error = nullptr);
    bool saveRecentUsedGroupProfiles(FfProfileRecentGroup* group, const QString& path,
                                     QString* error = nullptr);

    bool saveUserProfileItem(FfProfileItem* profile, QDomNode& element, QDomDocument& document);
    bool saveProfileItemData(FfProfileItem* profile, QDomNode& element, QDomDocument& document);
    bool saveRecentUsedProfileItem(int groupID, int profileID, QDomNode& element, QDomDocument& document);
    bool parserUserProfileItem(FfProfileUserGroup* group, const QDomNode& element, const QString& iconPath,
                               int sequence);
    bool parserProfileItemData(const QDomNode& element, const QString& iconPath, FfProfileItem* profile);
    bool parserRecentUsedProfileItem(FfProfileRecentGroup* group, const QDomNode& element);

private:
    static bool readDocument(const QString& path, QDomDocument& document, QString* error);
    static bool writeDocument(QDomDocument& document, const QString& path, QString* error);
    static void renumberUserProfiles(FfProfileUserGroup* group);
};
