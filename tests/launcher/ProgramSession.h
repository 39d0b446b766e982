/*
 * Launches a program confined to one home folder, waits for the JSON file it is told to write and
 * reads that back as a description of its window. sessionEnvironment builds the variables,
 * startAndProbe adds the probe path and starts the process, terminate ends it and settingsHold
 * then looks into the saved settings. A failed start, a timeout and unreadable JSON all come back
 * as an empty object, so callers test isEmpty before they go on.
 */
#pragma once

#include "TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/types.h>

// Starting the real program in a session of its own and asking it what it shows.
namespace ProgramSession {

// Polls every 100 ms; the check after the loop still finds a file that appeared during the last
// sleep.
inline bool waitForFile(const QString& path, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path) && t.elapsed() < ms)
        QThread::msleep(100);
    return QFile::exists(path);
}

// Searches the raw bytes of the .conf files at any depth, so the key counts wherever its text
// occurs, even inside a value.
inline bool settingsHold(const QString& key,
                         const QString& configHome = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")))
{
    QDirIterator it(configHome, {"*.conf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(key.toUtf8()))
            return true;
    }
    return false;
}

inline QJsonObject readProbe(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The environment of one user session on the display (or off screen).
inline QProcessEnvironment sessionEnvironment(const QString& display, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
    }
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    // The XDG rules ask for a runtime folder that only its owner can use.
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Runs given this environment directly carry no probe path; startAndProbe sets one on its own
    // copy.
    env.remove("VC_STARTUP_PROBE");
    return env;
}

// Starts the program and waits for its window's description.
inline QJsonObject startAndProbe(QProcess& program, const QString& path, QProcessEnvironment env,
                                 const QString& probe,
                                 QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels)
{
    env.insert("VC_STARTUP_PROBE", probe);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(channels);
    program.start(path, QStringList());
    // The program writes the probe whole, under its name at once.
    if (!program.waitForStarted() || !waitForFile(probe, TestEnv::kStateLimit))
        return QJsonObject();
    return readProbe(probe);
}

// Call it only on a running process: processId is 0 otherwise, and kill with 0 signals the
// caller's own process group.
inline bool terminate(QProcess& program)
{
    ::kill(pid_t(program.processId()), SIGTERM);
    return program.waitForFinished(15000);
}

} // namespace ProgramSession
