/*
 * Starts and stops the framework against a generated resource folder and a local HTTP server, and
 * checks what each start requests, stores, opens and shows. A test edits the resource files first,
 * then calls init() with command line options, then reads the server's request list, the settings,
 * the caught URLs or the recorded message boxes. Settings stay in place between the starts of one
 * test, which is how first and later starts are told apart.
 */
#include "Framework.h"
#include "ServicesTree.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "UrlCatcher.h"
#include "uxAffiliateInfo.h"
#include "uxClient.h"
#include "uxInstallInfo.h"
#include "uxItemViewCustomStyle.h"
#include "uxMacStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QStyleOptionFocusRect>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The product GUID of the fixture, as the settings store is named.
const char kGuid[] = "1234-ABCD-5678";

// Message boxes shown through the hook, each as "title|text". It is a global because the hook is a
// plain function that cannot carry state.
QStringList g_boxes;

void recordBox(const QString& title, const QString& text)
{
    g_boxes << title + "|" + text;
}

// Runs the event loop until the condition holds or the time is up. A timeout is not reported, so
// the caller has to check the result itself.
void waitFor(const std::function<bool()>& done, int ms = TestEnv::kStateLimit)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

class FrameworkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The stores are emptied before anything else, so that each test begins as a first start.
        ServicesTree::clearStores();
        g_boxes.clear();
        Framework::setMessageBoxHook(&recordBox);
        m_resources = ServicesTree::make("framework");
        setText(m_resources + "/cfg/cfg.xml", "<UpdateUrl>http://127.0.0.1/en/update</UpdateUrl>",
                "<UpdateUrl>" + m_server.url("/en/update") + "</UpdateUrl><CustomAffiliateControlUrl>" +
                    m_server.url("/control") + "</CustomAffiliateControlUrl>");
        m_server.setReply("false");
    }
    // The client and the affiliate service survive uninit and have to be released separately. Some
    // tests have already called uninit themselves, so it must bear a second call.
    void TearDown() override
    {
        Framework::uninit();
        uxClient::release();
        uxAffiliateInfo::release();
        Framework::setMessageBoxHook(nullptr);
    }

    // Replaces every occurrence of the text in a file. If the text is absent the file is written
    // back unchanged without an error, so the first argument must match the generated file
    // exactly.
    static void setText(const QString& path, const QString& from, const QString& to)
    {
        QString text = QString::fromUtf8(ServicesTree::readFile(path));
        text.replace(from, to);
        ServicesTree::writeFile(path, text.toUtf8());
    }

    // An affiliate edition: an ini beside the resources and an XML in cfg.
    void makeAffiliate(const QByteArray& ini, const QByteArray& xml)
    {
        ServicesTree::writeFile(m_resources + "/auto_aff.ini", ini);
        ServicesTree::writeFile(m_resources + "/cfg/affiliate.xml", xml);
    }

    // Simulates a fresh program start: the two services that outlive uninit are dropped first, so
    // that the affiliate files are read again. The program name goes in front, so {"-l", "en"}
    // becomes an argc of 3, with the closing null pointer not counted.
    void init(QStringList args)
    {
        uxClient::release();
        uxAffiliateInfo::release();
        uxSrcMgr::setResourcesPathOverride(m_resources);
        args.prepend("videoconverter");
        std::vector<QByteArray> bytes;
        for (const QString& a : args)
            bytes.push_back(a.toLocal8Bit());
        // These pointers lead into the byte arrays, so they are taken after that vector is
        // complete. Growing it later could move short-lived copies and leave argv dangling.
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        Framework::init(0, int(args.size()), argv.data());
    }

    QStringList paths()
    {
        QStringList list;
        for (const TestHttpServer::Request& r : m_server.requests)
            list << QString::fromLatin1(r.path);
        return list;
    }

    // The count is the total since the test began, not the number of new requests, and more may
    // have arrived. The extra round of events lets work that is already queued run before the
    // caller checks.
    void waitForRequests(int count)
    {
        waitFor([&] { return m_server.requests.size() >= count; });
        QCoreApplication::processEvents();
    }

    TestHttpServer m_server;
    QString m_resources;
};

// COUNT is replaced with an address of the running server. There is deliberately no Facebook
// entry, since a test relies on its absence to see the ini value disappear.
const char kXml[] = R"(<affiliate>
  <purchase_code value="AFF1"/>
  <custom_homepage>http://127.0.0.1/xml/home</custom_homepage>
  <custom_after_install_counting_url enable="1">COUNT</custom_after_install_counting_url>
</affiliate>)";

TEST_F(FrameworkTest, InitBringsTheServicesUpInOrderAndUninitTakesThemDown)
{
    QByteArray xml(kXml);
    xml.replace("COUNT", m_server.url("/count").toUtf8());
    makeAffiliate("aff_code=INI1\ncustom_homepage=http://127.0.0.1/ini/home\n"
                  "custom_facebook_url=http://127.0.0.1/ini/fb\n",
                  xml);
    init({"-l", "en"});

    EXPECT_TRUE(qobject_cast<uxMacStyle*>(QApplication::style()));
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_FadeTooltip));
    EXPECT_EQ(Framework::mode(), 0);

    uxProductInfo* info = uxProductInfo::instance();
    EXPECT_EQ(info->productID(), "vconv-video");
    // The XML is read after the ini and wins, missing entries included.
    EXPECT_EQ(info->homePage(), "http://127.0.0.1/xml/home");
    EXPECT_EQ(uxAffiliateInfo::instance()->facebookUrl(), "");
    EXPECT_EQ(info->affiliateID(), "AFF1");
    // The argument is the fallback; "en" comes from the -l option.
    EXPECT_EQ(uxSettings::instance()->currentLanguage("de"), "en");
    EXPECT_EQ(uxSettings::instance()->readValueUnderGuid("affiliatexml", QString()).toString(), QString(xml));
    EXPECT_TRUE(uxSettings::instance()->readValueUnderGuid("affini", QString()).toString().contains("INI1"));
    EXPECT_TRUE(uxSettings::instance()->readValueUnderGuid("affini_top", false).toBool());

    // The counting request of the first start, the version request and the
    // daily control request, all through the services started before them.
    QPointer<QNetworkAccessManager> nam = Framework::networkAccessManager();
    ASSERT_TRUE(nam);
    waitForRequests(3);
    QStringList seen = paths();
    // The requests may arrive in any order, so they are sorted before comparing.
    seen.sort();
    EXPECT_EQ(seen, QStringList({"/control", "/count", "/en/update/vconv/version.php"}));
    EXPECT_FALSE(Framework::isAppUsedToPopUrl());
    EXPECT_TRUE(uxSettings::instance()->readValueUnderGuid("accessedCountingUrl", false).toBool());

    uxAffiliateInfo* affiliate = uxAffiliateInfo::instance();
    Framework::uninit();
    // A QPointer turns null when its object is destroyed, so this proves the deletion, while the
    // next check proves that the framework no longer hands the pointer out.
    EXPECT_TRUE(nam.isNull());
    EXPECT_EQ(Framework::networkAccessManager(), nullptr);
    // The affiliate service and the client outlive uninit, without the manager.
    EXPECT_EQ(uxAffiliateInfo::instance(), affiliate);
    // Setting the stored date back keeps a request already made today from being the reason for
    // the refusal.
    uxSettings::instance()->setValueUnderGuid("request_affiliate_control_date", 0);
    EXPECT_FALSE(affiliate->requestCustomControl());
}

TEST_F(FrameworkTest, UninitClearsTheManagerTogetherWithAPendingControlRequest)
{
    // The server takes the request but never answers, which keeps the reply pending until uninit.
    m_server.setReply("", TestHttpServer::Silent);
    makeAffiliate("", "<a><purchase_code value='AFF1'/></a>");
    init({});
    waitFor([&] { return paths().contains("/control"); });
    // The reply is found as a child of the manager, so destroying the manager destroys it too.
    QPointer<QNetworkReply> pending = Framework::networkAccessManager()->findChild<QNetworkReply*>();
    ASSERT_TRUE(pending);
    Framework::uninit();
    EXPECT_TRUE(pending.isNull());
    // Gives anything still queued for the destroyed reply a chance to run here.
    QCoreApplication::processEvents();

    // The next start asks again: nothing was stored and nothing is pending.
    uxSrcMgr::setResourcesPathOverride(m_resources);
    const int before = paths().count("/control");
    // Calls the framework directly because the init() helper would release the affiliate service,
    // and it is the surviving service that must have forgotten its pending request. The temporary
    // vector lives until the call returns.
    Framework::init(0, 1, std::vector<char*>{const_cast<char*>("videoconverter"), nullptr}.data());
    waitFor([&] { return paths().count("/control") > before; });
    EXPECT_EQ(paths().count("/control"), before + 1);
}

// The first start fills the cache with OLD. Both files are then rewritten and the ini gets
// update=1, so an answer of OLD can come from the cache but not from the files.
TEST_F(FrameworkTest, AnUpdateStartReadsTheAffiliateTextsCachedAtTheLastStart)
{
    makeAffiliate(
        "aff_code=INI1\ncustom_facebook_url=http://127.0.0.1/ini/fb\n",
        "<a><purchase_code value='OLD'/><custom_homepage>http://127.0.0.1/old</custom_homepage></a>");
    init({"--pop_product_url"});
    Framework::uninit();

    makeAffiliate(
        "update=1\naff_code=NEW\n",
        "<a><purchase_code value='NEW'/><custom_homepage>http://127.0.0.1/new</custom_homepage></a>");
    init({"--pop_product_url"});
    EXPECT_EQ(uxProductInfo::instance()->homePage(), "http://127.0.0.1/old");
    EXPECT_EQ(uxProductInfo::instance()->affiliateID(), "OLD");
    // An update start does not overwrite the cache.
    EXPECT_TRUE(
        uxSettings::instance()->readValueUnderGuid("affiliatexml", QString()).toString().contains("OLD"));
}

TEST_F(FrameworkTest, OptionTableFirstMatchDecidesAndOnlyWebPagesOpen)
{
    // With the after-install page switched off, the start itself opens nothing that could be
    // mistaken for the effect of an option.
    setText(m_resources + "/cfg/cfg.xml", "<AfterInstallUrl enable=\"1\"></AfterInstallUrl>",
            "<AfterInstallUrl enable=\"0\"></AfterInstallUrl>");
    init({});
    waitForRequests(1);
    uxProductInfo* info = uxProductInfo::instance();
    const QString product = info->productUrl();
    const QString uninstall = info->afterUninstallUrl();
    ASSERT_FALSE(product.isEmpty());
    ASSERT_FALSE(uninstall.isEmpty());
    ASSERT_FALSE(info->isPopAfterinstallUrl());

    // In the second row the uninstall option comes first on the command line, yet the product page
    // opens: the framework's own order decides. The last row shows that option names are
    // case-sensitive, and that the flag left true by the rows before does not carry over.
    const struct
    {
        QStringList args;
        QString opened;
        bool used;
    } cases[] = {
        {{}, "", false},
        {{"--pop_after_uninstall_url", "--pop_product_url"}, product, true},
        {{"--pop_after_uninstall_url"}, info->isPopAfterUninstallUrl() ? uninstall : "", true},
        {{"--pop_after_install_url"}, "", true},
        {{"--pop_after_install_force_url"}, "", true},
        {{"--access_after_install_counting_url"}, "", true},
        {{"--access_after_uninstall_counting_url"}, "", true},
        {{"--POP_PRODUCT_URL", "-l"}, "", false},
    };
    for (const auto& c : cases) {
        init({});
        waitForRequests(1);
        // Created after init, so it records what parseOpts opens and nothing from the start.
        UrlCatcher catcher;
        QStringList args = c.args;
        Framework::parseOpts(args);
        EXPECT_EQ(Framework::isAppUsedToPopUrl(), c.used) << args.join(' ').toStdString();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(catcher.opened.isEmpty()) << args.join(' ').toStdString();
        } else {
            ASSERT_EQ(catcher.opened.size(), 1) << args.join(' ').toStdString();
            EXPECT_EQ(catcher.opened.first().toString(), c.opened);
        }
        Framework::uninit();
    }
}

TEST_F(FrameworkTest, APageFromTheProductFilesOpensOnlyWhenItIsAWebPage)
{
    setText(m_resources + "/cfg/cfg.xml", "<ProductUrl> http://127.0.0.1/en/product </ProductUrl>",
            "<ProductUrl>file:///etc/passwd</ProductUrl>");
    // Written directly to the store before the first init. The temporary QSettings is destroyed at
    // the end of the statement, which flushes the value.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, kGuid).setValue("appStartPopedUrl", true);
    UrlCatcher catcher;
    init({"--pop_product_url"});
    // The address is handed out as configured; the refusal happens when it is to be opened.
    EXPECT_EQ(uxProductInfo::instance()->productUrl(), "file:///etc/passwd");
    EXPECT_TRUE(catcher.opened.isEmpty()) << catcher.opened.value(0).toString().toStdString();
}

TEST_F(FrameworkTest, AfterInstallPageOpensOnTheFirstStartOnly)
{
    makeAffiliate("popup_url_after_install=1\n",
                  "<a><custom_after_install_url>http://127.0.0.1/aff/hello</custom_after_install_url></a>");
    // Here the catcher must exist before init, because the page opens during the start. It stays
    // alive over both starts, so a size still at 1 means the second opened nothing.
    UrlCatcher catcher;
    init({});
    ASSERT_TRUE(uxProductInfo::instance()->isPopAfterinstallUrl());
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().toString(), "http://127.0.0.1/aff/hello");
    Framework::uninit();
    init({});
    EXPECT_EQ(catcher.opened.size(), 1);
}

TEST_F(FrameworkTest, ASecondInitKeepsTheManagerTheFirstGaveOut)
{
    init({});
    QPointer<QNetworkAccessManager> first = Framework::networkAccessManager();
    ASSERT_TRUE(first);
    init({});
    EXPECT_EQ(Framework::networkAccessManager(), first.data()) << "the first manager would be lost";
    Framework::uninit();
    // One uninit is enough after two inits; the calls are not counted.
    EXPECT_TRUE(first.isNull());
}

TEST_F(FrameworkTest, CountingOptionWaitsForItsReplyAndSuppressesTheControlRequest)
{
    QByteArray xml(kXml);
    xml.replace("COUNT", m_server.url("/count").toUtf8());
    makeAffiliate("", xml);
    // A first start sends the counting request by itself and then sets this flag. Setting it in
    // advance means that /count must come from the option.
    uxSettings::instance()->setValueUnderGuid("accessedCountingUrl", true);
    init({"--access_after_install_counting_url"});
    // The waited request has its answer by the time init returns.
    ASSERT_GE(m_server.requests.size(), 1);
    EXPECT_EQ(m_server.requests.first().path, "/count");
    // A second request shows that the start went on after the counting one, which gives the
    // missing /control its meaning.
    waitForRequests(2);
    EXPECT_FALSE(paths().contains("/control"));
    EXPECT_TRUE(Framework::isAppUsedToPopUrl());
}

TEST_F(FrameworkTest, CommandLineLanguageAndRegistration)
{
    // Without a value after -l the fallback "de" is returned.
    init({"-l"});
    EXPECT_EQ(uxSettings::instance()->currentLanguage("de"), "de");
    Framework::uninit();

    init({"--register"});
    EXPECT_TRUE(Framework::isAppUsedToPopUrl());
    EXPECT_TRUE(
        uxInstallInfo::installedVersions("vconv-video").contains(QCoreApplication::applicationFilePath()));
    Framework::uninit();

    // Any further argument makes the option ineffective, so the path registered by the previous
    // start is still listed. The same option alone removes it below.
    init({"--deregister", "extra"});
    EXPECT_TRUE(
        uxInstallInfo::installedVersions("vconv-video").contains(QCoreApplication::applicationFilePath()));
    Framework::uninit();
    init({"--deregister"});
    EXPECT_FALSE(
        uxInstallInfo::installedVersions("vconv-video").contains(QCoreApplication::applicationFilePath()));
}

// Global because the callback is passed as a plain function pointer.
bool g_callbackCalled = false;
bool updateCallback()
{
    g_callbackCalled = true;
    return true;
}

// Without a minimum version the check passes silently. With an unmet one it fails, and either the
// callback runs alone or, without a callback, the warning appears and the download page opens.
TEST_F(FrameworkTest, CompulsoryUpdateWarnsAndOpensOnlyAWebDownloadPage)
{
    init({});
    uxSettings* settings = uxSettings::instance();
    EXPECT_TRUE(Framework::forceUpdatedCheck(nullptr));
    EXPECT_TRUE(g_boxes.isEmpty());

    settings->setAppForceMinVersion("2.0");
    settings->setAppDownloadUrl("http://127.0.0.1/download");
    UrlCatcher catcher;
    g_callbackCalled = false;
    EXPECT_FALSE(Framework::forceUpdatedCheck(&updateCallback));
    EXPECT_TRUE(g_callbackCalled);
    EXPECT_TRUE(g_boxes.isEmpty());
    EXPECT_TRUE(catcher.opened.isEmpty());

    EXPECT_FALSE(Framework::forceUpdatedCheck(nullptr));
    EXPECT_EQ(g_boxes, QStringList("Update|You have to update this program for the regular usage."));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().toString(), "http://127.0.0.1/download");

    settings->setAppDownloadUrl("file:///bin/sh");
    EXPECT_FALSE(Framework::forceUpdatedCheck(nullptr));
    // Still the one page from before: the check fails again, but a file address is not opened.
    EXPECT_EQ(catcher.opened.size(), 1);
    settings->setAppForceMinVersion(QString());
}

TEST_F(FrameworkTest, SmallFlagsAndTheItemViewStyle)
{
    EXPECT_FALSE(Framework::setCustomBrandBeforeInit(QString()));
    init({});
    EXPECT_TRUE(Framework::isAboutIcnShow());
    Framework::setAboutIcnShow(false);
    EXPECT_FALSE(Framework::isAboutIcnShow());
    // The flag belongs to the framework, not the fixture, so it is put back for later tests.
    Framework::setAboutIcnShow(true);

    QWidget widget;
    ASSERT_TRUE(Framework::customizeWidgetStyle(&widget));
    auto* style = qobject_cast<uxItemViewCustomStyle*>(widget.style());
    ASSERT_TRUE(style);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QImage blank = image;
    {
        // The inner block ends the painter before the image is compared. The style is expected to
        // draw no focus frame at all, so every pixel must still be white.
        QPainter painter(&image);
        QStyleOptionFocusRect option;
        option.rect = QRect(2, 2, 16, 16);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
    }
    EXPECT_EQ(image, blank);
}

} // namespace
