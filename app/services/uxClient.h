#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QThread;
class uxClientNet;

// Asks the maker's update server once per start whether a newer version
// exists. The exchange runs on a worker thread of its own, which is ended
// and waited for before it goes.
class uxClient : public QObject
{
    Q_OBJECT
public:
    static uxClient* instance();
    static void release();
    // Ends and waits for a running exchange, if the client exists; every
    // exit path calls it, those that never run the event loop included.
    static void endRunningRequest();

    void requestVersionUpdate();
    bool isRequestRunning() const;

    QString getSettingsString(const QString& key) const;
    void setSettingsString(const QString& key, const QString& value);

    void setProductInfo(const QString& productId, const QString& guid, const QString& version);
    void setLinkInfo(const QString& updateBase, const QString& registerUrl, const QString& versionUrl);
    void setUserGuid4Test(const QString& guid);
    // How long a stalled exchange may wait before it counts as failed.
    void setRequestTimeout(int ms);

    static QString versionRequestBody(const QString& productId, const QString& version);
    // True when the reply says that a newer version exists; *link is then its
    // download page when the reply gives a web address, else empty.
    static bool parseVersionReply(const QString& reply, QString* link);

signals:
    void versionNeedUpdate(QString strlink);
    void sglVersionStart();

public slots:
    void onFinishedCheckVersion(QString str);

private:
    explicit uxClient(QObject* parent = nullptr);
    ~uxClient() override;

    void endRequest();

    static uxClient* m_pInstance;

    QString m_strUpdateBase;
    QString m_strRegisterUrl;
    QString m_strVersionUrl;
    QString m_strProductId;
    QString m_strProductVersion;
    QString m_strGUID;
    QString m_strUserGuid4Test;
    int m_nTimeoutMs;
    QPointer<uxClientNet> m_pVersionRequest;
    QThread* m_pVersionThread = nullptr;
};
