#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QByteArray;
class QDomNode;
class QNetworkReply;

// Asks the product's promotion service once per start which page to show,
// remembers the answer and falls back to the remembered page or the
// product's own. Only web addresses are requested, kept or handed out.
class GetPopUrl : public QObject
{
    Q_OBJECT
public:
    explicit GetPopUrl(QObject* parent = nullptr);
    ~GetPopUrl() override;

    void sendRequstUrlMessage();
    QString getPreviewUrl();
    void setDefaultUrl();
    void parserurls(const QDomNode& urls);

    // How long the request may go without data before it counts as failed;
    // taken by each request when it is sent.
    static constexpr int kDefaultTimeoutMs = 15000;
    static void setRequestTimeout(int ms);
    static int requestTimeout();

    // The first "urls" element below the document element of a reply (null
    // when there is none); false when the body is no XML document.
    static bool urlsOfReply(const QByteArray& body, QDomNode* urls);

signals:
    void ReplyFinished();

public slots:
    void onReplyFinished();

private:
    void finishWithDefault();

    QString m_previewUrl;
    // The manager owns its replies and may go first at shut-down.
    QPointer<QNetworkReply> m_reply;
};
