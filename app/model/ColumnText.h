#pragma once

#include <QString>

// Cell texts shared by the list items.
namespace ColumnText {

// "hh:mm:ss" of whole seconds; negative and non-finite lengths show as 0.
QString duration(double seconds);

// "w*h", or empty when either side is 0.
QString resolution(int width, int height);

} // namespace ColumnText
