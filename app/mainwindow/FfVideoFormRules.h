#pragma once

#include <QString>

// Decisions of the list form's construction, apart from the widgets.
namespace FfVideoFormRules {

// The view mode a new form starts in (1 list, 2 report): the saved mode
// when the product lets the user switch and one was saved (3 is an older
// report mode), else the product's default.
int initialViewMode(int savedMode, int switchVideoShowMode, int defaultVideoShowMode);

// The getting-started page's border-image style from the product's four
// blank-separated border widths (top right bottom left); anything but four
// parts gives the stock widths.
QString gettingStartedStyleSheet(const QString& borderParam, const QString& resourceRoot);

} // namespace FfVideoFormRules
