#pragma once

#include <QtGlobal>

class QByteArray;
class QNetworkReply;

// Our servers answer with a few words; a reply beyond the limit is not
// read but aborted, so a broken or hostile server cannot fill the memory.
namespace uxReplyLimit {

constexpr qint64 kMaxReplyBytes = 1024 * 1024;

// Whether a reply that has brought `received` bytes and announced `total`
// (-1 when unknown) is over the limit.
bool isOverLimit(qint64 received, qint64 total);

// Aborts `reply` with a log line naming `who` once it is over the limit;
// the reply then ends with an error like any failed exchange.
void watch(QNetworkReply* reply, const char* who);

// The body of a finished reply into *body; false, with the same log line,
// when it holds more than the limit (it came in faster than it was watched).
bool readBody(QNetworkReply* reply, const char* who, QByteArray* body);

} // namespace uxReplyLimit
