#pragma once

#include <QString>

// Texts written into line-based export files.
namespace ExportText {

// The text with every tab and line break made a blank, so that it stays one
// field of one line.
QString oneLine(QString text);

} // namespace ExportText
