/*
 * Asks the update server for a newer version, one exchange at a time. The constructor takes
 * addresses and product data from uxProductInfo, and the setters can replace them before a
 * request. requestVersionUpdate puts a uxClientNet on a new thread and starts it by signal; its
 * reply comes back to onFinishedCheckVersion, which announces an update and has endRequest take
 * the thread down. The thread and request pointers together tell whether an exchange is running.
 */
#include "uxClient.h"

#include "uxClientNet.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxUrlOpener.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

uxClient* uxClient::m_pInstance = nullptr;

namespace {

const int kDefaultRequestTimeoutMs = 30000;

} // namespace

uxClient::uxClient(QObject* parent) : QObject(parent), m_nTimeoutMs(kDefaultRequestTimeoutMs)
{
    const uxProductInfo* info = uxProductInfo::instance();
    // The company title is lowered and becomes a folder: a base of "base" and a title of "Abc"
    // give "base/abc/version.php".
    m_strUpdateBase = info->updateUrl() + "/" + info->companyTitle().toLower() + "/";
    m_strVersionUrl = m_strUpdateBase + "version.php";
    m_strProductId = info->productID();
    m_strProductVersion = info->productVersion();
    m_strGUID = info->GUID();
    // The client lives as long as the process; its thread must not outlive
    // the application object.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &uxClient::endRequest);
}

uxClient::~uxClient()
{
    // Destroying a QThread that still runs ends the program, so the exchange is stopped first.
    endRequest();
}

uxClient* uxClient::instance()
{
    if (!m_pInstance)
        m_pInstance = new uxClient;
    return m_pInstance;
}

void uxClient::release()
{
    delete m_pInstance;
    // Cleared so that a later instance() builds a new client instead of returning the deleted one.
    m_pInstance = nullptr;
}

void uxClient::endRunningRequest()
{
    // Tests the pointer rather than calling instance(), which would create a client at exit just
    // to stop nothing.
    if (m_pInstance)
        m_pInstance->endRequest();
}

QString uxClient::versionRequestBody(const QString& productId, const QString& version)
{
    // The values are percent-encoded so that they cannot break up the form: an id "a&b" is sent as
    // "a%26b".
    return QStringList{"action=version",
                       "product_id=" + QString::fromLatin1(QUrl::toPercentEncoding(productId)),
                       "product_version=" + QString::fromLatin1(QUrl::toPercentEncoding(version))}
        .join("&");
}

bool uxClient::parseVersionReply(const QString& reply, QString* link)
{
    // Emptied first, so that each refusal below leaves no old address behind. A null link is
    // allowed.
    if (link)
        link->clear();
    if (!reply.startsWith("true", Qt::CaseSensitive))
        return false;
    // "true&&page" gives two parts and the page is tried as the link. "true" alone or "true&&a&&b"
    // still reports a newer version, but with an empty link.
    const QStringList parts = reply.split("&&", Qt::KeepEmptyParts);
    // The page is opened later; only a web address is kept.
    if (link && parts.size() == 2 && uxUrlOpener::isWebUrl(parts.at(1)))
        *link = parts.at(1);
    return true;
}

void uxClient::requestVersionUpdate()
{
    // Without an update server of the web there is nothing to ask.
    if (isRequestRunning() || !uxUrlOpener::isWebUrl(m_strVersionUrl))
        return;
    // Clears away a thread whose request is already gone, which isRequestRunning does not count as
    // running.
    endRequest();
    // Has no parent, because Qt does not move an object with a parent to another thread. Address,
    // body and timeout are handed over here, so later setter calls do not reach this exchange.
    auto* request = new uxClientNet(m_strVersionUrl, versionRequestBody(m_strProductId, m_strProductVersion),
                                    m_nTimeoutMs);
    m_pVersionRequest = request;
    m_pVersionThread = new QThread(this);
    request->moveToThread(m_pVersionThread);
    // Deferred deletes of a finishing thread still run in that thread.
    connect(m_pVersionThread, &QThread::finished, request, &QObject::deleteLater);
    // The request now lives in the worker thread, so both signals are queued: the post runs there,
    // and the reply is handled in the client's thread.
    connect(this, &uxClient::sglVersionStart, request, &uxClientNet::onPostData);
    connect(request, &uxClientNet::finished, this, &uxClient::onFinishedCheckVersion);
    m_pVersionThread->start(QThread::InheritPriority);
    emit sglVersionStart();
}

bool uxClient::isRequestRunning() const
{
    return m_pVersionThread && m_pVersionRequest;
}

void uxClient::onFinishedCheckVersion(QString str)
{
    QString link;
    if (parseVersionReply(str, &link))
        emit versionNeedUpdate(link);
    // A call that does not come from the current request is parsed but ends nothing. The pointer
    // is tested again because a slot on versionNeedUpdate may have ended the request already.
    if (m_pVersionRequest && sender() == m_pVersionRequest.data()) {
        disconnect(this, &uxClient::sglVersionStart, m_pVersionRequest.data(), &uxClientNet::onPostData);
        disconnect(m_pVersionRequest.data(), &uxClientNet::finished, this, &uxClient::onFinishedCheckVersion);
        endRequest();
    }
}

void uxClient::endRequest()
{
    if (!m_pVersionThread)
        return;
    // The order matters: quit ends the event loop, the finishing thread deletes the request, and
    // wait returns once the thread is done, so that it can be deleted.
    m_pVersionThread->quit();
    m_pVersionThread->wait();
    delete m_pVersionThread;
    m_pVersionThread = nullptr;
    m_pVersionRequest = nullptr;
}

QString uxClient::getSettingsString(const QString& key) const
{
    return uxSettings::instance()->readValueUnderGuid(key, QString()).toString();
}

void uxClient::setSettingsString(const QString& key, const QString& value)
{
    uxSettings::instance()->setValueUnderGuid(key, value);
}

void uxClient::setProductInfo(const QString& productId, const QString& guid, const QString& version)
{
    m_strProductId = productId;
    m_strGUID = guid;
    m_strProductVersion = version;
}

// versionUrl is used as given and not built from updateBase; one that is no web address turns the
// check off.
void uxClient::setLinkInfo(const QString& updateBase, const QString& registerUrl, const QString& versionUrl)
{
    m_strUpdateBase = updateBase;
    m_strRegisterUrl = registerUrl;
    m_strVersionUrl = versionUrl;
}

void uxClient::setUserGuid4Test(const QString& guid)
{
    m_strUserGuid4Test = guid;
}

void uxClient::setRequestTimeout(int ms)
{
    m_nTimeoutMs = ms;
}
