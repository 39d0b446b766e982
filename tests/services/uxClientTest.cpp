/*
 * Checks the version check of uxClient, from the text it sends to the signal it emits. Tables
 * cover the pure helpers for building the body, reading the reply and limiting its size. The
 * fixture then runs whole exchanges: the client works in a thread of its own, while the server
 * answers from the test's thread, which therefore has to keep processing events. The last tests
 * end a request that would otherwise go on waiting and check that its thread is gone when the call
 * returns.
 */
#include "uxClient.h"
#include "ServicesTree.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "uxClientNet.h"
#include "uxReplyLimit.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(VersionCheck, BodyIsPercentEncodedInFieldOrder)
{
    EXPECT_EQ(uxClient::versionRequestBody("vconv-video", "1.5"),
              "action=version&product_id=vconv-video&product_version=1.5");
    // An ampersand inside a value becomes %26, so it cannot begin a new field. The tilde and the
    // underscore stay as they are.
    EXPECT_EQ(uxClient::versionRequestBody("a b&c", QString::fromUtf8("1.0 \xc3\xa9~_")),
              "action=version&product_id=a%20b%26c&product_version=1.0%20%C3%A9~_");
}

TEST(VersionCheck, ReplyTable)
{
    // The word before && decides about the update, and its case counts. The link is kept only when
    // it is a single http or https address; otherwise the update is still reported, with an empty
    // link.
    struct Case
    {
        const char* reply;
        bool update;
        const char* link;
    } cases[] = {
        {"true&&http://127.0.0.1/download", true, "http://127.0.0.1/download"},
        {"true&&https://127.0.0.1/d?x=1", true, "https://127.0.0.1/d?x=1"},
        {"true", true, ""},
        {"true&&ftp://127.0.0.1/d", true, ""},
        {"true&&httpfoo:whatever", true, ""},
        {"true&&http://127.0.0.1/a&&b", true, ""},
        {"true&&", true, ""},
        {"false", false, ""},
        {"TRUE&&http://127.0.0.1/d", false, ""},
        {"870404", false, ""},
        {"<html>garbage</html>", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        // Starting from a text that no case expects shows that the link is overwritten in every
        // case, even when there is no update.
        QString link = "unchanged";
        EXPECT_EQ(uxClient::parseVersionReply(c.reply, &link), c.update) << c.reply;
        EXPECT_EQ(link, c.link) << c.reply;
    }
}

TEST(ReplyLimit, OneMebibyteReceivedOrAnnounced)
{
    const qint64 limit = 1024 * 1024;
    // A total of -1 means that the size was not announced. Exactly 1048576 bytes are still
    // allowed, and an announced size above that is enough to refuse before the first byte has
    // come.
    const struct
    {
        qint64 received;
        qint64 total;
        bool over;
    } cases[] = {{0, -1, false},       {limit, -1, false}, {limit, limit, false}, {limit + 1, -1, true},
                 {0, limit + 1, true}, {10, 100, false},   {0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(uxReplyLimit::isOverLimit(c.received, c.total), c.over) << c.received << " of " << c.total;
}

TEST(VersionCheck, ReplyTextStopsAtTheFirstZeroByte)
{
    // The length is given because the text has a zero byte inside: 4 + 1 + 2 + 8 = 15 bytes.
    // Without it the array would end at that zero and the test would check nothing.
    EXPECT_EQ(uxClientNet::replyText(false, QByteArray("true\0&&http://x", 15)), "true");
    EXPECT_EQ(uxClientNet::replyText(false, "false"), "false");
    // A failed request gives this fixed text whatever the body says, and the reply table above
    // shows that it means no update.
    EXPECT_EQ(uxClientNet::replyText(true, "true"), "870404");
}

class VersionRequest : public testing::Test
{
protected:
    void SetUp() override
    {
        ServicesTree::start(ServicesTree::make("client"));
        uxClient::release();
        m_client = uxClient::instance();
        // Short, so that the silent server costs little time; tests that need longer raise it
        // themselves.
        m_client->setRequestTimeout(400);
    }
    void TearDown() override
    {
        uxClient::release();
        ServicesTree::stopServices();
    }

    // Sends the request and waits until the client has read its reply.
    void exchange(const QString& url)
    {
        m_client->setLinkInfo(QString(), QString(), url);
        m_client->requestVersionUpdate();
        // Checked at once, before any events run, so the client has to count as busy from the call
        // itself. A failed assertion leaves only this function, and the test goes on after it.
        ASSERT_TRUE(m_client->isRequestRunning());
        QElapsedTimer timer;
        timer.start();
        // The loop also drives the test server, which could not answer if this thread merely
        // slept.
        while (m_client->isRequestRunning() && timer.elapsed() < TestEnv::kStateLimit)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_FALSE(m_client->isRequestRunning());
    }

    // A request to a server that never answers, and its worker thread.
    QPointer<QThread> startSilentRequest(TestHttpServer& server)
    {
        server.setReply("", TestHttpServer::Silent);
        // With a minute to wait, the request cannot end by itself during the test, so only an
        // explicit end can stop the thread.
        m_client->setRequestTimeout(60000);
        m_client->setLinkInfo(QString(), QString(), server.url("/v"));
        m_client->requestVersionUpdate();
        // The worker is a child of the client. The guarded pointer turns null once it is deleted,
        // which is how the tests see that it is gone.
        return m_client->findChild<QThread*>();
    }

    uxClient* m_client = nullptr;
};

TEST_F(VersionRequest, PostsTheProductAndAnnouncesTheServersAnswer)
{
    TestHttpServer server;
    server.setReply("true&&http://127.0.0.1/download");
    QSignalSpy spy(m_client, &uxClient::versionNeedUpdate);
    exchange(server.url("/vconv/version.php"));

    ASSERT_EQ(server.requests.size(), 1);
    const TestHttpServer::Request& r = server.requests.first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/vconv/version.php");
    EXPECT_EQ(r.body, "action=version&product_id=vconv-video&product_version=1.5");
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "http://127.0.0.1/download");
}

TEST_F(VersionRequest, EndpointIsTheProductsUpdateAddressAndCompany)
{
    TestHttpServer server;
    server.setReply("false");
    const QString resources = ServicesTree::make("client-endpoint");
    const QString cfg = resources + "/cfg/cfg.xml";
    QByteArray text = ServicesTree::readFile(cfg);
    text.replace("http://127.0.0.1/en/update", server.url("/en/update").toUtf8());
    ServicesTree::writeFile(cfg, text);
    // The client is made anew after the services have started on the edited tree. No link is set
    // by hand here, so the address has to come from the configuration: the update address, then
    // the company part and the script name.
    uxClient::release();
    ServicesTree::start(resources);
    m_client = uxClient::instance();
    m_client->requestVersionUpdate();
    QElapsedTimer timer;
    timer.start();
    while (m_client->isRequestRunning() && timer.elapsed() < TestEnv::kStateLimit)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().path, "/en/update/vconv/version.php");
}

TEST_F(VersionRequest, FailuresAndOtherAnswersAnnounceNothing)
{
    struct Case
    {
        const char* name;
        TestHttpServer::Mode mode;
        QByteArray reply;
        bool closed;
    } cases[] = {
        {"false", TestHttpServer::Answer, "false", false},
        {"garbage", TestHttpServer::Answer, "\x01\x02garbage", false},
        {"malformed", TestHttpServer::Malformed, "true", false},
        {"silent", TestHttpServer::Silent, "", false},
        {"closed port", TestHttpServer::Answer, "", true},
    };
    for (const Case& c : cases) {
        TestHttpServer server;
        server.setReply(c.reply, c.mode);
        QSignalSpy spy(m_client, &uxClient::versionNeedUpdate);
        QElapsedTimer timer;
        timer.start();
        exchange(c.closed ? TestHttpServer::closedUrl("/v") : server.url("/v"));
        EXPECT_EQ(spy.size(), 0) << c.name;
        // The silent case has to be ended by the 400 ms limit; the bound leaves room for a slow
        // machine.
        EXPECT_LT(timer.elapsed(), 3000) << c.name;
    }
}

// Qt takes a plain function as message handler, which can carry no state of its own, so the
// warnings are gathered in a global list.
QStringList g_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

TEST_F(VersionRequest, AnOversizedReplyIsDroppedWithALogLine)
{
    TestHttpServer server;
    // The reply begins with a valid announcement, so reading only its first part would emit the
    // signal. The 2 MiB of blanks after it take it past the limit.
    server.setReply("true&&http://127.0.0.1/download" + QByteArray(2 * 1024 * 1024, ' '));
    // Time enough on a loaded machine for the reply to grow past the limit.
    m_client->setRequestTimeout(30000);
    QSignalSpy spy(m_client, &uxClient::versionNeedUpdate);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    exchange(server.url("/v"));
    // The earlier handler is put back before the checks, because a failing ASSERT leaves the test
    // at once.
    qInstallMessageHandler(previous);
    EXPECT_EQ(spy.size(), 0);
    const QStringList dropped = g_warnings.filter("larger than 1048576 bytes");
    ASSERT_EQ(dropped.size(), 1) << g_warnings.join('\n').toStdString();
    EXPECT_TRUE(dropped.first().startsWith("version check: the reply of " + server.url("/v")))
        << dropped.first().toStdString();
}

TEST_F(VersionRequest, AnUntrustedCertificateFailsTheRequest)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS library";
    TestHttpServer server(true);
    server.setReply("true&&http://127.0.0.1/download");
    QSignalSpy spy(m_client, &uxClient::versionNeedUpdate);
    exchange(server.url("/v"));
    EXPECT_EQ(spy.size(), 0);
    // The handshake has to fail before anything is sent, so the server never sees a request.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(VersionRequest, NoThreadIsStartedWithoutAWebEndpoint)
{
    // An empty address, one without a scheme and one that is not for the web are all turned down
    // before a worker is created.
    for (const char* url : {"", "/vconv/version.php", "file:///tmp/version.php"}) {
        m_client->setLinkInfo(QString(), QString(), url);
        m_client->requestVersionUpdate();
        EXPECT_FALSE(m_client->isRequestRunning()) << url;
        EXPECT_EQ(m_client->findChild<QThread*>(), nullptr) << url;
    }
}

TEST_F(VersionRequest, AShutDownEndsAndWaitsForARunningRequest)
{
    TestHttpServer server;
    QPointer<QThread> thread = startSilentRequest(server);
    ASSERT_TRUE(thread);
    ASSERT_TRUE(thread->isRunning());
    // No events are processed between this call and the checks, so it has to wait for the thread
    // and delete it before it returns.
    uxClient::endRunningRequest();
    EXPECT_TRUE(thread.isNull());
    EXPECT_FALSE(m_client->isRequestRunning());
    // The client stays usable.
    server.setReply("true&&http://127.0.0.1/download");
    QSignalSpy spy(m_client, &uxClient::versionNeedUpdate);
    exchange(server.url("/v"));
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(VersionRequest, ReleasingTheClientEndsARunningRequest)
{
    TestHttpServer server;
    QPointer<QThread> thread = startSilentRequest(server);
    ASSERT_TRUE(thread);
    // Releasing has to end the worker in the same way, without waiting out the minute that the
    // request was given.
    uxClient::release();
    EXPECT_TRUE(thread.isNull());
}

} // namespace
