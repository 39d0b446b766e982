#pragma once

#include <QByteArray>
#include <QList>

// Stored settings values whose variants nest as deep as asked, in every
// form of Qt's that holds a variant, written as Qt's INI reader takes them.
namespace NestedSettingsValue {

inline QByteArray be32(quint32 n)
{
    const char bytes[] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return QByteArray(bytes, 4);
}

// Every byte as \xHH: no byte of the value can end the line or the value.
inline QByteArray escaped(const QByteArray& raw)
{
    QByteArray text;
    text.reserve(raw.size() * 4);
    for (char c : raw)
        text += "\\x" + QByteArray::number(uchar(c), 16);
    return text;
}

struct Form
{
    const char* name;
    const char* prefix; // "@Variant(" or "@DateTime("
    QByteArray level;   // one level of nesting, holding the next
    QByteArray leaf;    // the innermost value: the int 7
};

inline QList<Form> forms()
{
    const QByteArray leaf4 = be32(2) + be32(7); // Qt 4.0 streams: type, value
    const QByteArray noKey = be32(0xffffffff);  // a null string
    return {
        {"variant list", "@Variant(", be32(9) + be32(1), leaf4},
        {"variant map", "@Variant(", be32(8) + be32(1) + noKey, leaf4},
        {"variant hash", "@Variant(", be32(28) + be32(1) + noKey, leaf4},
        {"variant in a variant", "@Variant(", be32(41), leaf4},
        // Qt 4's number of QTextFormat; its properties are variants.
        {"text format", "@Variant(", be32(79) + be32(2) + be32(1) + be32(5), leaf4},
        {"list named as a user type", "@Variant(",
         be32(127) + be32(13) + QByteArray("QVariantList", 13) + be32(1), leaf4},
        // Qt 5.6 streams: type, null flag, value.
        {"date-time form", "@DateTime(", be32(9) + '\0' + be32(1), be32(2) + '\0' + be32(7)},
    };
}

// The value as it stands after "key=".
inline QByteArray value(const Form& form, int depth)
{
    return form.prefix + escaped(form.level.repeated(depth - 1) + form.leaf) + ')';
}

} // namespace NestedSettingsValue
