/*
 * Turns the product's XML and ini texts into the members of a uxProductInfo. An XML text first
 * goes through loadDocument(), which logs and refuses what cannot be read, so a refused text
 * leaves the earlier values in place. Values are mostly gathered into locals and then assigned
 * under the write lock. The affiliate texts are handed to the affiliate source, if there is one,
 * and its answers are copied back. The order of parsing matters for two switches, which both the
 * product XML and the affiliate ini can set.
 */
#include "uxProductInfoDomParser.h"

#include "uxAffiliateSource.h"
#include "uxBoundedXml.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QDebug>
#include <QDomDocument>
#include <QSettings>
#include <QTemporaryFile>
#include <QWriteLocker>

namespace {

// A missing element, or a null node, gives an empty string, so absent and empty look the same
// here. Where absence needs a default of its own, as for DefaultSkin and LocaleType, the caller
// tests the element with isNull() instead.
QString childText(const QDomNode& node, const char* name)
{
    return node.firstChildElement(name).text();
}

// Empty names are dropped: "en::de:" gives "en" and "de", and an empty text gives an empty list.
QStringList splitNames(const QString& text)
{
    return text.split(':', Qt::SkipEmptyParts, Qt::CaseSensitive);
}

// `what` only names the text in the log line. Callers return on false before they touch the
// product information.
bool loadDocument(const QString& text, QDomDocument& doc, const char* what)
{
    QString reason;
    if (uxBoundedXml::load(&doc, text, &reason))
        return true;
    qWarning().noquote() << "The" << what << "cannot be read; it is not used:" << reason;
    return false;
}

// One row of the table in parserProduct(): the element to look for, the text slot it fills and
// what its "enable" attribute controls.
struct LanguageChild
{
    const char* element;
    uxProductInfo::LocaleField field;
    int switchIndex; // -1: no product switch; -2: the record's own manual flag
};

} // namespace

// Each section takes the lock for itself, so a reader may see the new company beside the old
// program for a moment. A missing section arrives as a null node and resets its fields: without
// Company the titles become empty, the years 0 and the default skin "en".
bool uxProductInfoDomParser::parseProductInfoContent(const QString& text, uxProductInfo* info)
{
    QDomDocument doc;
    if (!loadDocument(text, doc, "product information"))
        return false;
    const QDomElement root = doc.documentElement();
    parserCompany(root.elementsByTagName("Company").item(0), info);
    parserProgram(root.elementsByTagName("Program").item(0), info);
    parserProduct(root.elementsByTagName("Product").item(0), doc, info);
    return true;
}

void uxProductInfoDomParser::parserCompany(const QDomNode& node, uxProductInfo* info)
{
    const QString title = childText(node, "Title");
    const QString fullName = childText(node, "FullName");
    // Absent or not a number gives 0.
    const int found = childText(node, "FoundYear").toInt();
    const int to = childText(node, "ToYear").toInt();
    const QDomElement skin = node.firstChildElement("DefaultSkin");
    // Only a missing element means "en"; one that is present but empty gives an empty skin name.
    const QString defaultSkin = skin.isNull() ? QString("en") : skin.text();
    const QString defaultLanguage = childText(node, "DefaultLanguage");
    const QStringList skins = splitNames(childText(node, "AllowedSkins"));
    const QStringList languages = splitNames(childText(node, "AllowedLanguages"));

    // Taken after the DOM has been read, so readers wait only for the assignments.
    QWriteLocker locker(&info->m_lock);
    info->m_strCompanyTitle = title;
    info->m_strCompanyFullName = fullName;
    info->m_nFoundYear = found;
    info->m_nToYear = to;
    info->m_strDefaultSkin = defaultSkin;
    info->m_strDefaultLanguage = defaultLanguage;
    info->m_allowedSkins = skins;
    info->m_allowedLanguages = languages;
}

void uxProductInfoDomParser::parserProgram(const QDomNode& node, uxProductInfo* info)
{
    const QString name = childText(node, "Name");
    const QString version = childText(node, "Version");
    QWriteLocker locker(&info->m_lock);
    info->m_strProgramName = name;
    info->m_strProgramVersion = version;
}

// Reads the product's own values and one record per Language child. Languages stored by an earlier
// parse and absent from this text stay in m_locales.
void uxProductInfoDomParser::parserProduct(const QDomNode& node, const QDomDocument&, uxProductInfo* info)
{
    using P = uxProductInfo;
    // A switch index belongs only to rows whose "enable" attribute governs the whole product. The
    // manual rows are recognised by their field further down.
    static const LanguageChild children[] = {
        {"Name", P::Name, -1},
        {"Description", P::Description, -1},
        {"HomePage", P::HomePage, -1},
        {"ProductUrl", P::ProductUrl, -1},
        {"SalesEMail", P::SalesEMail, -1},
        {"SupportUrl", P::SupportUrl, -1},
        {"SupportEMail", P::SupportEMail, -1},
        {"OnlineManual", P::OnlineManual, -2},
        {"LocaleManual", P::LocaleManual, -2},
        {"UpdateUrl", P::UpdateUrl, -1},
        {"CustomAffiliateControlUrl", P::CustomAffiliateControlUrl, -1},
        {"AfterUninstallUrl", P::AfterUninstallUrl, P::PopAfterUninstall},
        {"AfterInstallUrl", P::AfterInstallUrl, P::PopAfterInstall},
        {"AfterInstallForceUrl", P::AfterInstallForceUrl, P::PopAfterInstallForce},
        {"AfterInstallCountingUrl", P::AfterInstallCountingUrl, P::AccessAfterInstall},
        {"AfterUninstallCountingUrl", P::AfterUninstallCountingUrl, P::AccessAfterUninstall},
        {"FacebookUrl", P::FacebookUrl, P::SocialPage},
    };

    const QString name = childText(node, "Name");
    const QString description = childText(node, "Description");
    QString guid = childText(node, "GUID");
    // "{12-AB}" becomes "12-AB".
    guid.remove('{').remove('}');
    const bool package = childText(node, "Package") == "package";
    const QString productId = childText(node, "ProductID");
    const QDomElement locale = node.firstChildElement("LocaleType");
    const QString localeType = locale.isNull() ? QString("en") : locale.text();
    const QString version = childText(node, "Version");
    const QString versionFlag = childText(node, "VersionFlag");
    const QString updateUrl = childText(node, "UpdateUrl");

    // Held over the whole loop, because the switches and records are written as they are read; a
    // reader sees the product before this parse or after it, never half of the languages.
    QWriteLocker locker(&info->m_lock);
    for (QDomElement lang = node.firstChildElement("Language"); !lang.isNull();
         lang = lang.nextSiblingElement("Language")) {
        P::Product_LocaleInfo rec;
        for (const LanguageChild& c : children) {
            const QDomElement e = lang.firstChildElement(c.element);
            rec.text[c.field] = e.text();
            // The attribute has to be a number: "1" enables, while "0", "true" and a missing
            // attribute all give 0 and leave it off.
            const bool enabled = e.attribute("enable").toInt() != 0;
            // Only ever turns a switch on. With enable="1" under one language and "0" under the
            // next, the switch stays on whatever the order. A disabled row falls through to the
            // manual tests, which match by field.
            if (c.switchIndex >= 0 && enabled)
                info->m_switches[c.switchIndex] = true;
            else if (c.field == P::OnlineManual)
                rec.bOnlineManual = enabled;
            else if (c.field == P::LocaleManual)
                rec.bLocaleManual = enabled;
        }
        info->m_locales.insert(lang.attribute("lang"), rec);
    }
    info->m_strNativeName = name;
    info->m_strNativeDescription = description;
    info->m_strGUID = guid;
    info->m_bPackage = package;
    info->m_strProductID = productId;
    info->m_strLocaleType = localeType;
    info->m_strVersion = version;
    info->m_strVersionFlag = versionFlag;
    info->m_strUpdateUrl = updateUrl;
}

// Adds to the parameters already held: a name that comes again takes the new value, and names
// missing from this text remain.
bool uxProductInfoDomParser::parseProductExtendInfoContent(const QString& text, uxProductInfo* info)
{
    QDomDocument doc;
    if (!loadDocument(text, doc, "product's extend information"))
        return false;
    const QDomElement root = doc.documentElement();
    QWriteLocker locker(&info->m_lock);
    // Looks at direct children of the root only, so a Param inside a Language element does not
    // become global.
    for (QDomElement p = root.firstChildElement("Param"); !p.isNull(); p = p.nextSiblingElement("Param"))
        info->m_globalParams.insert(p.attribute("name"), p.attribute("value"));
    for (QDomElement lang = root.firstChildElement("Language"); !lang.isNull();
         lang = lang.nextSiblingElement("Language")) {
        QMap<QString, QString> params;
        for (QDomElement p = lang.firstChildElement("Param"); !p.isNull(); p = p.nextSiblingElement("Param"))
            params.insert(p.attribute("name"), p.attribute("value"));
        // Replaces the whole set of that language, unlike the global parameters, which are merged
        // one by one.
        info->m_languageParams.insert(lang.attribute("lang"), params);
    }
    return true;
}

// The document is loaded here only to refuse an unreadable text; the source then receives the text
// itself and parses it on its own.
bool uxProductInfoDomParser::parseAffiliateInfoContent(const QString& text, uxProductInfo* info)
{
    QDomDocument doc;
    if (!loadDocument(text, doc, "affiliate information"))
        return false;
    uxAffiliateSource* aff = info->m_pAffiliate;
    if (!aff)
        return true;
    aff->parseAffiliateInfoContent(text);
    const QString type = aff->affiliateType();
    const QString id = aff->affiliateID();
    const QString version = aff->customVersion();
    // Taken after the source has finished, so its parsing does not hold up readers.
    QWriteLocker locker(&info->m_lock);
    info->m_strAffiliateType = type;
    info->m_strAffiliateID = id;
    info->m_strCustomVersion = version;
    return true;
}

// Reads the ini at `path`, or `text` when the path is empty. QSettings works on files only, hence
// the temporary copy of the text.
bool uxProductInfoDomParser::parseAffiliateInfoExtContent(const QString& text, uxProductInfo* info,
                                                          const QString& path, bool foundInResources, bool)
{
    QString iniPath = path;
    // Nothing is created on disk until open(). Declared before `ini` so that the file outlives the
    // QSettings reading it; it is removed when the method returns.
    QTemporaryFile temp(uxSrcMgr::instance()->productTempDir() + "/auto_aff_XXXXXX.ini");
    if (iniPath.isEmpty()) {
        if (!temp.open())
            return false;
        temp.write(text.toUtf8());
        // QSettings opens the file by name and would miss bytes still in this object's buffer.
        temp.flush();
        iniPath = temp.fileName();
    }
    // The text may be the copy kept in the user's settings.
    if (!uxSettings::isDecodable(iniPath)) {
        qWarning().noquote() << "The affiliate settings"
                             << (path.isEmpty() ? QStringLiteral("kept for the product") : path)
                             << "hold a value that cannot be read; they are not used.";
        return false;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    // Only the number 1 counts; "true" converts to 0 and means no update.
    const bool update = ini.value("update").toInt() == 1;
    const bool popup = ini.value("popup_url_after_install", false).toBool();
    const bool access = ini.value("access_url_after_install", false).toBool();

    // Without a source these stay empty and still overwrite the values of an earlier parse.
    QString type, id, version;
    if (uxAffiliateSource* aff = info->m_pAffiliate) {
        aff->parseAffiliateInfoExtContent(ini, foundInResources);
        type = aff->affiliateType();
        id = aff->affiliateID();
        version = aff->customVersion();
    }
    QWriteLocker locker(&info->m_lock);
    info->m_bUpdateVersion = update;
    info->m_strAffiliateType = type;
    info->m_strAffiliateID = id;
    info->m_strCustomVersion = version;
    if (!id.isEmpty())
        info->m_bAffiliateByIni = true;
    // Assigned, not merely turned on: an ini without these keys switches both off, even if the
    // product XML enabled them. A product XML parsed later can turn them on again.
    info->m_switches[uxProductInfo::PopAfterInstall] = popup;
    info->m_switches[uxProductInfo::AccessAfterInstall] = access;
    return true;
}

// Looks for "key=1" first, so it wins if both forms occur. If neither occurs the flag keeps the
// caller's value, which thus serves as the default.
void uxProductInfoDomParser::parseAffExtAuxiliaryFun(const QString& text, const QString& key, bool& flag)
{
    if (text.contains(key + "=1", Qt::CaseSensitive))
        flag = true;
    else if (text.contains(key + "=0", Qt::CaseSensitive))
        flag = false;
}
