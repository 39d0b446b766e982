/*
 * Checks which page address GetPopUrl settles on: the one in the server's reply, else the one
 * remembered in the settings, else the product's own, with anything but a web address passed over.
 * Some tests hand reply bytes or nodes straight to the parser, others run the whole request
 * against a local server. Both kinds read the outcome from getPreviewUrl and from the stored
 * setting. The request address is built from the product parameters, so useProduct has to run
 * before a request is sent.
 */
#include "GetPopUrl.h"
#include "Framework.h"
#include "PromoFaults.h"
#include "ServicesTree.h"
#include "TestHttpServer.h"

#include <QDomNode>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const char kStored[] = "Urls/PreviewUrl";

// The default is empty, so a missing key and a stored empty text look the same to the tests.
QString stored()
{
    return uxSettings::instance()->applicationParam(kStored, QString()).toString();
}

class PopUrl : public testing::Test
{
protected:
    // The stores are emptied before the services start, so nothing kept by an earlier test is
    // there to be found. The short time-out lets a silent server end well within the 5000 ms that
    // exchange waits.
    void SetUp() override
    {
        ServicesTree::clearStores();
        ServicesTree::start(ServicesTree::make("popurl"));
        QSettings().remove(kStored);
        GetPopUrl::setRequestTimeout(400);
    }
    // The manager and the time-out are set through static calls and would carry over into later
    // tests. The test without a manager relies on the null set here.
    void TearDown() override
    {
        Framework::setNetworkAccessManager(nullptr);
        GetPopUrl::setRequestTimeout(GetPopUrl::kDefaultTimeoutMs);
        QSettings().remove(kStored);
        ServicesTree::stopServices();
    }

    // Escaping keeps an address with & or quotes valid inside the XML attribute. Both values go in
    // through one arg call, so a %2 within the prefix is not replaced. A failed assertion leaves
    // only this helper, and the calling test goes on.
    static void useProduct(const QString& prefix, const QString& previewUrl)
    {
        const QString xml = QString("<Extend><Param name=\"QueryUrlPrefix\" value=\"%1\"/>"
                                    "<Param name=\"PreviewUrl\" value=\"%2\"/></Extend>")
                                .arg(prefix.toHtmlEscaped(), previewUrl.toHtmlEscaped());
        ASSERT_TRUE(uxProductInfo::instance()->parseProductExtendInfoContent(xml));
    }

    // Sends the request and waits for its end; true when the signal came.
    static bool exchange(GetPopUrl& pop, int ms = 5000)
    {
        // The spy must exist before the request is sent, or a signal emitted during that call
        // would be missed.
        QSignalSpy spy(&pop, &GetPopUrl::ReplyFinished);
        pop.sendRequstUrlMessage();
        QElapsedTimer timer;
        timer.start();
        while (spy.isEmpty() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // A time-out leaves the count at 0, and a signal seen twice fails as well.
        return spy.size() == 1;
    }
};

TEST_F(PopUrl, ReplyTable)
{
    const struct
    {
        const char* name;
        // Raw bytes, so that the declared encoding decides: the Latin-1 row holds the single byte
        // E9 and expects it back as UTF-8 C3 A9.
        QByteArray body;
        // Expected result of urlsOfReply, which tells whether the body parsed as XML and not
        // whether it held an address: the row without urls is still true.
        bool xml;
        const char* page;
    } cases[] = {
        {"nested", "<r><a><urls><PreviewUrl>http://127.0.0.1/p</PreviewUrl></urls></a></r>", true,
         "http://127.0.0.1/p"},
        {"https", "<r><urls><x/><PreviewUrl>https://127.0.0.1/s?a=1&amp;b=2</PreviewUrl></urls></r>", true,
         "https://127.0.0.1/s?a=1&b=2"},
        {"first urls only",
         "<r><urls><PreviewUrl></PreviewUrl></urls><urls><PreviewUrl>http://127.0.0.1/2</PreviewUrl></urls></"
         "r>",
         true, ""},
        {"first child only",
         "<r><urls><PreviewUrl>http://127.0.0.1/1</PreviewUrl><PreviewUrl>http://127.0.0.1/2</PreviewUrl>"
         "</urls></r>",
         true, "http://127.0.0.1/1"},
        {"document element is urls", "<urls><PreviewUrl>http://127.0.0.1/p</PreviewUrl></urls>", true, ""},
        {"no urls", "<r><PreviewUrl>http://127.0.0.1/p</PreviewUrl></r>", true, ""},
        {"file address", "<r><urls><PreviewUrl>file:///etc/passwd</PreviewUrl></urls></r>", true, ""},
        {"script address", "<r><urls><PreviewUrl>javascript:alert(1)</PreviewUrl></urls></r>", true, ""},
        {"latin-1 declared",
         "<?xml version=\"1.0\" "
         "encoding=\"ISO-8859-1\"?><r><urls><PreviewUrl>http://127.0.0.1/\xe9</PreviewUrl>"
         "</urls></r>",
         true, "http://127.0.0.1/\xc3\xa9"},
        {"not xml", "<html><body>", false, ""},
        {"empty", "", false, ""},
    };
    for (const auto& c : cases) {
        QDomNode urls;
        EXPECT_EQ(GetPopUrl::urlsOfReply(c.body, &urls), c.xml) << c.name;
        // An accepted row is remembered and would otherwise become the fallback for a later row
        // that expects an empty page.
        QSettings().remove(kStored);
        GetPopUrl pop;
        pop.parserurls(urls);
        EXPECT_EQ(pop.getPreviewUrl(), QString::fromUtf8(c.page)) << c.name;
        EXPECT_EQ(stored(), QString::fromUtf8(c.page)) << c.name << ": only a web address is remembered";
    }
}

TEST_F(PopUrl, FallsBackToTheRememberedThenTheProductsWebAddress)
{
    const struct
    {
        const char* stored;
        const char* product;
        const char* page;
    } cases[] = {
        {"http://127.0.0.1/stored", "http://127.0.0.1/product", "http://127.0.0.1/stored"},
        {"", "http://127.0.0.1/product", "http://127.0.0.1/product"},
        {"file:///bin/sh", "http://127.0.0.1/product", "http://127.0.0.1/product"},
        {"file:///bin/sh", "file:///bin/sh", ""},
        {"", "mailto:a@127.0.0.1", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        useProduct(QString(), c.product);
        uxSettings::instance()->setApplicationParam(kStored, c.stored);
        // Each way into the fallback gets its own object, so an address found by one cannot answer
        // for the other.
        GetPopUrl fromGetter;
        EXPECT_EQ(fromGetter.getPreviewUrl(), c.page) << c.stored << " / " << c.product;
        GetPopUrl fromEmptyReply;
        fromEmptyReply.parserurls(QDomNode());
        EXPECT_EQ(fromEmptyReply.getPreviewUrl(), c.page) << c.stored << " / " << c.product;
        // A stored file address is passed over when choosing the page but stays in the settings as
        // it was.
        EXPECT_EQ(stored(), c.stored) << "a fallback stores nothing";
    }
}

TEST_F(PopUrl, WithoutAManagerNothingIsSentNorSignalled)
{
    useProduct("http://127.0.0.1:1/", "http://127.0.0.1/product");
    GetPopUrl pop;
    // A missing signal can only be shown by waiting, so this test spends the full 300 ms.
    EXPECT_FALSE(exchange(pop, 300));
    EXPECT_EQ(pop.getPreviewUrl(), "http://127.0.0.1/product");
}

TEST_F(PopUrl, AnsweredAddressIsRememberedForAStartWhoseServerIsGone)
{
    Framework::setNetworkAccessManager(new QNetworkAccessManager);
    TestHttpServer server;
    server.setReply("<reply><urls><PreviewUrl>http://127.0.0.1/today</PreviewUrl></urls></reply>");
    useProduct(server.url("/promo?product="), "http://127.0.0.1/product");
    {
        // The scope ends the first object, so the next one can know today's address only from the
        // settings.
        GetPopUrl pop;
        ASSERT_TRUE(exchange(pop));
        EXPECT_EQ(pop.getPreviewUrl(), "http://127.0.0.1/today");
    }
    // Must stop the test on an empty list, because first() needs an element.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().method, "GET");
    EXPECT_EQ(server.requests.first().path,
              "/promo?product=" + uxProductInfo::instance()->productID().toUtf8());
    EXPECT_EQ(stored(), "http://127.0.0.1/today");

    // The request now fails but still has to signal its end. The product names a different
    // address, so getting today's back shows that the remembered one ranks higher.
    useProduct(TestHttpServer::closedUrl("/promo/"), "http://127.0.0.1/product");
    GetPopUrl next;
    ASSERT_TRUE(exchange(next));
    EXPECT_EQ(next.getPreviewUrl(), "http://127.0.0.1/today");
}

TEST_F(PopUrl, FailedOrUnsafeAnswersStoreNothingAndStillFinish)
{
    Framework::setNetworkAccessManager(new QNetworkAccessManager);
    for (const PromoFault& c : promoFaults()) {
        // TLS is chosen when the server is constructed, so each fault gets a server of its own.
        TestHttpServer server(c.tls);
        server.setReply(c.body, c.mode);
        useProduct(server.url("/promo/"), "http://127.0.0.1/product");
        QSettings().remove(kStored);
        GetPopUrl pop;
        ASSERT_TRUE(exchange(pop)) << c.name << ": ends within the time-out";
        EXPECT_EQ(stored(), "") << c.name;
        EXPECT_EQ(pop.getPreviewUrl(), "http://127.0.0.1/product") << c.name;
        // Matters for the TLS row only: the certificate must be rejected before a request reaches
        // the server. Plain rows pass whatever was received.
        EXPECT_TRUE(server.requests.isEmpty() || !c.tls) << c.name;
    }
}

TEST_F(PopUrl, OnlyAWebServiceAddressIsAsked)
{
    Framework::setNetworkAccessManager(new QNetworkAccessManager);
    const QString dir = TestEnv::newDir("popurl-file");
    // Puts a well-formed reply exactly where the file prefix plus the product ID points, so
    // fetching it would show up as the from-file address.
    ServicesTree::writeFile(dir + "/" + uxProductInfo::instance()->productID(),
                            "<r><urls><PreviewUrl>http://127.0.0.1/from-file</PreviewUrl></urls></r>");
    for (const QString& prefix : {QString(), QString("file://") + dir + "/", QString("ftp://127.0.0.1/")}) {
        useProduct(prefix, "http://127.0.0.1/product");
        GetPopUrl pop;
        ASSERT_TRUE(exchange(pop)) << prefix.toStdString();
        EXPECT_EQ(pop.getPreviewUrl(), "http://127.0.0.1/product") << prefix.toStdString();
        EXPECT_EQ(stored(), "") << prefix.toStdString();
        // Qt makes a reply a child of its manager, so a null result means that none is left there
        // after the exchange.
        EXPECT_EQ(Framework::networkAccessManager()->findChild<QNetworkReply*>(), nullptr);
    }
}

} // namespace
