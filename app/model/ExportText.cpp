/*
 * Flattens text for export character by character, so the length stays the same and a CR LF pair
 * becomes two blanks.
 */
#include "ExportText.h"

namespace ExportText {

QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace ExportText
