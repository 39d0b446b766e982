#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace TestEnv {

// A folder that lives for the whole test run and is removed at its end.
QString runDir();

// A fresh empty folder under runDir().
QString newDir(const QString& name);

// The folder of media made once and kept between runs (named fixtures, the
// clip cache): the build folder's own, or VC_TEST_MEDIA_DIR's, which CI's two
// builds share, as what the tools make does not depend on the build.
QString keptMediaDir(const QString& name);

// The file or folder at `path`, made by make(into) once for every process of
// every test program and kept: one process makes it under a name of its own
// beside it while the others wait, and it takes its name whole, so that a
// name that is there is complete. Empty when it cannot be made.
QString madeAt(const QString& path, const std::function<bool(const QString&)>& make);

// The file or folder `name` made by make(path) once for every process of every test
// program, in a folder kept between runs for its maker (a source file of the
// tests, whose content versions the folder: a changed maker makes its files
// again); empty when it cannot be made.
QString madeOnce(const QString& maker, const QString& name, const std::function<bool(const QString&)>& make);

// The bytes of a file, empty when it cannot be read.
QByteArray readFile(const QString& path);

// Replaces a file's content; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);

// Runs a program and returns its exit code (-1 when it could not start or
// timed out); output is appended to *output when given. A program of the
// sanitizer build that ends on a finding fails the test, with its report.
int run(const QString& program, const QStringList& args, QString* output = nullptr, int timeoutMs = 60000,
        const QStringList& extraEnv = QStringList());

// How long a test waits for a state it needs. Reached only when the state
// never comes: a loaded machine running the sanitizer build takes many times
// the usual while.
constexpr int kStateLimit = 60000;

// Runs events (deferred deletes too) until done says so or ms have passed.
// True as soon as done answers true once: a condition that holds only for a
// moment (a frame handed over while the next is stored) still counts.
bool waitFor(const std::function<bool()>& done, int ms = kStateLimit);

} // namespace TestEnv
