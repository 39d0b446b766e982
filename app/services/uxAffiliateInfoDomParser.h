#pragma once

#include <QString>

class QDomElement;
class QSettings;
class uxAffiliateInfo;

// Reads the affiliate XML file and the affiliate ini file into uxAffiliateInfo.
class uxAffiliateInfoDomParser
{
public:
    bool parseAffiliateInfoContent(const QString& xml, uxAffiliateInfo* info);
    bool parseAffiliateInfoExtContent(QSettings& ini, bool ownFolder, uxAffiliateInfo* info);

    void parseStringNode(const QDomElement& parent, const QString& name, QString& out);
    void parseStateNode(const QDomElement& parent, const QString& name, int& out, uxAffiliateInfo* info);
};
