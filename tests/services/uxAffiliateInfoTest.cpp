/*
 * Checks how affiliate data from XML, INI text and stored settings shows up in uxAffiliateInfo and
 * uxProductInfo, and how the control and counting requests treat a local server. The first tests
 * feed tables of input to static helpers; the fixture tests run on a resource tree with emptied
 * stores. The fixture starts the services, makes a new affiliate instance, links it to the product
 * information and gives it a network manager with a short time limit. A changed configuration file
 * or stored control value counts only after a restart, and a restart also loses the parsed XML,
 * which then has to be parsed again.
 */
#include "uxAffiliateInfo.h"
#include "ServicesTree.h"
#include "TestEnv.h"
#include "TestHttpServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The values mix padded text, upper case, digits and an empty element, so that one parse reaches
// the states 0, 1 and 2. Several tests replace the counting addresses or enable="true" by exact
// text, so a changed spelling here would make those replacements do nothing.
const char kFullXml[] = R"(<?xml version="1.0"?>
<affiliate>
  <affiliate_type value=" partner "/>
  <purchase_code value="AFF 1"/>
  <custom_version value=" 2.0 special "/>
  <custom_homepage> http://127.0.0.1/aff/home </custom_homepage>
  <custom_product_url>http://127.0.0.1/aff/product</custom_product_url>
  <custom_support_url>http://127.0.0.1/aff/support</custom_support_url>
  <custom_supportEmail_url>mailto:help@127.0.0.1</custom_supportEmail_url>
  <custom_after_uninstall_url>http://127.0.0.1/aff/bye</custom_after_uninstall_url>
  <custom_after_install_url>http://127.0.0.1/aff/hello</custom_after_install_url>
  <custom_after_install_force_url>http://127.0.0.1/aff/force</custom_after_install_force_url>
  <custom_facebook_url>http://127.0.0.1/aff/fb</custom_facebook_url>
  <custom_after_install_counting_url enable="1">http://127.0.0.1/aff/count</custom_after_install_counting_url>
  <custom_after_uninstall_counting_url enable="true">http://127.0.0.1/aff/uncount</custom_after_uninstall_counting_url>
  <custom_hide_homepage_link>false</custom_hide_homepage_link>
  <custom_hide_product_link>true</custom_hide_product_link>
  <custom_hide_support_link> true </custom_hide_support_link>
  <custom_hide_supportEmail_link>TRUE</custom_hide_supportEmail_link>
  <custom_hide_help_local>0</custom_hide_help_local>
  <custom_hide_help_online>yes</custom_hide_help_online>
  <custom_hide_update>1</custom_hide_update>
  <custom_hide_facebook></custom_hide_facebook>
  <custom_homepage_showlink_onAboutDlg> false </custom_homepage_showlink_onAboutDlg>
  <custom_pop_feedback_whenSupportHide>False</custom_pop_feedback_whenSupportHide>
</affiliate>
)";

TEST(AffiliateStates, MappingTable)
{
    // Blanks around the text are ignored but case counts. The digits run against the words: "true"
    // and "0" give 0, while "false" and "1" give 1. Anything else, such as "TRUE" or "10", gives
    // 2, the same as an empty text.
    const struct
    {
        const char* text;
        int state;
    } cases[] = {{"", 2},  {"   ", 2},  {"true", 0},  {" true ", 0}, {"false", 1}, {"1", 1},
                 {"0", 0}, {"TRUE", 2}, {"False", 2}, {"yes", 2},    {"10", 2},    {"\ttrue\n", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(uxAffiliateInfo::affControlState(c.text), c.state) << c.text;
}

TEST(AffiliateControl, DailyGate)
{
    // A fixed time keeps the result independent of the machine's clock.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
    const qint64 t = now.toSecsSinceEpoch();
    // A stored 0 means that no request was made yet. The bound belongs to the due side: 23 hours
    // are too few, exactly 24 are enough. A date one hour ahead still blocks the request.
    EXPECT_TRUE(uxAffiliateInfo::isControlRequestDue(0, now));
    EXPECT_FALSE(uxAffiliateInfo::isControlRequestDue(t - 23 * 3600, now));
    EXPECT_TRUE(uxAffiliateInfo::isControlRequestDue(t - 25 * 3600, now));
    EXPECT_TRUE(uxAffiliateInfo::isControlRequestDue(t - 24 * 3600, now));
    EXPECT_FALSE(uxAffiliateInfo::isControlRequestDue(t + 3600, now));
    // A stored date far ahead of the clock does not stop the request for good.
    EXPECT_TRUE(uxAffiliateInfo::isControlRequestDue(t + 30 * 24 * 3600, now));
}

TEST(AffiliateControl, ReplyValueAndBodies)
{
    // The first character decides, so "10" gives 1. A reply that starts with neither digit, or an
    // empty one, returns the second argument: "x1" with 0 stays 0, and "" with 1 stays 1.
    EXPECT_EQ(uxAffiliateInfo::controlValueFromReply("1", 0), 1);
    EXPECT_EQ(uxAffiliateInfo::controlValueFromReply("10", 0), 1);
    EXPECT_EQ(uxAffiliateInfo::controlValueFromReply("0", 1), 0);
    EXPECT_EQ(uxAffiliateInfo::controlValueFromReply("x1", 0), 0);
    EXPECT_EQ(uxAffiliateInfo::controlValueFromReply("", 1), 1);
    // Values are encoded as UTF-8 bytes, so the one letter after 1.5 becomes %C3%A4, and a space
    // becomes %20 rather than a plus sign.
    EXPECT_EQ(
        uxAffiliateInfo::controlRequestBody("3", "a b", "vconv-video", QString::fromUtf8("1.5\xc3\xa4")),
        "type=3&aff_id=a%20b&product_id=vconv-video&product_version=1.5%C3%A4");
    EXPECT_EQ(uxAffiliateInfo::countingRequestBody("x/y", "p", "1"),
              "aff_id=x%2Fy&product_id=p&product_version=1");
}

class Affiliate : public testing::Test
{
protected:
    void SetUp() override
    {
        // The stores are emptied before anything starts; a control value or request date left by
        // another test would otherwise be read by the new instance.
        ServicesTree::clearStores();
        startOn(ServicesTree::make("affiliate"));
    }
    void TearDown() override
    {
        // The affiliate instance goes first, while the services it is attached to are still
        // running.
        uxAffiliateInfo::release();
        ServicesTree::stopServices();
    }

    // Services on the tree, then a fresh affiliate service attached to them.
    void startOn(const QString& resources)
    {
        // The old instance is released before the services change under it. This also runs when
        // there is no instance yet, as at the start of each test.
        uxAffiliateInfo::release();
        m_resources = resources;
        ServicesTree::start(resources);
        restartAffiliate();
    }
    void restartAffiliate()
    {
        // The stored control value takes force only in a new instance, so tests call this after
        // changing it. Source, manager and time limit are set each time because they belong to the
        // instance just replaced. Pointers to the old instance must not be kept.
        uxAffiliateInfo::release();
        m_aff = uxAffiliateInfo::instance();
        uxProductInfo::instance()->setAffiliateSource(m_aff);
        m_aff->setNetworkAccessManager(&m_nam);
        m_aff->setRequestTimeout(500);
    }
    // The product's control address points at the server.
    void setControlUrl(const QString& url)
    {
        // Restarts everything on the edited tree, so m_aff is a new instance afterwards and XML
        // has to be parsed after this call, not before. The address goes into the file as it is
        // and must therefore hold no characters that XML would need escaped.
        const QString cfg = m_resources + "/cfg/cfg.xml";
        QString text = QString::fromUtf8(ServicesTree::readFile(cfg));
        // An element from an earlier call is removed first, so that repeated calls on one tree
        // leave a single address. The update element serves as the anchor and is written back,
        // which lets the next call find it.
        text.replace(QRegularExpression("<CustomAffiliateControlUrl>.*</CustomAffiliateControlUrl>"), "");
        text.replace("<UpdateUrl>http://127.0.0.1/en/update</UpdateUrl>",
                     "<UpdateUrl>http://127.0.0.1/en/update</UpdateUrl><CustomAffiliateControlUrl>" + url +
                         "</CustomAffiliateControlUrl>");
        ServicesTree::writeFile(cfg, text.toUtf8());
        startOn(m_resources);
    }
    static void waitFor(const std::function<bool()>& done, int ms = TestEnv::kStateLimit)
    {
        // The test server and the network manager both live in this thread, so waiting has to run
        // events; a plain sleep would stall both sides. Running out of time is not reported, so
        // callers check the outcome themselves.
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }

    QString m_resources;
    QNetworkAccessManager m_nam;
    uxAffiliateInfo* m_aff = nullptr;
};

TEST_F(Affiliate, XmlFillsEveryValueAndStateAndReachesProductInformation)
{
    // The text is handed to the product information, which passes it on to the affiliate instance
    // set as its source; that is why the values can be read from both.
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(kFullXml));
    EXPECT_EQ(m_aff->affiliateType(), "partner");
    EXPECT_EQ(m_aff->affiliateID(), "AFF 1");
    EXPECT_EQ(m_aff->customVersion(), "2.0 special");
    EXPECT_EQ(m_aff->homePage(), "http://127.0.0.1/aff/home");
    EXPECT_EQ(m_aff->supportEMailUrl(), "mailto:help@127.0.0.1");
    EXPECT_EQ(m_aff->afterInstallForceUrl(), "http://127.0.0.1/aff/force");
    EXPECT_EQ(m_aff->afterUninstallCountingUrl(), "http://127.0.0.1/aff/uncount");
    EXPECT_EQ(m_aff->homePageControlState(), 1);
    EXPECT_EQ(m_aff->productControlState(), 0);
    EXPECT_EQ(m_aff->supportControlState(), 0);
    EXPECT_EQ(m_aff->supportEMailControlState(), 2);
    EXPECT_EQ(m_aff->helpLocalControlState(), 0);
    EXPECT_EQ(m_aff->helpOnlineControlState(), 2);
    EXPECT_EQ(m_aff->updateControlState(), 1);
    EXPECT_EQ(m_aff->facebookControlState(), 2);
    // The enable attribute follows the same table as the other states: "1" gives 1 and "true"
    // gives 0. The product information below reports an address to open for state 1 and none for
    // state 0.
    EXPECT_EQ(m_aff->afterInstallCountingControlState(), 1);
    EXPECT_EQ(m_aff->afterUninstallCountingControlState(), 0);
    // The padded " false " is understood and turns its switch off. "False" with a capital is not,
    // so the other switch stays on.
    EXPECT_FALSE(m_aff->homePageOnlyShowLinkWhenHided());
    EXPECT_TRUE(m_aff->popFeedbackWhenSupportHided());
    EXPECT_TRUE(m_aff->productUrlReplaced());

    const uxProductInfo* info = uxProductInfo::instance();
    EXPECT_EQ(info->productVersion(), "2.0 special");
    EXPECT_EQ(info->homePage(), "http://127.0.0.1/aff/home");
    EXPECT_TRUE(info->isAffiliate());
    EXPECT_TRUE(info->isAccessUrlAfterInstall());
    EXPECT_FALSE(info->isAccessUrlAfterUninstall());
}

TEST_F(Affiliate, IllFormedXmlChangesNothingAndAMissingElementEmptiesItsValue)
{
    ASSERT_TRUE(m_aff->parseAffiliateInfoContent(kFullXml));
    // The inner element is never closed, so the parse fails, and the values of the earlier good
    // parse must survive.
    EXPECT_FALSE(m_aff->parseAffiliateInfoContent("<affiliate><custom_homepage>x</affiliate>"));
    EXPECT_EQ(m_aff->homePage(), "http://127.0.0.1/aff/home");

    // A value from the INI file replaces the one that the XML had set.
    ServicesTree::writeFile(m_resources + "/auto_aff.ini", "custom_homepage = http://127.0.0.1/ini/home\n");
    QSettings ini(m_resources + "/auto_aff.ini", QSettings::IniFormat);
    m_aff->parseAffiliateInfoExtContent(ini, true);
    EXPECT_EQ(m_aff->homePage(), "http://127.0.0.1/ini/home");
    // A well-formed text replaces the whole set. It names no home page, so even the value from the
    // INI file is emptied and its state returns to 2.
    ASSERT_TRUE(m_aff->parseAffiliateInfoContent("<affiliate><purchase_code value='9'/></affiliate>"));
    EXPECT_EQ(m_aff->homePage(), "");
    EXPECT_EQ(m_aff->homePageControlState(), 2);
}

TEST_F(Affiliate, IniCustomVersionDependsOnWhereTheFileWasFound)
{
    // The file holds two versions: a general one at the top and one in a product's group, whose
    // name QSettings writes with %20 for the space. The second argument of the parse chooses
    // between them: true takes 3.1, false takes 4.2.
    ServicesTree::writeFile(m_resources + "/auto_aff.ini",
                            "aff_code=A1\ncustom_version= 3.1 \naccess_url_after_install=true\n"
                            "custom_hide_help_online=false\n"
                            "[Video%20Converter]\nsub_product_cusver=4.2\n");
    QSettings ini(m_resources + "/auto_aff.ini", QSettings::IniFormat);
    m_aff->parseAffiliateInfoExtContent(ini, true);
    EXPECT_EQ(m_aff->affiliateID(), "A1");
    EXPECT_EQ(m_aff->customVersion(), "3.1");
    // The INI words use the same table as the XML, so true gives 0 here and false gives 1 on the
    // next line.
    EXPECT_EQ(m_aff->afterInstallCountingControlState(), 0);
    EXPECT_EQ(m_aff->helpOnlineControlState(), 1);
    m_aff->parseAffiliateInfoExtContent(ini, false);
    EXPECT_EQ(m_aff->customVersion(), "4.2");
}

TEST_F(Affiliate, StoredControlOffHidesCustomValuesButKeepsIdentity)
{
    // The value has to be stored before the restart, since a running instance keeps what it has
    // read.
    uxSettings::instance()->setValueUnderGuid("custom_affiliate_control", 0);
    restartAffiliate();
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(kFullXml));
    EXPECT_FALSE(m_aff->isShowCustomlink());
    // Parsing still succeeds, but the getters answer as if the XML had named no custom values:
    // empty texts here and state 2 below. Type and id come through unchanged, and the product
    // version falls back to its own 1.5.
    for (const QString& s :
         {m_aff->customVersion(), m_aff->homePage(), m_aff->productUrl(), m_aff->supportUrl(),
          m_aff->supportEMailUrl(), m_aff->afterUninstallUrl(), m_aff->afterInstallUrl(),
          m_aff->afterInstallForceUrl(), m_aff->afterInstallCountingUrl(), m_aff->afterUninstallCountingUrl(),
          m_aff->facebookUrl()})
        EXPECT_EQ(s, "");
    for (int s : {m_aff->homePageControlState(), m_aff->productControlState(), m_aff->supportControlState(),
                  m_aff->updateControlState(), m_aff->afterInstallCountingControlState()})
        EXPECT_EQ(s, 2);
    EXPECT_FALSE(m_aff->productUrlReplaced());
    EXPECT_EQ(m_aff->affiliateType(), "partner");
    EXPECT_EQ(m_aff->affiliateID(), "AFF 1");
    EXPECT_FALSE(m_aff->homePageOnlyShowLinkWhenHided());
    EXPECT_EQ(uxProductInfo::instance()->productVersion(), "1.5");
}

TEST_F(Affiliate, ControlRequestStoresTheAnswerForTheNextStartOncePerDay)
{
    TestHttpServer server;
    // Only the leading 0 matters; the rest of the reply shows that trailing text is ignored.
    server.setReply("0 off");
    setControlUrl(server.url("/control"));
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(kFullXml));

    // No events run between the two calls, so the second one is refused while the first is still
    // without an answer.
    ASSERT_TRUE(m_aff->requestCustomControl());
    EXPECT_FALSE(m_aff->requestCustomControl());
    waitFor(
        [&] { return uxSettings::instance()->readValueUnderGuid("request_affiliate_control_date", 0) != 0; });
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].method, "POST");
    EXPECT_EQ(server.requests[0].path, "/control");
    EXPECT_EQ(server.requests[0].body,
              "type=partner&aff_id=AFF%201&product_id=vconv-video&product_version=2.0%20special");
    // The fallback of 1 matters: with a fallback of 0, a value that was never stored would look
    // like the expected answer.
    waitFor([&] {
        return uxSettings::instance()->readValueUnderGuid("custom_affiliate_control", 1).toInt() == 0;
    });
    EXPECT_EQ(uxSettings::instance()->readValueUnderGuid("custom_affiliate_control", 1).toInt(), 0);
    // In force from the next start only.
    EXPECT_TRUE(m_aff->isShowCustomlink());
    const qint64 date =
        uxSettings::instance()->readValueUnderGuid("request_affiliate_control_date", 0).toLongLong();
    // Five seconds leave room for the time between storing the date and comparing it.
    EXPECT_LE(qAbs(date - QDateTime::currentSecsSinceEpoch()), 5);

    restartAffiliate();
    EXPECT_FALSE(m_aff->isShowCustomlink());
    // The new instance knows no affiliate until the XML is parsed, and that lack would refuse the
    // request too. With the id back in place, it is the stored date that holds the request back.
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(kFullXml));
    EXPECT_FALSE(m_aff->requestCustomControl());
}

TEST_F(Affiliate, FailedControlRequestKeepsTheValueAndAsksAgainNextTime)
{
    // Each body starts with 1 while the stored value is 0, so a reply that was wrongly accepted
    // would turn the value to 1 and show. The oversized body is 2 MiB and one byte long.
    const struct
    {
        const char* name;
        TestHttpServer::Mode mode;
        bool closed;
        bool tls;
        QByteArray body;
    } cases[] = {{"silent", TestHttpServer::Silent, false, false, "1"},
                 {"malformed", TestHttpServer::Malformed, false, false, "1"},
                 {"closed", TestHttpServer::Answer, true, false, "1"},
                 {"untrusted certificate", TestHttpServer::Answer, false, true, "1"},
                 {"oversized", TestHttpServer::Answer, false, false, "1" + QByteArray(2 * 1024 * 1024, '1')}};
    for (const auto& c : cases) {
        TestHttpServer server(c.tls);
        server.setReply(c.body, c.mode);
        // In the closed case the server exists but is never addressed; the address names another
        // port where nothing listens.
        setControlUrl(c.closed ? TestHttpServer::closedUrl("/control") : server.url("/control"));
        uxSettings::instance()->setValueUnderGuid("custom_affiliate_control", 0);
        restartAffiliate();
        ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(kFullXml));
        ASSERT_TRUE(m_aff->requestCustomControl()) << c.name;
        // A reply is a child of its manager, so it can be found here without the affiliate class
        // handing it out. The guarded pointer turns null when the reply is deleted, so the wait
        // below ends either way.
        QPointer<QNetworkReply> reply = m_nam.findChild<QNetworkReply*>();
        waitFor([&] { return reply.isNull() || reply->isFinished(); });
        // One more pass lets events that were queued when the reply finished take effect before
        // the stores are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(uxSettings::instance()->readValueUnderGuid("custom_affiliate_control", 1).toInt(), 0)
            << c.name;
        // With no date stored, the daily gate stays open and the next start may ask again.
        EXPECT_EQ(uxSettings::instance()->readValueUnderGuid("request_affiliate_control_date", 0).toInt(), 0)
            << c.name;
        // Says something only for the TLS case: the client must give up during the handshake,
        // before a request gets through. In the other cases it holds by itself.
        EXPECT_TRUE(server.requests.isEmpty() || !c.tls) << c.name;
        m_aff->setNetworkAccessManager(nullptr);
    }
}

TEST_F(Affiliate, ControlRequestNeedsManagerWebAddressAndAffiliate)
{
    TestHttpServer server;
    setControlUrl(server.url("/control"));
    // Each refusal has a single cause. Manager and address are in place here, and only the
    // affiliate id is absent.
    EXPECT_FALSE(m_aff->requestCustomControl()) << "no affiliate id";
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(kFullXml));
    m_aff->setNetworkAccessManager(nullptr);
    EXPECT_FALSE(m_aff->requestCustomControl()) << "no manager";
    // This call also makes a new instance with a manager, so after the parse only the kind of
    // address can be the reason for the refusal.
    setControlUrl("file:///etc/passwd");
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(kFullXml));
    EXPECT_FALSE(m_aff->requestCustomControl()) << "not a web address";
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(Affiliate, CountingRequestWaitsAtMostThreeSeconds)
{
    TestHttpServer server;
    server.setReply("", TestHttpServer::Silent);
    QByteArray xml(kFullXml);
    xml.replace("http://127.0.0.1/aff/count", server.url("/count").toUtf8());
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(xml));
    // The request's own limit is moved far away, so that only the bound built into the counting
    // call can end the wait.
    m_aff->setRequestTimeout(60000);

    QElapsedTimer timer;
    timer.start();
    // The call blocks, yet the server in this same thread records the request, so the call has to
    // run events while it waits. The first argument picks the address: true for the one after
    // installing, false for the one after uninstalling.
    m_aff->accessCountingUrl(true, true);
    const qint64 waited = timer.elapsed();
    // The window around three seconds allows for coarse timers below and a loaded machine above.
    EXPECT_GE(waited, 2900);
    EXPECT_LT(waited, 4500);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/count");
    EXPECT_EQ(server.requests[0].body, "aff_id=AFF%201&product_id=vconv-video&product_version=2.0%20special");
    // Giving up must not leave a request running behind the caller's back: the reply is either
    // gone or finished.
    EXPECT_TRUE(m_nam.findChildren<QNetworkReply*>().isEmpty() ||
                m_nam.findChild<QNetworkReply*>()->isFinished());
}

TEST_F(Affiliate, CountingRequestReturnsAsSoonAsAnswered)
{
    TestHttpServer server;
    server.setReply("ok");
    QByteArray xml(kFullXml);
    xml.replace("http://127.0.0.1/aff/uncount", server.url("/uncount").toUtf8());
    // "true" would map to state 0, for which no address is opened; "1" maps to state 1 and lets
    // the request go out.
    xml.replace("enable=\"true\"", "enable=\"1\"");
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(xml));
    QElapsedTimer timer;
    timer.start();
    m_aff->accessCountingUrl(false, true);
    EXPECT_LT(timer.elapsed(), 2000);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, "/uncount");

    timer.restart();
    // The text already holds the server's address, so that is what gets replaced. A refused
    // connection has to end the wait early, just as an answer does.
    xml.replace(server.url("/uncount").toUtf8(), TestHttpServer::closedUrl("/x").toUtf8());
    ASSERT_TRUE(uxProductInfo::instance()->parseAffiliateInfoContent(xml));
    m_aff->accessCountingUrl(false, true);
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST_F(Affiliate, LogIsWrittenOnlyIntoTheUsersTestFolder)
{
    // As long as the folder is absent, logging must neither write a file nor create the folder.
    const QString dir = uxSrcMgr::instance()->testOutputDir();
    EXPECT_FALSE(QFileInfo(dir).isDir());
    wendrup_test_log("nothing");
    EXPECT_FALSE(QFileInfo::exists(dir + "/aff.log"));

    const QString base = QFileInfo(dir).absolutePath();
    // Only the parent folder is made here, and that is enough for the next two calls to write
    // their lines.
    QDir().mkpath(base);
    wendrup_test_log("first");
    wendrup_test_log(QString::fromUtf8("zwei \xc3\xa4"));
    const QString log =
        QString::fromUtf8(ServicesTree::readFile(uxSrcMgr::instance()->testOutputDir() + "/aff.log"));
    const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // A line starts with the year and five two-digit groups joined by underscores, followed by a
    // colon and four spaces, as in "2000_01_02_03_04_05:    first".
    EXPECT_TRUE(QRegularExpression("^\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d:    first$")
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8(":    zwei \xc3\xa4")));
    QDir(base).removeRecursively();
}

} // namespace
