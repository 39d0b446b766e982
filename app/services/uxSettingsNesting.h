#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QList>

// Qt decodes a stored "@Variant(...)" value by recursion, one stack frame
// chain per nesting level: a list nested 100,000 deep ends the program
// before any caller can catch it. This reads a settings file's text as Qt's
// INI reader does and walks each stored value's structure, without
// decoding the containers, to measure how deep it nests first.
class uxSettingsNesting
{
public:
    // No value the program stores nests deeper than a few levels.
    static const int kMostNesting = 64;

    struct StoredValue
    {
        QByteArray bytes; // the serialized variant, as Qt hands it to its stream
        QDataStream::Version version;
    };

    // Every serialized value of an INI file's text, also those Qt would not
    // decode: list elements and values that hold such a value further in.
    static QList<StoredValue> storedValues(const QByteArray& iniText);
    // How deep a serialized variant nests, counted until it passes limit.
    static int nesting(const StoredValue& value, int limit = kMostNesting);
    // Whether any value of the file nests deeper than kMostNesting.
    static bool tooDeep(const QByteArray& iniText);
};
