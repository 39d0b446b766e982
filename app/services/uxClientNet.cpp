/*
 * Sends one POST and reports its outcome as a single text through finished. onPostData sets the
 * exchange up and onReplyFinished reads it and clears both pointers, after which the object can
 * post again.
 */
#include "uxClientNet.h"

#include "uxReplyLimit.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

uxClientNet::uxClientNet(const QString& url, const QString& body, int timeoutMs, QObject* parent)
    : QObject(parent), m_strUrl(url), m_strBody(body), m_nTimeoutMs(timeoutMs)
{
}

uxClientNet::~uxClientNet()
{
    if (m_pReply)
        m_pReply->abort();
}

QString uxClientNet::replyText(bool failed, const QByteArray& data)
{
    if (failed)
        return QString::fromLatin1(kNetworkErrorText);
    // Bytes "ab", zero, "cd" give "ab"; without a zero byte the whole body is taken.
    const int zero = data.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? data : data.left(zero));
}

void uxClientNet::onPostData()
{
    // A manager that is set marks an exchange under way. It is created here, not in the
    // constructor, so that it belongs to the thread this slot runs on.
    if (m_pManager)
        return;
    m_pManager = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(m_strUrl)};
    request.setTransferTimeout(m_nTimeoutMs);
    // What Qt sends anyway, said outright so it does not warn about it.
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    m_pReply = m_pManager->post(request, m_strBody.toLatin1());
    if (!m_pReply)
        return;
    uxReplyLimit::watch(m_pReply.data(), "version check");
    connect(m_pReply.data(), &QNetworkReply::finished, this, &uxClientNet::onReplyFinished);
}

void uxClientNet::onReplyFinished()
{
    QNetworkReply* reply = m_pReply.data();
    if (!reply || sender() != reply)
        return;
    QByteArray body;
    const bool failed =
        reply->error() != QNetworkReply::NoError || !uxReplyLimit::readBody(reply, "version check", &body);
    const QString text = replyText(failed, body);
    m_pReply = nullptr;
    // Deleted later, as the reply is still emitting the signal that led here.
    reply->deleteLater();
    m_pManager->deleteLater();
    m_pManager = nullptr;
    emit finished(text);
}
