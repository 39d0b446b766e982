#pragma once

#include <QSize>

class QLabel;
class QScrollArea;
class QWidget;

// A window whose wrapped text sits in a scroll area grows until every line
// shows, bounded by the screen; what the screen cannot hold scrolls.
namespace TextFitting {

// The box grown by what the text lacks, at most to the room the screen has.
QSize grownToFit(const QSize& box, const QSize& shownText, const QSize& neededText, const QSize& room);

// Keeps the label as wide as its longest word, so that a long unbroken name
// scrolls sideways instead of being cut. Call after each new text.
void holdLongestWord(QScrollArea* area, QLabel* label);

// Grows window to the label's wrapped lines. Call before the window is
// placed (in its showEvent), so that it centres the final size.
void fitWindow(QWidget* window, QScrollArea* area, QLabel* label);

} // namespace TextFitting
