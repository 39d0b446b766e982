/*
 * Holds the product's names, versions, links and switches in one shared object and answers
 * questions about them. The parse methods hand text to a short-lived uxProductInfoDomParser
 * together with this object, and the getters read the fields under m_lock. Many link getters ask
 * the affiliate source first and then the per-language records, either through displayValue(),
 * which tries the current language and then m_strLocaleType, or through productLocalValue(), which
 * also tries "en". Calls into uxSrcMgr and uxSettings are made before m_lock is taken or after it
 * is released.
 */
#include "uxProductInfo.h"

#include "uxAffiliateSource.h"
#include "uxProductInfoDomParser.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

uxProductInfo* uxProductInfo::m_pInstance = nullptr;

namespace {

// A function-local static is built on first use, so instance() works even when called during
// another file's static initialization.
QMutex& instanceMutex()
{
    static QMutex mutex;
    return mutex;
}

// Stands in when no source is set, so callers of affiliate() need no null check.
const uxAffiliateSource& noAffiliate()
{
    static const uxAffiliateSource none;
    return none;
}

// The fallback runs only when the preferred value is empty, which spares the record lookup and its
// locking. The test does not trim, so a value of blanks counts as set.
QString firstNonEmpty(const QString& preferred, const std::function<QString()>& otherwise)
{
    return preferred.isEmpty() ? otherwise() : preferred;
}

} // namespace

uxProductInfo::uxProductInfo(QObject* parent) : QObject(parent)
{
}

uxProductInfo::~uxProductInfo() = default;

uxProductInfo* uxProductInfo::instance()
{
    QMutexLocker locker(&instanceMutex());
    if (!m_pInstance)
        m_pInstance = new uxProductInfo;
    return m_pInstance;
}

// Pointers obtained from instance() earlier are dangling after this. The next instance() call
// builds a new object, and the parsed data has to be loaded into it again.
void uxProductInfo::release()
{
    QMutexLocker locker(&instanceMutex());
    delete m_pInstance;
    m_pInstance = nullptr;
}

// The source is pointed to, not owned: it must stay alive while it is set. Null goes back to
// noAffiliate().
void uxProductInfo::setAffiliateSource(uxAffiliateSource* source)
{
    QWriteLocker locker(&m_lock);
    m_pAffiliate = source;
}

// The lock covers only the choice of pointer. Callers use the returned reference after it is
// released, so a source that has been replaced must still outlive calls already under way.
const uxAffiliateSource& uxProductInfo::affiliate() const
{
    QReadLocker locker(&m_lock);
    return m_pAffiliate ? *m_pAffiliate : noAffiliate();
}

void uxProductInfo::writeDebugCopy(const QString& fileName, const QString& text) const
{
    const QString dir = uxSrcMgr::instance()->testOutputDir();
    // Without an existing test output folder nothing is written, and no caller is told.
    if (!QFileInfo(dir).isDir())
        return;
    QSaveFile file(dir + "/" + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
    // Pushes the stream's buffer into the file. Without it commit() would put the file in place
    // before the text had reached it.
    stream.flush();
    file.commit();
}

bool uxProductInfo::parseProductInfoContent(const QString& text)
{
    uxProductInfoDomParser parser;
    const bool ok = parser.parseProductInfoContent(text, this);
    // Written whatever the parser answered, so a text that failed to parse can be looked at too.
    writeDebugCopy("cfg.xml", text);
    return ok;
}

bool uxProductInfo::parseProductExtendInfoContent(const QString& text)
{
    uxProductInfoDomParser parser;
    const bool ok = parser.parseProductExtendInfoContent(text, this);
    writeDebugCopy("product_extend.xml", text);
    return ok;
}

bool uxProductInfo::parseAffiliateInfoContent(const QString& text)
{
    uxProductInfoDomParser parser;
    return parser.parseAffiliateInfoContent(text, this);
}

bool uxProductInfo::parseAffiliateInfoExtContent(const QString& text, const QString& path,
                                                 bool foundInResources, bool updateCase)
{
    uxProductInfoDomParser parser;
    return parser.parseAffiliateInfoExtContent(text, this, path, foundInResources, updateCase);
}

bool uxProductInfo::trytoSureUpdateVersion(const QString& text)
{
    // A plain, case-sensitive substring test: "Update=1" and "update = 1" do not match.
    return text.contains("update=1", Qt::CaseSensitive);
}

// Marks the product as a package sub-item even if both strings are empty, and leaves m_bPackage,
// which isPackage() reports, as it was.
bool uxProductInfo::setPackageInfo(const QString& url, const QString& name)
{
    QWriteLocker locker(&m_lock);
    m_bPackageSubItem = true;
    m_strPackageUrl = url;
    m_strPackageName = name;
    return true;
}

bool uxProductInfo::isPackageSubItem() const
{
    QReadLocker locker(&m_lock);
    return m_bPackageSubItem;
}

QString uxProductInfo::packageUrl() const
{
    QReadLocker locker(&m_lock);
    return m_strPackageUrl.trimmed();
}

bool uxProductInfo::isPackage() const
{
    QReadLocker locker(&m_lock);
    return m_bPackage;
}

bool uxProductInfo::setCustomBrandName(const QString& name)
{
    // An empty name is refused and an earlier brand stays, so a brand cannot be cleared through
    // here. The brand replaces both the company title and the full name. uxInstallInfo names its
    // store after the full name, so a brand set after that store is opened no longer affects it.
    if (name.isEmpty())
        return false;
    QWriteLocker locker(&m_lock);
    m_strCustomBrandName = name;
    return true;
}

QString uxProductInfo::companyTitle() const
{
    QReadLocker locker(&m_lock);
    return m_strCustomBrandName.isEmpty() ? m_strCompanyTitle : m_strCustomBrandName;
}

QString uxProductInfo::companyFullName() const
{
    QReadLocker locker(&m_lock);
    return m_strCustomBrandName.isEmpty() ? m_strCompanyFullName : m_strCustomBrandName;
}

QString uxProductInfo::foundToYear() const
{
    QReadLocker locker(&m_lock);
    // 2010 and 2010 give "2010"; 2010 and 2015 give "2010-2015".
    if (m_nFoundYear == m_nToYear)
        return QString("%1").arg(m_nFoundYear);
    return QString("%1-%2").arg(m_nFoundYear).arg(m_nToYear);
}

QString uxProductInfo::defaultSkin() const
{
    QString skin;
    {
        QReadLocker locker(&m_lock);
        skin = m_strDefaultSkin;
    }
    uxSrcMgr* mgr = uxSrcMgr::instance();
    return mgr->isSkinInstalled(skin) ? skin : mgr->preferedSkin();
}

// The local language wins if it is installed, then the product's own default if that is installed,
// and last whatever uxSrcMgr prefers. Takes m_lock itself, so it must not be called with the lock
// held.
QString uxProductInfo::defaultLanguage() const
{
    uxSrcMgr* mgr = uxSrcMgr::instance();
    const QString local = uxSrcMgr::localLanguage();
    if (mgr->isLanguageInstalled(local))
        return local;
    QString lang;
    {
        QReadLocker locker(&m_lock);
        lang = m_strDefaultLanguage;
    }
    return mgr->isLanguageInstalled(lang) ? lang : mgr->preferedLanguage();
}

QStringList uxProductInfo::allowedSkins() const
{
    QReadLocker locker(&m_lock);
    return m_allowedSkins;
}

QStringList uxProductInfo::allowedLanguages() const
{
    QReadLocker locker(&m_lock);
    return m_allowedLanguages;
}

QString uxProductInfo::programName() const
{
    QReadLocker locker(&m_lock);
    return m_strProgramName;
}

QString uxProductInfo::programVersion() const
{
    QReadLocker locker(&m_lock);
    return m_strProgramVersion;
}

QString uxProductInfo::productNativeName() const
{
    QReadLocker locker(&m_lock);
    return m_strNativeName;
}

QString uxProductInfo::nativeDescription() const
{
    QReadLocker locker(&m_lock);
    return m_strNativeDescription;
}

// Takes no lock: the caller must hold m_lock for as long as it uses the pointer, which leads into
// m_locales. Null means there is no record for that language.
const uxProductInfo::Product_LocaleInfo* uxProductInfo::record(const QString& lang) const
{
    const auto it = m_locales.constFind(lang);
    return it == m_locales.constEnd() ? nullptr : &it.value();
}

QString uxProductInfo::localValue(LocaleField field, const Product_LocaleInfo* rec) const
{
    // A missing record and a field out of range both give an empty string, so callers can pass
    // record()'s result straight in.
    return rec && field >= 0 && field < LocaleFieldCount ? rec->text[field] : QString();
}

QString uxProductInfo::productName() const
{
    const QString lang = uxSrcMgr::instance()->currentLanguage();
    QReadLocker locker(&m_lock);
    const Product_LocaleInfo* cur = record(lang);
    // A record with an empty name falls back to the native name as well, whereas description()
    // falls back only when the record itself is missing.
    if (cur && !cur->text[Name].isEmpty())
        return cur->text[Name];
    return m_strNativeName;
}

QString uxProductInfo::description() const
{
    const QString lang = uxSrcMgr::instance()->currentLanguage();
    QReadLocker locker(&m_lock);
    const Product_LocaleInfo* cur = record(lang);
    return cur ? cur->text[Description] : m_strNativeDescription;
}

QString uxProductInfo::GUID() const
{
    QReadLocker locker(&m_lock);
    return m_strGUID;
}

QString uxProductInfo::productID() const
{
    QReadLocker locker(&m_lock);
    return m_strProductID;
}

QString uxProductInfo::localeType() const
{
    QReadLocker locker(&m_lock);
    return m_strLocaleType;
}

QString uxProductInfo::productVersion() const
{
    QReadLocker locker(&m_lock);
    // A custom version hides the parsed one for each caller, including the install record and the
    // uninstall link.
    return m_strCustomVersion.isEmpty() ? m_strVersion : m_strCustomVersion;
}

QString uxProductInfo::productVersionFlag() const
{
    QReadLocker locker(&m_lock);
    return m_strVersionFlag;
}

QString uxProductInfo::updateUrl() const
{
    QReadLocker locker(&m_lock);
    // The English record decides whatever the current language is. Trimming comes before the empty
    // test, so a value of blanks falls through to the general update URL.
    const QString en = localValue(UpdateUrl, record("en")).trimmed();
    return en.isEmpty() ? m_strUpdateUrl.trimmed() : en;
}

// Tries the rule on the current language's record, then on the one for m_strLocaleType. The rule
// gets null where there is no record and must cope with it. It runs with m_lock held, so it must
// not call methods that lock. With "fr" current but unrecorded and "de" as locale type, it is
// called with null and true, then with the "de" record and false.
QString
uxProductInfo::displayValue(const std::function<QString(const Product_LocaleInfo*, bool current)>& rule) const
{
    const QString lang = uxSrcMgr::instance()->currentLanguage();
    QReadLocker locker(&m_lock);
    const QString value = rule(record(lang), true);
    if (!value.isEmpty())
        return value;
    return rule(record(m_strLocaleType), false);
}

QString uxProductInfo::homePage() const
{
    return firstNonEmpty(affiliate().homePage(), [this] {
        return displayValue([](const Product_LocaleInfo* r, bool current) {
            // The current language's home page counts only if its record also has a product URL.
            // The second pass drops that condition, so if the current language is also the locale
            // type, its home page is still returned there.
            if (!r || (current && r->text[ProductUrl].isEmpty()))
                return QString();
            return r->text[HomePage].trimmed();
        });
    });
}

QString uxProductInfo::productUrl() const
{
    return firstNonEmpty(affiliate().productUrl(), [this] {
        return displayValue(
            [](const Product_LocaleInfo* r, bool) { return r ? r->text[ProductUrl].trimmed() : QString(); });
    });
}

QString uxProductInfo::supportUrl() const
{
    return firstNonEmpty(affiliate().supportUrl(), [this] {
        return displayValue(
            [](const Product_LocaleInfo* r, bool) { return r ? r->text[SupportUrl].trimmed() : QString(); });
    });
}

QString uxProductInfo::supportEMail() const
{
    return firstNonEmpty(affiliate().supportEMailUrl(), [this] {
        return displayValue([](const Product_LocaleInfo* r, bool current) {
            // Same condition as in homePage(): the current record's address is used only beside a
            // product URL.
            if (!r || (current && r->text[ProductUrl].isEmpty()))
                return QString();
            return r->text[SupportEMail];
        });
    });
}

// No affiliate step here: the address comes from the language records alone.
QString uxProductInfo::salesEMail() const
{
    return displayValue([](const Product_LocaleInfo* r, bool current) {
        if (!r || (current && r->text[ProductUrl].isEmpty()))
            return QString();
        return r->text[SalesEMail];
    });
}

QString uxProductInfo::manualUrl() const
{
    return displayValue(
        [](const Product_LocaleInfo* r, bool) { return r ? r->text[OnlineManual].trimmed() : QString(); });
}

QString uxProductInfo::manualFile() const
{
    return displayValue(
        [](const Product_LocaleInfo* r, bool) { return r ? r->text[LocaleManual] : QString(); });
}

// Looks at the current language only. It can be false while manualUrl() still returns the link of
// the locale type's record.
bool uxProductInfo::isOnlineManual() const
{
    const QString lang = uxSrcMgr::instance()->currentLanguage();
    QReadLocker locker(&m_lock);
    const Product_LocaleInfo* cur = record(lang);
    return cur && cur->bOnlineManual;
}

bool uxProductInfo::isLocaleManual() const
{
    const QString lang = uxSrcMgr::instance()->currentLanguage();
    QReadLocker locker(&m_lock);
    const Product_LocaleInfo* cur = record(lang);
    return cur && cur->bLocaleManual;
}

QString uxProductInfo::productLocalValue(LocaleField field) const
{
    // Has to come before the lock, because defaultLanguage() takes m_lock itself.
    const QString lang = uxSettings::instance()->currentLanguage(defaultLanguage());
    QReadLocker locker(&m_lock);
    QString value = localValue(field, record(lang));
    // The conditions keep a language from being looked up twice. With "fr" current and "de" as
    // locale type the order is fr, de, en; with "de" for both it is de, en; with "en" current and
    // "de" as locale type it is en, de.
    if (value.isEmpty() && m_strLocaleType != lang && m_strLocaleType != "en")
        value = localValue(field, record(m_strLocaleType));
    if (value.isEmpty() && lang != "en")
        value = localValue(field, record("en"));
    return value;
}

QString uxProductInfo::productEnglishValue(LocaleField field) const
{
    QReadLocker locker(&m_lock);
    return localValue(field, record("en"));
}

QString uxProductInfo::facebookUrl() const
{
    return firstNonEmpty(affiliate().facebookUrl(), [this] { return productLocalValue(FacebookUrl); });
}

QString uxProductInfo::customAffiliateControlUrl() const
{
    return productLocalValue(CustomAffiliateControlUrl);
}

QString uxProductInfo::afterInstallForceUrl() const
{
    return firstNonEmpty(affiliate().afterInstallForceUrl(),
                         [this] { return productLocalValue(AfterInstallForceUrl); });
}

QString uxProductInfo::afterInstallCountingUrl() const
{
    return firstNonEmpty(affiliate().afterInstallCountingUrl(),
                         [this] { return productLocalValue(AfterInstallCountingUrl); });
}

QString uxProductInfo::afterUninstallCountingUrl() const
{
    return firstNonEmpty(affiliate().afterUninstallCountingUrl(),
                         [this] { return productLocalValue(AfterUninstallCountingUrl); });
}

QString uxProductInfo::afterInstallUrl() const
{
    // With the switch off the product page stands in, and the affiliate's after-install link is
    // not asked for.
    if (!isPopAfterinstallUrl())
        return productUrl();
    return firstNonEmpty(affiliate().afterInstallUrl(),
                         [this] { return productLocalValue(AfterInstallUrl); });
}

QString uxProductInfo::afterUninstallUrl() const
{
    const QString custom = affiliate().afterUninstallUrl();
    // An affiliate's link is returned as it is, without the version parameter added below.
    if (!custom.isEmpty())
        return custom;
    QString url = productLocalValue(AfterUninstallUrl);
    // The version joins an existing query or starts one: for version 2.0, "page?id=5" becomes
    // "page?id=5&v=2.0" and "page" becomes "page?v=2.0". An empty link stays empty, so callers can
    // still test for it.
    if (!url.isEmpty())
        url += (url.contains('?', Qt::CaseSensitive) ? "&v=" : "?v=") + productVersion();
    return url;
}

bool uxProductInfo::isPopAfterinstallUrl() const
{
    QReadLocker locker(&m_lock);
    return m_switches[PopAfterInstall];
}

bool uxProductInfo::isPopAfterInstallForceUrl() const
{
    QReadLocker locker(&m_lock);
    return m_switches[PopAfterInstallForce];
}

bool uxProductInfo::isPopAfterUninstallUrl() const
{
    QReadLocker locker(&m_lock);
    return m_switches[PopAfterUninstall];
}

bool uxProductInfo::isAccessUrlAfterInstall() const
{
    // Without a link there is nothing to access, so the control state is not even asked for.
    if (afterInstallCountingUrl().isEmpty())
        return false;
    // State 1 turns access on, 2 leaves it to the product's own switch, and other values turn it
    // off.
    switch (affiliate().afterInstallCountingControlState()) {
    case 1:
        return true;
    case 2: {
        QReadLocker locker(&m_lock);
        return m_switches[AccessAfterInstall];
    }
    default:
        return false;
    }
}

bool uxProductInfo::isAccessUrlAfterUninstall() const
{
    // As after an install, an empty link settles the answer before the state or the switch is
    // read.
    if (afterUninstallCountingUrl().isEmpty())
        return false;
    switch (affiliate().afterUninstallCountingControlState()) {
    case 1:
        return true;
    case 2: {
        QReadLocker locker(&m_lock);
        return m_switches[AccessAfterUninstall];
    }
    default:
        return false;
    }
}

// Reads the states the same way as the counting links, but does not check that facebookUrl() has a
// value.
bool uxProductInfo::isFacebookEnabled() const
{
    switch (affiliate().facebookControlState()) {
    case 1:
        return true;
    case 2: {
        QReadLocker locker(&m_lock);
        return m_switches[SocialPage];
    }
    default:
        return false;
    }
}

bool uxProductInfo::isUpdateVersion()
{
    QReadLocker locker(&m_lock);
    return m_bUpdateVersion;
}

bool uxProductInfo::isUpdateEnabled() const
{
    return true;
}

bool uxProductInfo::isAffiliate() const
{
    QReadLocker locker(&m_lock);
    // One of the three signs is enough. An id or type made up of blanks does not count.
    return m_bAffiliateByIni || !m_strAffiliateID.trimmed().isEmpty() ||
           !m_strAffiliateType.trimmed().isEmpty();
}

QString uxProductInfo::affiliateID() const
{
    QReadLocker locker(&m_lock);
    return m_strAffiliateID;
}

QString uxProductInfo::pureAffiliateID() const
{
    const QString id = affiliateID();
    // Works on a copy, outside the lock. "Affiliate=77" gives "77", since the prefix is matched in
    // either case and the text after the last "=" is taken; an id without the prefix is returned
    // whole.
    if (id.contains("affiliate=", Qt::CaseInsensitive))
        return id.mid(id.lastIndexOf('=') + 1);
    return id;
}

// This and the getters down to popFeedbackWhenSupportHided() pass on the source's answer as it is.
// With no source set, the default-built one answers.
int uxProductInfo::homePageControlState() const
{
    return affiliate().homePageControlState();
}

int uxProductInfo::productControlState() const
{
    return affiliate().productControlState();
}

int uxProductInfo::supportControlState() const
{
    return affiliate().supportControlState();
}

int uxProductInfo::supportEMailControlState() const
{
    return affiliate().supportEMailControlState();
}

int uxProductInfo::helpLocalControlState() const
{
    return affiliate().helpLocalControlState();
}

int uxProductInfo::helpOnlineControlState() const
{
    return affiliate().helpOnlineControlState();
}

int uxProductInfo::updateControlState() const
{
    return affiliate().updateControlState();
}

bool uxProductInfo::productUrlReplaced() const
{
    return affiliate().productUrlReplaced();
}

bool uxProductInfo::homePageOnlyShowLinkWhenHided() const
{
    return affiliate().homePageOnlyShowLinkWhenHided();
}

bool uxProductInfo::popFeedbackWhenSupportHided() const
{
    return affiliate().popFeedbackWhenSupportHided();
}

QString uxProductInfo::extendParam(const QString& name, QString lang) const
{
    if (lang.isEmpty())
        lang = uxSrcMgr::instance()->currentLanguage();
    QReadLocker locker(&m_lock);
    const auto block = m_languageParams.constFind(lang);
    // The language's own block wins as soon as it contains the name, even with an empty value;
    // only a missing name goes on to the global parameters. A name found in neither gives an empty
    // string.
    if (block != m_languageParams.constEnd() && block->contains(name))
        return block->value(name);
    return m_globalParams.value(name);
}

bool uxProductInfo::isSwitchOn(const QString& value)
{
    // Text that is not a number converts to 0, so "true" and "yes" are off while "1" and "01" are
    // on.
    return value.toInt(nullptr, 10) == 1;
}

bool uxProductInfo::filterProductResources() const
{
    // No language is passed, so the current one is used and the answer can change with it.
    const QString v = extendParam("isFilterProductResources");
    return !v.isEmpty() && isSwitchOn(v);
}

bool uxProductInfo::isSupportAutoUpdate() const
{
    // A block for the current language can switch this off even where the global parameter is "1".
    const QString v = extendParam("isSupportAutoUpdate");
    return !v.isEmpty() && isSwitchOn(v);
}

bool uxProductInfo::isNorvuPDFCompatibleProduct() const
{
    const QString v = extendParam("isNorvuPDFCompatibleProduct");
    // A parameter that is not set counts as off.
    return !v.isEmpty() && isSwitchOn(v);
}
