/*
 * Starts a real MainWindow against a local HTTP server and checks which page its start-up request
 * opens in the browser; a last test checks the link label alone. The fixture writes the service
 * address and the product's own page into the product info, and startWindow then builds the
 * window, waits for its request to end and returns the addresses a UrlCatcher collected. A served
 * page is remembered in the application settings, so that key is shared state that each fixture
 * test must find empty.
 */
#include "Framework.h"
#include "GetPopUrl.h"
#include "ListTestSupport.h"
#include "MainWindow.h"
#include "PromoFaults.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "UrlCatcher.h"
#include "frmUrlLable.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// SetUp and TearDown both remove this key; a page left by one test would otherwise open as the
// remembered one in the next.
const char kStored[] = "Urls/PreviewUrl";

class MainWindowPromo : public testing::Test
{
protected:
    void SetUp() override
    {
        ListTestSupport::useTreeResources();
        uxProductInfo* info = uxProductInfo::instance();
        ASSERT_TRUE(info->parseProductInfoContent(uxSrcMgr::instance()->productInfoContent()));
        ASSERT_FALSE(info->productID().isEmpty());
        // Blanks both addresses, so a test that sets neither cannot reach one from the product
        // files.
        useProduct(QString(), QString());
        QSettings().remove(kStored);
        Framework::setNetworkAccessManager(new QNetworkAccessManager);
        // Short enough that a server which does not answer ends the request soon. The setter is
        // static, so TearDown has to put the default back for later tests.
        GetPopUrl::setRequestTimeout(400);
    }
    void TearDown() override
    {
        GetPopUrl::setRequestTimeout(GetPopUrl::kDefaultTimeoutMs);
        Framework::setNetworkAccessManager(nullptr);
        QSettings().remove(kStored);
        uxProductInfo::release();
        uxSrcMgr::setResourcesPathOverride(QString());
    }

    // Each call starts again from the resource text, so values from an earlier call do not linger.
    // The new value is escaped because it lands in an XML attribute: a=1&b=2 is written as
    // a=1&amp;b=2. Passing both strings to one arg() call keeps a percent sign in the address from
    // being taken as a placeholder.
    static void useProduct(const QString& prefix, const QString& page)
    {
        QString text = uxSrcMgr::instance()->productExtendInfoContent();
        for (const auto& p :
             {qMakePair(QString("QueryUrlPrefix"), prefix), qMakePair(QString("PreviewUrl"), page)})
            text.replace(QRegularExpression(QString("name=\"%1\" value=\"[^\"]*\"").arg(p.first)),
                         QString("name=\"%1\" value=\"%2\"").arg(p.first, p.second.toHtmlEscaped()));
        ASSERT_TRUE(uxProductInfo::instance()->parseProductExtendInfoContent(text));
    }

    // Starts a window and gives its request the time-out to end; what the
    // window opened in the browser by then.
    static QList<QUrl> startWindow(bool* finished)
    {
        // Made before the window so that it is in place for whatever the window opens from its
        // constructor on.
        UrlCatcher catcher;
        MainWindow window;
        QSignalSpy spy(window.popUrl(), &GetPopUrl::ReplyFinished);
        QElapsedTimer timer;
        timer.start();
        // Ends at the first ReplyFinished or at the state limit; in the second case the spy is
        // still empty and the caller gets false.
        while (spy.isEmpty() && timer.elapsed() < TestEnv::kStateLimit)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // One more pass lets events posted while the reply was handled run before the result is
        // read.
        QCoreApplication::processEvents();
        *finished = !spy.isEmpty();
        return catcher.opened;
    }

    static QString stored()
    {
        return uxSettings::instance()->applicationParam(kStored, QString()).toString();
    }
};

TEST_F(MainWindowPromo, OpensTheServedPageAndTheRememberedOneWhenTheServerIsGone)
{
    TestHttpServer server;
    // The ampersand is escaped in the reply and must come out plain in both the opened and the
    // stored address.
    server.setReply("<promo><urls><PreviewUrl>http://127.0.0.1/page?a=1&amp;b=2</PreviewUrl></urls></promo>");
    useProduct(server.url("/query/"), QString());
    bool finished = false;
    EXPECT_EQ(startWindow(&finished), QList<QUrl>({QUrl("http://127.0.0.1/page?a=1&b=2")}));
    EXPECT_TRUE(finished);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().path, "/query/" + uxProductInfo::instance()->productID().toUtf8());
    EXPECT_EQ(stored(), "http://127.0.0.1/page?a=1&b=2");

    // Nothing answers at this address, so the page can only come from the setting written by the
    // first start.
    useProduct(TestHttpServer::closedUrl("/query/"), QString());
    EXPECT_EQ(startWindow(&finished), QList<QUrl>({QUrl("http://127.0.0.1/page?a=1&b=2")}));
    EXPECT_TRUE(finished);
}

TEST_F(MainWindowPromo, UnsafeOrFailedAnswersOpenNothing)
{
    for (const PromoFault& c : promoFaults()) {
        TestHttpServer server(c.tls);
        server.setReply(c.body, c.mode);
        useProduct(server.url("/query/"), QString());
        bool finished = false;
        EXPECT_TRUE(startWindow(&finished).isEmpty()) << c.name;
        EXPECT_TRUE(finished) << c.name << ": ends within the time-out";
        // A refused page must not be stored either, or the next start without a server would open
        // it.
        EXPECT_EQ(stored(), "") << c.name;
    }
}

TEST_F(MainWindowPromo, NoServiceAddressOpensTheProductsPage)
{
    useProduct(QString(), "http://127.0.0.1/own");
    bool finished = false;
    EXPECT_EQ(startWindow(&finished), QList<QUrl>({QUrl("http://127.0.0.1/own")}));
    EXPECT_TRUE(finished);
    // The product's own page passes the same check as a served one: a file address opens nothing,
    // yet the request still reports its end.
    useProduct(QString(), "file:///bin/sh");
    EXPECT_TRUE(startWindow(&finished).isEmpty());
    EXPECT_TRUE(finished);
}

TEST(UrlLable, ShowsLinkMarkupAndOpensOnlyWebPages)
{
    UrlCatcher catcher;
    frmUrlLable link;
    EXPECT_EQ(link.objectName(), "frmUrlLable");
    EXPECT_EQ(link.size(), QSize(62, 14));
    auto* label = link.findChild<QLabel*>("lblMoreDeals");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "More Deals");
    EXPECT_FALSE(label->openExternalLinks()) << "clicks go through the web-only opener";
    link.setUrlText("<a href=\"http://127.0.0.1/deals\">More Deals</a>");
    EXPECT_EQ(link.urlText(), "<a href=\"http://127.0.0.1/deals\">More Deals</a>");
    // Emitting the signal stands in for a click. Both links are sent, and the catcher must hold
    // the http one only.
    emit label->linkActivated("http://127.0.0.1/deals");
    emit label->linkActivated("file:///bin/sh");
    EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl("http://127.0.0.1/deals")}));
}

} // namespace
