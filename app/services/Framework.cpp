/*
 * Starts the application's services, acts on the command line and shuts the services down again.
 * init applies the style, loads the product and affiliate texts, walks the arguments, and then
 * hands out the network manager before parseOpts opens pages or sends counting requests. All state
 * is static and shared by the whole process, so a later init meets what an earlier one left.
 * uninit ends the client's request first, then deletes the manager and releases the settings,
 * product and source singletons.
 */
#include "Framework.h"

#include "uxAffiliateInfo.h"
#include "uxClient.h"
#include "uxInstallInfo.h"
#include "uxItemViewCustomStyle.h"
#include "uxMacStyle.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QStyle>

int Framework::m_nMode = 0;
QString Framework::m_strPlatformStyle;
bool Framework::m_bShown = true;
bool Framework::m_bUsedToPopUrl = false;
QNetworkAccessManager* Framework::m_pNAM = nullptr;
// Not owned: uninit neither deletes the window nor resets this pointer.
uxMainWindow* Framework::m_pMainWnd = nullptr;
QString Framework::m_strCustomBrand;
Framework::MessageBoxHook Framework::m_pMessageBoxHook = nullptr;

namespace {

// Names under which loadProductFiles stores the affiliate texts and reads them back. Renaming one
// orphans the values already saved on a user's machine.
const char kAffIniKey[] = "affini";
const char kAffIniTopKey[] = "affini_top";
const char kAffXmlKey[] = "affiliatexml";
// These two mark actions that parseOpts performs once and then skips on later starts.
const char kAccessedCountingKey[] = "accessedCountingUrl";
const char kStartPopedUrlKey[] = "appStartPopedUrl";

} // namespace

Framework::Framework() = default;

void Framework::init(int nMode, int argc, char** argv)
{
    m_nMode = nMode;
    m_bUsedToPopUrl = false;
    applyStyle();
    disableUIEffect();
    loadProductFiles();

    QStringList list;
    // Runs before parseOpts, so a language or package name given on the command line is in place
    // before any page is chosen.
    walkArguments(argc, argv, list);

    // A second init keeps the manager the first one gave out.
    if (!m_pNAM)
        m_pNAM = new QNetworkAccessManager;
    uxAffiliateInfo::instance()->setNetworkAccessManager(m_pNAM);
    parseOpts(list);

    // With argc at 2 the list holds exactly one argument, so first() is valid. The register
    // switches therefore work only when given alone.
    if (argc == 2) {
        if (list.first() == "--register") {
            uxInstallInfo::registerInstall();
            m_bUsedToPopUrl = true;
        } else if (list.first() == "--deregister") {
            uxInstallInfo::deregisterInstall();
            m_bUsedToPopUrl = true;
        }
    }

    uxClient::instance()->requestVersionUpdate();
    // A start made just to open a page, count an access or register skips this request; the
    // version request above goes out regardless.
    if (!m_bUsedToPopUrl && uxProductInfo::instance()->isAffiliate())
        uxAffiliateInfo::instance()->requestCustomControl();
}

// The old style's name has to be read before setStyle, which replaces that style.
// customizeWidgetStyle later builds on the name. Without a QApplication instance no style is set.
void Framework::applyStyle()
{
    if (QStyle* current = QApplication::style())
        m_strPlatformStyle = current->objectName().isEmpty() ? QString("fusion") : current->objectName();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setStyle(new uxMacStyle);
}

void Framework::loadProductFiles()
{
    uxSrcMgr* mgr = uxSrcMgr::instance();
    uxProductInfo* info = uxProductInfo::instance();
    const QString product = mgr->productInfoContent();
    if (!product.isEmpty())
        info->parseProductInfoContent(product);
    // The affiliate service reads its stored switch under the product's GUID,
    // so it comes after the product.
    uxAffiliateInfo* affiliate = uxAffiliateInfo::instance();
    info->setAffiliateSource(affiliate);

    bool foundInResources = true;
    QString path;
    QString ext = mgr->affiliateInfoExtContent(foundInResources, path);
    const bool update = uxProductInfo::trytoSureUpdateVersion(ext);
    // When update is true, the text saved by an earlier run takes the place of the one just read.
    // path is cleared because the text no longer comes from that file. An empty ext stays empty,
    // even if a saved copy exists.
    if (update) {
        const QString cached = uxSettings::instance()->readValueUnderGuid(kAffIniKey, QString()).toString();
        if (!ext.isEmpty()) {
            ext = cached;
            if (!path.isNull())
                path = QString();
            foundInResources = uxSettings::instance()->readValueUnderGuid(kAffIniTopKey, true).toBool();
        }
    }
    if (!ext.isEmpty())
        info->parseAffiliateInfoExtContent(ext, path, foundInResources, update);

    const QString extend = mgr->productExtendInfoContent();
    if (!extend.isEmpty())
        info->parseProductExtendInfoContent(extend);

    QString xml;
    // The saved XML is preferred on an update, with the supplied one as fallback when nothing was
    // saved.
    if (update)
        xml = uxSettings::instance()->readValueUnderGuid(kAffXmlKey, QString()).toString();
    if (xml.isEmpty())
        xml = mgr->affiliateInfoContent();
    if (!xml.isEmpty())
        info->parseAffiliateInfoContent(xml);

    // Applied after the texts have been parsed, so the caller's brand is the last one handed to
    // the product information.
    if (!m_strCustomBrand.isEmpty())
        info->setCustomBrandName(m_strCustomBrand);
    mgr->filterUnallowedSkins();
    mgr->filterUnallowedLanguages();

    uxSettings* settings = uxSettings::instance();
    // isAffiliate is asked after parsing, since the texts feed the product information. Skipping
    // the write when update is true keeps the saved copies from being overwritten on such a start.
    if (info->isAffiliate() && !update) {
        settings->setValueUnderGuid(kAffXmlKey, xml);
        settings->setValueUnderGuid(kAffIniKey, ext);
        settings->setValueUnderGuid(kAffIniTopKey, foundInResources);
    }
}

// Collects the arguments without the program name and acts on "-s" and "-l" along the way. A value
// is also visited and listed as an argument itself, because i moves one place at a time. A switch
// in last place has no value and is just listed.
void Framework::walkArguments(int argc, char** argv, QStringList& list)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        list << arg;
        if (i + 1 >= argc)
            continue;
        const QString next = QString::fromLocal8Bit(argv[i + 1]);
        if (arg == "-s")
            initPackageInfo(QString(), next);
        else if (arg == "-l")
            uxSettings::instance()->setCurrentLanguage(next);
    }
}

void Framework::parseOpts(QStringList& args)
{
    uxProductInfo* info = uxProductInfo::instance();
    uxAffiliateInfo* affiliate = uxAffiliateInfo::instance();
    uxSettings* settings = uxSettings::instance();
    QString page;

    // The first switch matched in this order wins and the others are ignored. m_bUsedToPopUrl is
    // set even if the product information then allows no page, so init still treats the start as a
    // page start.
    if (args.contains("--pop_product_url")) {
        page = info->productUrl();
        m_bUsedToPopUrl = true;
    } else if (args.contains("--pop_after_install_url")) {
        if (info->isPopAfterinstallUrl())
            page = info->afterInstallUrl();
        m_bUsedToPopUrl = true;
    } else if (args.contains("--pop_after_install_force_url")) {
        if (info->isPopAfterInstallForceUrl())
            page = info->afterInstallForceUrl();
        m_bUsedToPopUrl = true;
    } else if (args.contains("--pop_after_uninstall_url")) {
        if (info->isPopAfterUninstallUrl())
            page = info->afterUninstallUrl();
        m_bUsedToPopUrl = true;
    } else if (args.contains("--access_after_install_counting_url")) {
        m_bUsedToPopUrl = true;
        if (info->isAccessUrlAfterInstall())
            affiliate->accessCountingUrl(true, true);
    } else if (args.contains("--access_after_uninstall_counting_url")) {
        m_bUsedToPopUrl = true;
        if (info->isAccessUrlAfterUninstall())
            affiliate->accessCountingUrl(false, true);
    }

    // Happens on the first start that allows it, whatever the arguments. The mark is stored before
    // the request goes out, so a failed request is not repeated on the next start.
    if (info->isAccessUrlAfterInstall() &&
        !settings->readValueUnderGuid(kAccessedCountingKey, false).toBool()) {
        settings->setValueUnderGuid(kAccessedCountingKey, true);
        affiliate->accessCountingUrl(true, false);
    }
    const QString afterInstall = info->afterInstallUrl();
    // While the address is empty the mark stays unset, so a later start that has an address can
    // still open the page.
    if (info->isPopAfterinstallUrl() && !afterInstall.isEmpty() &&
        !settings->readValueUnderGuid(kStartPopedUrlKey, false).toBool()) {
        settings->setValueUnderGuid(kStartPopedUrlKey, true);
        uxUrlOpener::openWebUrl(afterInstall);
    }
    if (!page.isEmpty())
        uxUrlOpener::openWebUrl(page);
}

// True means the program may carry on. A callback replaces both the warning and the download page,
// and its own result is ignored: the answer is false either way. A message box hook replaces just
// the box, and the page still opens.
bool Framework::forceUpdatedCheck(bool (*callback)())
{
    if (!uxSettings::instance()->isRealForceAppUpdate())
        return true;
    if (callback) {
        callback();
        return false;
    }
    const QString title = QCoreApplication::translate("Framework_String", "Update");
    const QString text = QCoreApplication::translate(
        "Framework_String", "You have to update this program for the regular usage.");
    if (m_pMessageBoxHook)
        m_pMessageBoxHook(title, text);
    else
        QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
    uxUrlOpener::openWebUrl(uxSettings::instance()->appDownloadUrl());
    return false;
}

void Framework::uninit()
{
    uxClient::endRunningRequest();
    // The manager's replies go with it; whoever was given it holds it through
    // a guarded pointer.
    delete m_pNAM;
    // Reset so that a later init creates a new manager instead of reusing the deleted one.
    m_pNAM = nullptr;
    uxSettings::release();
    uxProductInfo::release();
    uxSrcMgr::release();
}

int Framework::mode()
{
    return m_nMode;
}

QNetworkAccessManager* Framework::networkAccessManager()
{
    return m_pNAM;
}

// Takes ownership and deletes the previous manager, unless it is the same object, which must
// survive being set again. A manager set before init is kept by init and passed on to the
// affiliate service.
void Framework::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    if (m_pNAM != manager)
        delete m_pNAM;
    m_pNAM = manager;
}

bool Framework::isAboutIcnShow()
{
    return m_bShown;
}

void Framework::setAboutIcnShow(bool shown)
{
    m_bShown = shown;
}

// Also true for a start with --register or --deregister alone, though no page is involved.
bool Framework::isAppUsedToPopUrl()
{
    return m_bUsedToPopUrl;
}

// Just stores the name; loadProductFiles applies it during init, so a call made afterwards has no
// effect until init runs again. An empty brand is refused and keeps the earlier one.
bool Framework::setCustomBrandBeforeInit(const QString& brand)
{
    if (brand.isEmpty())
        return false;
    m_strCustomBrand = brand;
    return true;
}

bool Framework::initPackageInfo(const QString& url, const QString& name)
{
    return uxProductInfo::instance()->setPackageInfo(url, name);
}

void Framework::disableUIEffect()
{
    for (Qt::UIEffect effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo,
                                Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip})
        QApplication::setEffectEnabled(effect, false);
}

// Needs applyStyle to have run, since the style name is empty until then. Each call creates a new
// style, and one from an earlier call lives on as a child until the widget is destroyed.
bool Framework::customizeWidgetStyle(QWidget* widget)
{
    if (!widget || m_strPlatformStyle.isEmpty())
        return false;
    auto* style = new uxItemViewCustomStyle(m_strPlatformStyle);
    // The widget does not own its style; this one goes with the widget.
    style->setParent(widget);
    widget->setStyle(style);
    return true;
}

void Framework::setuxMainWindow(uxMainWindow* window)
{
    m_pMainWnd = window;
}

uxMainWindow* Framework::uxMainWindowInstance()
{
    return m_pMainWnd;
}

void Framework::startAppUpdateCheck()
{
}

void Framework::stopAppUpdateCheck()
{
}

// Passing null brings back the real message box.
void Framework::setMessageBoxHook(MessageBoxHook hook)
{
    m_pMessageBoxHook = hook;
}
