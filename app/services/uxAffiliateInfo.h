/*
 * Gives the affiliate's customisation to the rest of the program from one shared object, through
 * the uxAffiliateSource interface, and sends the requests that belong to it. instance() creates
 * the object on first use and release() deletes it. The two parse methods hand it to a friend
 * class that can fill the private fields; the getters then read them, many subject to the control
 * value. The requests need a network manager set beforehand.
 */
#pragma once

#include "uxAffiliateSource.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QSettings;
class uxAffiliateInfoDomParser;

// Appends a line to "aff.log" in the test output folder, when that exists.
Q_DECL_EXPORT void wendrup_test_log(const QString& text);

// The affiliate customisation of this installation, and the daily control and
// counting requests to the affiliate's servers. GUI thread only.
class uxAffiliateInfo : public QObject, public uxAffiliateSource
{
    Q_OBJECT
public:
    // Indexes into m_states. StateCount sizes the array and must stay last, so a new state goes
    // before it.
    enum ControlState
    {
        StateHomePage,
        StateProduct,
        StateSupport,
        StateSupportEMail,
        StateHelpLocal,
        StateHelpOnline,
        StateUpdate,
        StateFacebook,
        StateInstallCounting,
        StateUninstallCounting,
        StateCount
    };

    // The longest that accessCountingUrl() waits for its reply; the request's own timeout is
    // separate.
    static constexpr int kCountingWaitMs = 3000;

    static uxAffiliateInfo* instance();
    // A later instance() call makes a new object, with empty fields and the control value read
    // afresh from the settings.
    static void release();

    QString affiliateType() const override;
    QString affiliateID() const override;
    QString customVersion() const override;
    QString homePage() const override;
    QString productUrl() const override;
    QString supportUrl() const override;
    QString supportEMailUrl() const override;
    QString afterUninstallUrl() const override;
    QString afterInstallUrl() const override;
    QString afterInstallForceUrl() const override;
    QString afterInstallCountingUrl() const override;
    QString afterUninstallCountingUrl() const override;
    QString facebookUrl() const override;
    QString affString(const QString& s) const;

    int homePageControlState() const override;
    int productControlState() const override;
    int supportControlState() const override;
    int supportEMailControlState() const override;
    int helpLocalControlState() const override;
    int helpOnlineControlState() const override;
    int updateControlState() const override;
    int facebookControlState() const override;
    int afterInstallCountingControlState() const override;
    int afterUninstallCountingControlState() const override;
    int affState(int state) const;

    bool homePageOnlyShowLinkWhenHided() const override;
    bool popFeedbackWhenSupportHided() const override;
    bool isShowCustomlink() const;
    bool productUrlReplaced() const override;

    static int affControlState(const QString& text);

    bool parseAffiliateInfoContent(const QString& xml) override;
    bool parseAffiliateInfoExtContent(QSettings& ini, bool ownFolder) override;

    void setNetworkAccessManager(QNetworkAccessManager* manager);
    bool requestCustomControl();
    // Without wait it returns at once, and the reply is finished later by the running event loop.
    void accessCountingUrl(bool install, bool wait);
    // For tests: how long a stalled request may wait before it fails.
    void setRequestTimeout(int ms);

    // The once-a-day gate of the control request.
    static bool isControlRequestDue(qint64 lastRequestSeconds, const QDateTime& now);
    // The control value that a reply body gives, starting from the current one.
    static int controlValueFromReply(const QByteArray& body, int current);
    static QString controlRequestBody(const QString& type, const QString& affiliateId,
                                      const QString& productId, const QString& version);
    static QString countingRequestBody(const QString& affiliateId, const QString& productId,
                                       const QString& version);

public slots:
    void onReplyFinished();

private:
    friend class uxAffiliateInfoDomParser;

    // Private, like the destructor, so that outside code has to go through instance() and
    // release().
    explicit uxAffiliateInfo(QObject* parent = nullptr);
    ~uxAffiliateInfo() override;

    QNetworkReply* post(const QString& url, const QString& body);

    static uxAffiliateInfo* m_pInstance;

    QString m_strAffiliateType;
    QString m_strAffiliateID;
    QString m_strCustomVersion;
    QString m_strHomePage;
    QString m_strProductUrl;
    QString m_strSupportUrl;
    QString m_strSupportEMail;
    QString m_strAfterUninstallUrl;
    QString m_strAfterInstallUrl;
    QString m_strAfterInstallForceUrl;
    QString m_strInstallCountingUrl;
    QString m_strUninstallCountingUrl;
    QString m_strFacebookUrl;
    // 0 makes the gated getters answer with empty texts and state 2; other values let the fields
    // through.
    int m_nShowCustomLink = 1;
    // Has no initial value here; the constructor fills every entry with 2.
    int m_states[StateCount];
    bool m_bHomePageShowLinkWhenHidden = true;
    bool m_bPopFeedbackWhenSupportHidden = true;
    int m_nTimeoutMs;
    // Not owned: it turns null when the manager is destroyed, and from then on no request is sent.
    QPointer<QNetworkAccessManager> m_pNAM;
    // The control request under way, null when there is none; counting replies are not kept here.
    QPointer<QNetworkReply> m_pControlReply;
};
