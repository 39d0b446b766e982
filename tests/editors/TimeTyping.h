#pragma once

#include <QPair>
#include <Qt>

#include <functional>
#include <vector>

class QWidget;

// Typing times into an editor's time fields as a user does, key by key, for
// the Clip dialog and the basic editor's trim page alike.
namespace TimeTyping {

struct Case
{
    const char* what;
    const char* field; // the time field's object name
    bool onSeconds;    // a double-click on the seconds first, else the cursor at the end
    const char* keys;  // '\b' is Backspace
    Qt::Key finish;    // Return, Tab (the focus leaving) or an arrow
    int wantStart, wantEnd;
};

// The cases the two editors share, in order, on a 6-second source whose
// section is the whole of it: each starts where the one before left off.
std::vector<Case> sixSecondCases();

// The start and end the editor holds.
using Range = std::function<QPair<int, int>()>;

// Types each case into the field under `root`: while the keys go in, the
// field shows what was typed and the editor keeps its range; the finishing
// key makes the range the case's.
void typeEach(QWidget* root, const std::vector<Case>& cases, const Range& range);

} // namespace TimeTyping
