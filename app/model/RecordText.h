#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// Texts of the packed records: a text is written whole with its NUL or not
// at all, because a cut address would name another file.
namespace RecordText {

// Writes text and its NUL into field; false, leaving the field unchanged,
// when it does not fit.
bool write(char* field, std::size_t size, const QByteArray& text);

// Reads a field up to its NUL or its size, whichever comes first.
QByteArray read(const char* field, std::size_t size);

template <std::size_t N> bool write(char (&field)[N], const QByteArray& text)
{
    return write(field, N, text);
}

template <std::size_t N> QByteArray read(const char (&field)[N])
{
    return read(field, N);
}

template <std::size_t N> bool fits(const char (&)[N], const QByteArray& text)
{
    return std::size_t(text.size()) < N;
}

} // namespace RecordText
