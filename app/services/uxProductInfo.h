/*
 * Keeps what the program knows about the product it runs as, in one object reached through
 * instance(). The parser, a friend class, takes each text apart and writes the private members
 * under m_lock, and the getters hand them out. Texts that differ by language sit in m_locales, one
 * record per language code, while the switches apply to the whole product. Affiliate values come
 * from the source given to setAffiliateSource(), so it has to be set before the affiliate texts
 * are parsed. Extended parameters lie in two maps, one for all languages and one per language.
 */
#pragma once

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>
#include <functional>

class uxAffiliateSource;
class uxProductInfoDomParser;

// Which product is running. Filled on the GUI thread at start-up and read
// from any thread afterwards; every access goes through one lock because the
// loader threads read product parameters while the GUI thread may still parse.
class uxProductInfo : public QObject
{
    Q_OBJECT
public:
    // The values index Product_LocaleInfo::text, so they must start at 0 and have no gaps, and
    // LocaleFieldCount must stay last because it sizes that array. The parser's table ties each
    // field to an element name; a new field without a row there keeps an empty text.
    enum LocaleField
    {
        Name,
        Description,
        HomePage,
        ProductUrl,
        SalesEMail,
        SupportUrl,
        SupportEMail,
        OnlineManual,
        LocaleManual,
        UpdateUrl,
        CustomAffiliateControlUrl,
        AfterUninstallUrl,
        AfterInstallUrl,
        AfterInstallForceUrl,
        AfterInstallCountingUrl,
        AfterUninstallCountingUrl,
        FacebookUrl,
        LocaleFieldCount
    };

    // What one Language element of the product XML holds. An element absent from it leaves its
    // text empty and its flag false.
    struct Product_LocaleInfo
    {
        QString text[LocaleFieldCount];
        // The two flags come from the "enable" attribute of the manual elements, the matching
        // texts from their content, so a record can hold a manual's text while its flag is off.
        bool bOnlineManual = false;
        bool bLocaleManual = false;
    };

    static uxProductInfo* instance();
    static void release();

    // Affiliate overrides; none (the default) means an installation without
    // affiliate customisation. Not owned.
    void setAffiliateSource(uxAffiliateSource* source);

    bool parseProductInfoContent(const QString& text);
    bool parseProductExtendInfoContent(const QString& text);
    // Without an affiliate source the parser still checks that this text can be read, then reports
    // success and stores nothing.
    bool parseAffiliateInfoContent(const QString& text);
    bool parseAffiliateInfoExtContent(const QString& text, const QString& path, bool foundInResources,
                                      bool updateCase);
    static bool trytoSureUpdateVersion(const QString& text);

    bool setPackageInfo(const QString& url, const QString& name);
    bool isPackageSubItem() const;
    QString packageUrl() const;
    bool isPackage() const;
    bool setCustomBrandName(const QString& name);

    QString companyTitle() const;
    QString companyFullName() const;
    QString foundToYear() const;
    QString defaultSkin() const;
    QString defaultLanguage() const;
    QStringList allowedSkins() const;
    QStringList allowedLanguages() const;
    QString programName() const;
    QString programVersion() const;

    QString productNativeName() const;
    QString nativeDescription() const;
    QString productName() const;
    QString description() const;
    QString GUID() const;
    QString productID() const;
    QString localeType() const;
    QString productVersion() const;
    QString productVersionFlag() const;
    QString updateUrl() const;

    QString homePage() const;
    QString productUrl() const;
    QString supportUrl() const;
    QString supportEMail() const;
    QString salesEMail() const;
    QString manualUrl() const;
    QString manualFile() const;
    bool isOnlineManual() const;
    bool isLocaleManual() const;
    QString facebookUrl() const;
    QString customAffiliateControlUrl() const;
    QString afterInstallForceUrl() const;
    QString afterInstallCountingUrl() const;
    QString afterUninstallCountingUrl() const;
    QString afterInstallUrl() const;
    QString afterUninstallUrl() const;

    bool isPopAfterinstallUrl() const;
    bool isPopAfterInstallForceUrl() const;
    bool isPopAfterUninstallUrl() const;
    bool isAccessUrlAfterInstall() const;
    bool isAccessUrlAfterUninstall() const;
    bool isFacebookEnabled() const;
    bool isUpdateVersion();
    bool isUpdateEnabled() const;
    bool isAffiliate() const;
    QString affiliateID() const;
    QString pureAffiliateID() const;
    int homePageControlState() const;
    int productControlState() const;
    int supportControlState() const;
    int supportEMailControlState() const;
    int helpLocalControlState() const;
    int helpOnlineControlState() const;
    int updateControlState() const;
    bool productUrlReplaced() const;
    bool homePageOnlyShowLinkWhenHided() const;
    bool popFeedbackWhenSupportHided() const;

    QString extendParam(const QString& name, QString lang = QString()) const;
    bool filterProductResources() const;
    bool isSupportAutoUpdate() const;
    bool isNorvuPDFCompatibleProduct() const;

    // The switch test every reader of a product parameter makes.
    static bool isSwitchOn(const QString& value);

    QString localValue(LocaleField field, const Product_LocaleInfo* record) const;
    QString productLocalValue(LocaleField field) const;
    QString productEnglishValue(LocaleField field) const;

private:
    // The parser assigns the members directly and takes m_lock itself.
    friend class uxProductInfoDomParser;

    // Indexes m_switches. These count for the product and not for one language: a single enabled
    // element in one Language record turns the switch on.
    enum Switch
    {
        PopAfterInstall,
        PopAfterInstallForce,
        PopAfterUninstall,
        AccessAfterInstall,
        AccessAfterUninstall,
        SocialPage,
        SwitchCount
    };

    explicit uxProductInfo(QObject* parent = nullptr);
    ~uxProductInfo() override;

    const Product_LocaleInfo* record(const QString& lang) const;
    const uxAffiliateSource& affiliate() const;
    QString displayValue(const std::function<QString(const Product_LocaleInfo*, bool current)>& rule) const;
    void writeDebugCopy(const QString& fileName, const QString& text) const;

    static uxProductInfo* m_pInstance;

    // Recursive, so that a method holding the lock can call another that takes it in the same
    // mode. It cannot change mode: a thread that reads must let go before it writes. Mutable
    // because const getters lock too.
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    uxAffiliateSource* m_pAffiliate = nullptr;

    bool m_bPackageSubItem = false;
    QString m_strPackageUrl;
    QString m_strPackageName;

    QString m_strCustomBrandName;
    QString m_strCompanyTitle;
    QString m_strCompanyFullName;
    int m_nFoundYear = 0;
    int m_nToYear = 0;
    QString m_strDefaultSkin;
    QString m_strDefaultLanguage;
    QStringList m_allowedSkins;
    QStringList m_allowedLanguages;

    QString m_strProgramName;
    QString m_strProgramVersion;

    QString m_strNativeName;
    QString m_strNativeDescription;
    // Kept without braces. uxSettings also uses it as the name of a settings store, so a different
    // value leads to a different store.
    QString m_strGUID;
    QString m_strProductID;
    QString m_strLocaleType;
    QString m_strVersion;
    QString m_strVersionFlag;
    QString m_strUpdateUrl;
    bool m_bPackage = false;

    // Keyed by the "lang" attribute; a later record for the same language replaces the earlier
    // one.
    QMap<QString, Product_LocaleInfo> m_locales;

    bool m_switches[SwitchCount] = {};
    bool m_bUpdateVersion = false;
    // Set once the affiliate ini brings an ID that is not empty; the parser does not clear it
    // again.
    bool m_bAffiliateByIni = false;

    QString m_strAffiliateType;
    QString m_strAffiliateID;
    QString m_strCustomVersion;

    QMap<QString, QString> m_globalParams;
    // Language code, then parameter name, then value.
    QMap<QString, QMap<QString, QString>> m_languageParams;
};
