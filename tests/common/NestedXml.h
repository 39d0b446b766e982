#pragma once

#include <QByteArray>

// XML texts whose elements nest as deep as asked, as a handed file does.
namespace NestedXml {

// As deep as the handed profile file that ended every start of the program.
const int kHandedDepth = 60000;

// <root>, what goes first in it (`first`, nesting no deeper than the root's
// child), then elements nested until the document is `depth` deep.
inline QByteArray document(const QByteArray& root, const QByteArray& first, int depth)
{
    const int levels = depth - 1;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">" + first +
           QByteArray("<n>").repeated(levels) + QByteArray("</n>").repeated(levels) + "</" + root + ">\n";
}

} // namespace NestedXml
