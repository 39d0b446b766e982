#pragma once

#include <initializer_list>

class QWidget;

namespace SameWidth {

// Gives each widget a minimum width of the widest size hint among them, so
// that showing one in place of another (Pause for Play) leaves the row, and
// the window, as wide as it was. Call again after the texts change.
void apply(std::initializer_list<QWidget*> widgets);

} // namespace SameWidth
