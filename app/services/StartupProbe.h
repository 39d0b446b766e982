#pragma once

class QWidget;

// For the start-up test: when VC_STARTUP_PROBE names a file, the shown main
// window is described there as JSON (title, menus, size, where its close
// button is) beside a picture of it (the same name with ".png"). Does
// nothing otherwise.
namespace StartupProbe {

void arm(QWidget* window);

} // namespace StartupProbe
