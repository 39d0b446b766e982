#include "uxReplyLimit.h"

#include <QByteArray>
#include <QNetworkReply>

namespace uxReplyLimit {

bool isOverLimit(qint64 received, qint64 total)
{
    return received > kMaxReplyBytes || total > kMaxReplyBytes;
}

void watch(QNetworkReply* reply, const char* who)
{
    if (!reply)
        return;
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply, who](qint64 received, qint64 total) {
            if (!isOverLimit(received, total) || !reply->isRunning())
                return;
            qWarning("%s: the reply of %s is larger than %lld bytes; dropped", who,
                     qUtf8Printable(reply->url().toString(QUrl::RemoveUserInfo)), kMaxReplyBytes);
            reply->abort();
        });
}

QByteArray readBody(QNetworkReply* reply)
{
    return reply ? reply->read(kMaxReplyBytes) : QByteArray();
}

} // namespace uxReplyLimit
