/*
 * Measures the widgets in one pass and sets the widths in a second, because the widest hint is
 * known only after the last widget.
 */
#include "SameWidth.h"

#include <QWidget>

#include <algorithm>

namespace SameWidth {

void apply(std::initializer_list<QWidget*> widgets)
{
    int widest = 0;
    for (QWidget* w : widgets) {
        w->setMinimumWidth(0);
        widest = std::max(widest, w->sizeHint().width());
    }
    for (QWidget* w : widgets)
        w->setMinimumWidth(widest);
}

} // namespace SameWidth
