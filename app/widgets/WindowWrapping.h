#pragma once

#include <QString>
#include <Qt>

class QCloseEvent;
class QEvent;
class QObject;
class QWidget;
class uxWidgetFrame;

// What the framework's wrapping windows (a dialog, a widget and a main window
// around a content window) share: the window buttons and title taken over
// from the content, the frame with its title bar, and closing through it.
namespace WindowWrapping {

// The window-button hints: system menu, minimise, maximise and close.
constexpr Qt::WindowFlags kButtonHints = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// The wrapper's flags with the button hints of the content (and, when asked,
// its stays-on-top hint; the wrapper's own stays as it was).
Qt::WindowFlags mergedFlags(Qt::WindowFlags own, Qt::WindowFlags content, bool takeStaysOnTop);

// Gives window the merged flags, also in its "windowFlags" property.
void takeContentFlags(QWidget* window, const QWidget* content, bool takeStaysOnTop);

// Puts content below the frame's title bar (hidden unless showTitle) in a
// client frame named clientName, all in window's own vertical layout, and
// makes window follow the content's title and icon. Returns the frame.
uxWidgetFrame* adopt(QWidget* window, QWidget* content, bool showTitle, const QString& clientName,
                     bool resizable);

// For the window's event filter: copies a title or icon change of the content.
void followContent(QWidget* window, QWidget* content, QObject* watched, QEvent* event);

// Closing the window asks the content first; it stays open when the content refuses.
void closeThroughContent(QWidget* content, QCloseEvent* event);

} // namespace WindowWrapping
