#pragma once

#include <QString>
#include <QStringList>

// A test that runs a program of the build as another, unprivileged user
// (setpriv) needs that program where the user can reach it: a checkout under
// a private folder (a clone under /root, mode 700, as on a fresh CI machine)
// is out of its reach, and so is the test's own run folder.
namespace ReachableCopy {

// A copy of the program's folder (the program and the modules beside it),
// of the tree's engine libraries (../lib), programs and their library
// (../bin) and of its resources (../Resources), in a folder under the system's temporary folder that
// every user may enter and read, kept until the test program ends. The
// copied program's path; empty when the copy failed.
QString of(const QString& program);

// What the copy's run needs in its environment besides the caller's: the
// sanitizer build's leak suppressions, which the tests name by a file of
// the checkout, are built into each program as well.
QStringList environment();

} // namespace ReachableCopy
