#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QScrollArea;
class QWidget;

// A window whose wrapped text sits in a scroll area grows until every line
// shows, bounded by the screen; what the screen cannot hold scrolls.
namespace TextFitting {

// The box grown by what the text lacks, at most to the room the screen has.
QSize grownToFit(const QSize& box, const QSize& shownText, const QSize& neededText, const QSize& room);

// The text with places to break in its long runs: after each separator of a
// path, and every few characters of a long name, so that a line breaks inside
// the path and the words around it stay whole. Nothing else changes.
QString breakable(const QString& text);

// Shows a plain text in a label that wraps in a scroll area: breakable in a
// long path, read by assistive tools as written, and held as wide as its
// longest word. Rich text is shown as it is.
void setText(QScrollArea* area, QLabel* label, const QString& text);

// Keeps the label as wide as its longest word, so that a long unbroken name
// scrolls sideways instead of being cut. Call after each new text.
void holdLongestWord(QScrollArea* area, QLabel* label);

// Grows window to the label's wrapped lines, by one rule for every box and
// language: a name broken inside takes the screen's width first. Call before
// the window is placed (in its showEvent), so that it centres the final size.
void fitWindow(QWidget* window, QScrollArea* area, QLabel* label);

} // namespace TextFitting
