/*
 * Copies texts into and out of fixed-size char fields.
 */
#include "RecordText.h"

#include <cstring>

namespace RecordText {

bool write(char* field, std::size_t size, const QByteArray& text)
{
    // A text of exactly size bytes is refused, since its NUL needs one more; a NUL inside would
    // make read stop early.
    if (!field || size == 0 || std::size_t(text.size()) >= size || text.contains('\0'))
        return false;
    std::memcpy(field, text.constData(), std::size_t(text.size()));
    std::memset(field + text.size(), 0, size - std::size_t(text.size()));
    return true;
}

QByteArray read(const char* field, std::size_t size)
{
    if (!field)
        return QByteArray();
    return QByteArray(field, int(strnlen(field, size)));
}

} // namespace RecordText
