/*
 * Settles which promotional web page to show. A request goes to an address built from the
 * product's query prefix and its product ID; the page named in the reply is stored in the
 * settings, and when there is none the stored page and then the product's own are tried. A
 * finished reply ends in ReplyFinished whether it succeeded or not, after which getPreviewUrl
 * gives the page, or an empty string when no source holds a web address. Stored values pass
 * through webOnly again when read.
 */
#include "GetPopUrl.h"

#include "Framework.h"
#include "uxBoundedXml.h"
#include "uxProductInfo.h"
#include "uxReplyLimit.h"
#include "uxSettings.h"
#include "uxUrlOpener.h"

#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

const char kStoredPreviewUrl[] = "Urls/PreviewUrl";
const char kProductPreviewUrl[] = "PreviewUrl";
const char kQueryUrlPrefix[] = "QueryUrlPrefix";
const char kWho[] = "promotional page";

int g_timeoutMs = GetPopUrl::kDefaultTimeoutMs;

QString webOnly(const QString& url)
{
    return uxUrlOpener::isWebUrl(url) ? url : QString();
}

QString storedUrl()
{
    return webOnly(uxSettings::instance()->applicationParam(kStoredPreviewUrl, QString()).toString());
}

QString productUrl()
{
    return webOnly(uxProductInfo::instance()->extendParam(kProductPreviewUrl));
}

} // namespace

GetPopUrl::GetPopUrl(QObject* parent) : QObject(parent)
{
}

GetPopUrl::~GetPopUrl()
{
    if (m_reply) {
        // abort() emits finished() at once, which would run onReplyFinished in an object being
        // destroyed; disconnecting first prevents that.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void GetPopUrl::setRequestTimeout(int ms)
{
    g_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

int GetPopUrl::requestTimeout()
{
    return g_timeoutMs;
}

void GetPopUrl::sendRequstUrlMessage()
{
    QNetworkAccessManager* manager = Framework::networkAccessManager();
    if (!manager) {
        setDefaultUrl();
        return;
    }
    uxProductInfo* info = uxProductInfo::instance();
    const QString address = info->extendParam(kQueryUrlPrefix) + info->productID();
    if (!uxUrlOpener::isWebUrl(address)) {
        // Whoever started the request connects to the signal afterwards.
        QTimer::singleShot(0, this, &GetPopUrl::finishWithDefault);
        return;
    }
    QNetworkRequest request{QUrl(address.trimmed())};
    request.setTransferTimeout(g_timeoutMs);
    m_reply = manager->get(request);
    uxReplyLimit::watch(m_reply.data(), kWho);
    connect(m_reply.data(), &QNetworkReply::finished, this, &GetPopUrl::onReplyFinished);
}

QString GetPopUrl::getPreviewUrl()
{
    if (m_previewUrl.isEmpty())
        setDefaultUrl();
    return m_previewUrl;
}

void GetPopUrl::setDefaultUrl()
{
    // The current page is passed as the default for the case that nothing is stored. A stored
    // value that is no web address gives an empty string here and leads on to the product's page.
    m_previewUrl =
        webOnly(uxSettings::instance()->applicationParam(kStoredPreviewUrl, m_previewUrl).toString());
    if (m_previewUrl.isEmpty())
        m_previewUrl = productUrl();
}

void GetPopUrl::parserurls(const QDomNode& urls)
{
    // A null node has no children, so a reply without the element gives empty text here and takes
    // the fallback below.
    m_previewUrl = webOnly(urls.firstChildElement(kProductPreviewUrl).text());
    if (!m_previewUrl.isEmpty()) {
        uxSettings::instance()->setApplicationParam(kStoredPreviewUrl, m_previewUrl);
        return;
    }
    m_previewUrl = storedUrl();
    if (m_previewUrl.isEmpty())
        m_previewUrl = productUrl();
}

bool GetPopUrl::urlsOfReply(const QByteArray& body, QDomNode* urls)
{
    *urls = QDomNode();
    QDomDocument document;
    if (!uxBoundedXml::load(&document, body))
        return false;
    const QDomNodeList found = document.documentElement().elementsByTagName("urls");
    if (!found.isEmpty())
        *urls = found.at(0);
    return true;
}

void GetPopUrl::finishWithDefault()
{
    setDefaultUrl();
    emit ReplyFinished();
}

void GetPopUrl::onReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // Only the reply being waited for is read; a call without a sender or from another reply
    // settles on the default page.
    if (!reply || reply != m_reply.data()) {
        if (reply)
            reply->deleteLater();
        finishWithDefault();
        return;
    }
    QByteArray body;
    // The body is read only when the request itself succeeded; a failed read counts like a failed
    // request.
    const bool failed =
        reply->error() != QNetworkReply::NoError || !uxReplyLimit::readBody(reply, kWho, &body);
    reply->deleteLater();
    QDomNode urls;
    if (failed || !urlsOfReply(body, &urls)) {
        finishWithDefault();
        return;
    }
    parserurls(urls);
    emit ReplyFinished();
}
