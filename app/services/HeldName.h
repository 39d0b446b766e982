#pragma once

#include <QByteArray>
#include <QString>

// Whether the program can name a file exactly. Qt reads each byte of a name
// that is not UTF-8 text as U+FFFD, so such a name reads, as text, like the
// valid name with U+FFFD in its place, which may be another file beside it:
// a name is held when its bytes come back from their text unchanged. The
// command-line tool judges the bytes it is given; the window, which is given
// text, judges every name its text may stand for.
class HeldName
{
public:
    static bool held(const QByteArray& name);
    // The first part of the path, with the folders before it, that its folder
    // lists under a name that is not held and reads as that part: the path
    // could lead to another file than the one listed. Empty when every part
    // is held exactly.
    static QString unheldPart(const QString& path);
};
