#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// One POST of a text body, run on whatever thread the object lives in.
// The manager is a child of this object, so it and its reply go together.
class uxClientNet : public QObject
{
    Q_OBJECT
public:
    // The reply text of a failed exchange.
    static constexpr const char* kNetworkErrorText = "870404";

    uxClientNet(const QString& url, const QString& body, int timeoutMs, QObject* parent = nullptr);
    ~uxClientNet() override;

    // The body as ASCII text up to its first zero byte, or the error text.
    static QString replyText(bool failed, const QByteArray& data);

public slots:
    void onPostData();
    void onReplyFinished();

signals:
    void finished(QString text);

private:
    QString m_strUrl;
    QString m_strBody;
    int m_nTimeoutMs;
    QNetworkAccessManager* m_pManager = nullptr;
    QPointer<QNetworkReply> m_pReply;
};
