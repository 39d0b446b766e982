/*
 * Holds the affiliate's texts, addresses and states, and posts two kinds of form request. The
 * parser fills the fields, and the getters for addresses and states blank them while the control
 * value is 0. requestCustomControl() asks a server for that value, and onReplyFinished() stores
 * the answer in the settings, where the constructor reads it. accessCountingUrl() reports an
 * install or uninstall. setNetworkAccessManager() has to come first, as neither request is sent
 * without a manager.
 */
#include "uxAffiliateInfo.h"

#include "uxAffiliateInfoDomParser.h"
#include "uxFileUtils.h"
#include "uxProductInfo.h"
#include "uxReplyLimit.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

uxAffiliateInfo* uxAffiliateInfo::m_pInstance = nullptr;

namespace {

const char kCustomControlKey[] = "custom_affiliate_control";
const char kControlDateKey[] = "request_affiliate_control_date";
const int kDefaultTimeoutMs = 30000;
const qint64 kDaySeconds = 24 * 60 * 60;

// Encodes the UTF-8 bytes, so a value cannot split the form body: "a&b=c" becomes "a%26b%3Dc". The
// result is plain ASCII, which lets post() send it as Latin-1.
QString percent(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

void wendrup_test_log(const QString& text)
{
    const QString dir = uxSrcMgr::instance()->testOutputDir();
    if (!QFileInfo(dir).isDir())
        return;
    QFile file;
    if (!uxFileUtils::openNoFollow(file, dir + "/aff.log", QIODevice::Append))
        return;
    const QString line = QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss") + ":    " + text + "\n";
    file.write(line.toUtf8());
}

uxAffiliateInfo::uxAffiliateInfo(QObject* parent) : QObject(parent), m_nTimeoutMs(kDefaultTimeoutMs)
{
    // 2 stands until the parser sets a state; affState() gives the same value while the control
    // value is 0, and affControlState() for unknown text.
    for (int& state : m_states)
        state = 2;
    m_nShowCustomLink = uxSettings::instance()->readValueUnderGuid(kCustomControlKey, 1).toInt();
}

uxAffiliateInfo::~uxAffiliateInfo()
{
    // abort() emits finished(), so onReplyFinished() runs now and writes to the settings, which
    // must still be usable.
    if (m_pControlReply)
        m_pControlReply->abort();
}

uxAffiliateInfo* uxAffiliateInfo::instance()
{
    if (!m_pInstance)
        m_pInstance = new uxAffiliateInfo;
    return m_pInstance;
}

void uxAffiliateInfo::release()
{
    // The product info gives up its source before the object is deleted, or it could go on using a
    // pointer to freed memory.
    if (m_pInstance)
        uxProductInfo::instance()->setAffiliateSource(nullptr);
    delete m_pInstance;
    m_pInstance = nullptr;
}

QString uxAffiliateInfo::affiliateType() const
{
    return m_strAffiliateType;
}

QString uxAffiliateInfo::affiliateID() const
{
    return m_strAffiliateID;
}

// Any non-zero control value lets the text through; at 0 it reads as empty. affiliateType() and
// affiliateID() do not pass through here and keep their values.
QString uxAffiliateInfo::affString(const QString& s) const
{
    return m_nShowCustomLink ? s : QString();
}

QString uxAffiliateInfo::customVersion() const
{
    return affString(m_strCustomVersion);
}

QString uxAffiliateInfo::homePage() const
{
    return affString(m_strHomePage);
}

QString uxAffiliateInfo::productUrl() const
{
    return affString(m_strProductUrl);
}

QString uxAffiliateInfo::supportUrl() const
{
    return affString(m_strSupportUrl);
}

QString uxAffiliateInfo::supportEMailUrl() const
{
    return affString(m_strSupportEMail);
}

QString uxAffiliateInfo::afterUninstallUrl() const
{
    return affString(m_strAfterUninstallUrl);
}

QString uxAffiliateInfo::afterInstallUrl() const
{
    return affString(m_strAfterInstallUrl);
}

QString uxAffiliateInfo::afterInstallForceUrl() const
{
    return affString(m_strAfterInstallForceUrl);
}

QString uxAffiliateInfo::afterInstallCountingUrl() const
{
    return affString(m_strInstallCountingUrl);
}

QString uxAffiliateInfo::afterUninstallCountingUrl() const
{
    return affString(m_strUninstallCountingUrl);
}

QString uxAffiliateInfo::facebookUrl() const
{
    return affString(m_strFacebookUrl);
}

int uxAffiliateInfo::affState(int state) const
{
    return m_nShowCustomLink ? state : 2;
}

int uxAffiliateInfo::homePageControlState() const
{
    return affState(m_states[StateHomePage]);
}

int uxAffiliateInfo::productControlState() const
{
    return affState(m_states[StateProduct]);
}

int uxAffiliateInfo::supportControlState() const
{
    return affState(m_states[StateSupport]);
}

int uxAffiliateInfo::supportEMailControlState() const
{
    return affState(m_states[StateSupportEMail]);
}

int uxAffiliateInfo::helpLocalControlState() const
{
    return affState(m_states[StateHelpLocal]);
}

int uxAffiliateInfo::helpOnlineControlState() const
{
    return affState(m_states[StateHelpOnline]);
}

int uxAffiliateInfo::updateControlState() const
{
    return affState(m_states[StateUpdate]);
}

int uxAffiliateInfo::facebookControlState() const
{
    return affState(m_states[StateFacebook]);
}

int uxAffiliateInfo::afterInstallCountingControlState() const
{
    return affState(m_states[StateInstallCounting]);
}

int uxAffiliateInfo::afterUninstallCountingControlState() const
{
    return affState(m_states[StateUninstallCounting]);
}

bool uxAffiliateInfo::homePageOnlyShowLinkWhenHided() const
{
    return m_bHomePageShowLinkWhenHidden;
}

bool uxAffiliateInfo::popFeedbackWhenSupportHided() const
{
    return m_bPopFeedbackWhenSupportHidden;
}

bool uxAffiliateInfo::isShowCustomlink() const
{
    return m_nShowCustomLink != 0;
}

// Asks the getter, not the field, so it is false while the control value is 0 even if an address
// was parsed.
bool uxAffiliateInfo::productUrlReplaced() const
{
    return !productUrl().isEmpty();
}

// Words and digits run opposite to the usual reading: "true" and "0" give 0, "false" and "1" give
// 1. Case counts, so " true " gives 0 but "True" gives 2.
int uxAffiliateInfo::affControlState(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 2;
    if (t == "true" || t == "0")
        return 0;
    if (t == "false" || t == "1")
        return 1;
    return 2;
}

bool uxAffiliateInfo::parseAffiliateInfoContent(const QString& xml)
{
    uxAffiliateInfoDomParser parser;
    return parser.parseAffiliateInfoContent(xml, this);
}

bool uxAffiliateInfo::parseAffiliateInfoExtContent(QSettings& ini, bool ownFolder)
{
    uxAffiliateInfoDomParser parser;
    return parser.parseAffiliateInfoExtContent(ini, ownFolder, this);
}

void uxAffiliateInfo::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    // abort() runs onReplyFinished() at once, as an error: the control value is written back
    // unchanged and no date is stored, so the next call may ask again. Setting the same manager
    // once more leaves the request running.
    if (m_pControlReply && m_pNAM != manager) {
        m_pControlReply->abort();
        m_pControlReply = nullptr;
    }
    m_pNAM = manager;
}

void uxAffiliateInfo::setRequestTimeout(int ms)
{
    m_nTimeoutMs = ms;
}

// With a last request at second 100000 the next is due from second 186400 on. 0 stands for no
// stored date. A date up to one day ahead is still believed, so the wait can then reach two days.
bool uxAffiliateInfo::isControlRequestDue(qint64 lastRequestSeconds, const QDateTime& now)
{
    if (lastRequestSeconds == 0)
        return true;
    const QDateTime last = QDateTime::fromSecsSinceEpoch(lastRequestSeconds, Qt::UTC);
    if (!last.isValid())
        return true;
    // A date beyond tomorrow comes from a wrong clock; waiting for it would
    // never ask again.
    if (last > now.addSecs(kDaySeconds))
        return true;
    return now >= last.addSecs(kDaySeconds);
}

// Only the first byte counts: "10" gives 1, "0x" gives 0, and an empty or other body keeps the
// current value.
int uxAffiliateInfo::controlValueFromReply(const QByteArray& body, int current)
{
    if (body.startsWith('1'))
        return 1;
    if (body.startsWith('0'))
        return 0;
    return current;
}

QString uxAffiliateInfo::controlRequestBody(const QString& type, const QString& affiliateId,
                                            const QString& productId, const QString& version)
{
    return QStringList{"type=" + percent(type), "aff_id=" + percent(affiliateId),
                       "product_id=" + percent(productId), "product_version=" + percent(version)}
        .join("&");
}

QString uxAffiliateInfo::countingRequestBody(const QString& affiliateId, const QString& productId,
                                             const QString& version)
{
    return QStringList{"aff_id=" + percent(affiliateId), "product_id=" + percent(productId),
                       "product_version=" + percent(version)}
        .join("&");
}

QNetworkReply* uxAffiliateInfo::post(const QString& url, const QString& body)
{
    QNetworkRequest request{QUrl(url.trimmed())};
    request.setTransferTimeout(m_nTimeoutMs);
    // What Qt sends anyway, said outright so it does not warn about it.
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = m_pNAM->post(request, body.toLatin1());
    uxReplyLimit::watch(reply, "affiliate request");
    return reply;
}

// True means that a request was sent, not that it was answered. A missing manager, a request under
// way, one that is not yet due, no web address or no affiliate ID each give false.
bool uxAffiliateInfo::requestCustomControl()
{
    if (!m_pNAM || m_pControlReply)
        return false;
    const qint64 last = uxSettings::instance()->readValueUnderGuid(kControlDateKey, 0).toLongLong();
    if (!isControlRequestDue(last, QDateTime::currentDateTimeUtc()))
        return false;
    const uxProductInfo* info = uxProductInfo::instance();
    const QString url = info->customAffiliateControlUrl();
    if (url.isEmpty() || !uxUrlOpener::isWebUrl(url))
        return false;
    const QString id = info->pureAffiliateID();
    if (id.isEmpty())
        return false;
    const QString type = m_strAffiliateType.isEmpty() ? QString("3") : m_strAffiliateType;
    const QString body = controlRequestBody(type, id, info->productID(), info->productVersion());
    QNetworkReply* reply = post(url, body);
    wendrup_test_log(body);
    connect(reply, &QNetworkReply::finished, this, &uxAffiliateInfo::onReplyFinished);
    // onReplyFinished() accepts only the reply held here, and while it is set no second control
    // request is sent.
    m_pControlReply = reply;
    return true;
}

void uxAffiliateInfo::onReplyFinished()
{
    QNetworkReply* reply = m_pControlReply.data();
    if (!reply || sender() != reply)
        return;
    int value = m_nShowCustomLink;
    QByteArray body;
    if (reply->error() != QNetworkReply::NoError) {
        wendrup_test_log("NetworkRequest error::" + QString::number(int(reply->error())));
    } else if (uxReplyLimit::readBody(reply, "affiliate request", &body)) {
        // The date is stored only for a non-empty answer, so after an error or an empty body the
        // next call asks again without the day's wait.
        if (!body.isEmpty())
            uxSettings::instance()->setValueUnderGuid(kControlDateKey,
                                                      uint(QDateTime::currentSecsSinceEpoch()));
        value = controlValueFromReply(body, value);
        const int zero = body.indexOf('\0');
        wendrup_test_log(QString::fromUtf8(zero < 0 ? body : body.left(zero)));
    }
    // Written even after an error, then with the old value. m_nShowCustomLink itself is not
    // changed here; the constructor of the next object reads the new value.
    uxSettings::instance()->setValueUnderGuid(kCustomControlKey, value);
    m_pControlReply = nullptr;
    reply->deleteLater();
}

void uxAffiliateInfo::accessCountingUrl(bool install, bool wait)
{
    const uxProductInfo* info = uxProductInfo::instance();
    wendrup_test_log(install ? "access install counting url:" : "access uninstall counting url:");
    const QString url = install ? info->afterInstallCountingUrl() : info->afterUninstallCountingUrl();
    wendrup_test_log(url);
    if (url.isEmpty() || !m_pNAM)
        return;
    if (!uxUrlOpener::isWebUrl(url)) {
        wendrup_test_log("not a web address");
        return;
    }
    const QString body =
        countingRequestBody(info->pureAffiliateID(), info->productID(), info->productVersion());
    // The reply deletes itself once finished, which can happen inside the loop below, so the
    // guarded pointer tells whether it is still there.
    QPointer<QNetworkReply> reply = post(url, body);
    connect(reply.data(), &QNetworkReply::finished, reply.data(), &QObject::deleteLater);
    wendrup_test_log("args:" + body);
    if (!wait)
        return;
    // Waits for the reply or for kCountingWaitMs, whichever comes first; other events are handled
    // meanwhile. With the default request timeout of 30000 ms it is this timer that ends the wait
    // on a silent server.
    QEventLoop loop;
    QTimer::singleShot(kCountingWaitMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    connect(reply.data(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // After a wait that ran out this cancels the request, and the finished() it emits schedules
    // the deletion.
    if (reply)
        reply->abort();
}
