#pragma once

class QWidget;

// For the start-up tests: when VC_STARTUP_PROBE names a file, the shown
// main window is described there as JSON (title, menus, position and size,
// where its close button and promotional link are) beside a picture of it
// (the same name with ".png"). Does nothing otherwise.
namespace StartupProbe {

void arm(QWidget* window);

} // namespace StartupProbe
