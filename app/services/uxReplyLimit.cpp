/*
 * Enforces the reply limit twice: watch() aborts during the download, and readBody() checks what
 * has arrived before reading it.
 */
#include "uxReplyLimit.h"

#include <QByteArray>
#include <QNetworkReply>

namespace uxReplyLimit {

// Exactly 1048576 bytes still pass, and an unknown total of -1 is never over.
bool isOverLimit(qint64 received, qint64 total)
{
    return received > kMaxReplyBytes || total > kMaxReplyBytes;
}

namespace {

void logDropped(QNetworkReply* reply, const char* who)
{
    qWarning("%s: the reply of %s is larger than %lld bytes; dropped", who,
             qUtf8Printable(reply->url().toString(QUrl::RemoveUserInfo)), kMaxReplyBytes);
}

} // namespace

void watch(QNetworkReply* reply, const char* who)
{
    if (!reply)
        return;
    // `who` is kept as a pointer, so it must live as long as the reply, as a literal does.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, who](qint64 received, qint64 total) {
                         // A reply no longer running is not logged or aborted again.
                         if (!isOverLimit(received, total) || !reply->isRunning())
                             return;
                         logDropped(reply, who);
                         reply->abort();
                     });
}

bool readBody(QNetworkReply* reply, const char* who, QByteArray* body)
{
    // Cleared first, so a failed call leaves an empty body.
    body->clear();
    if (!reply)
        return false;
    if (reply->bytesAvailable() > kMaxReplyBytes) {
        logDropped(reply, who);
        return false;
    }
    *body = reply->read(kMaxReplyBytes);
    return true;
}

} // namespace uxReplyLimit
