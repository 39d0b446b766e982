#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <sys/types.h>

// Acting as other users, for root running the tests.
namespace OtherUsers {

// The first id from "from" on that no account has.
uid_t unusedId(uid_t from);

// Runs work in a child of this process that acts as user, group and id
// alike, with no other groups, and gives back what work returned. Work runs
// in a copy of the process: a library's process-wide state and the ids it
// dropped stay there. False, with the reason in *said, when the child could
// not switch or did not end well.
bool inChildAs(uid_t user, const std::function<std::string()>& work, std::string* said);

// Another user's shell line, run in folder on cue: the side that needs the
// change at one moment of its run (a program the engine starts, or the
// runner itself) gives the cue and waits until the line ran. The cue lives
// in a folder of its own, so that folder holds nothing of it.
class ChangeOnCue
{
public:
    ChangeOnCue(uid_t user, const QString& folder, const QString& line);
    ~ChangeOnCue();
    bool started() { return m_process.waitForStarted(); }
    // The shell lines that give the cue and wait, for a program's script;
    // the last one fails when the change did.
    QByteArray cueLines() const;
    // Gives the cue and waits for the line; false when it failed or never
    // ran. Any user may give it.
    bool cue() const;
    // The line ran and succeeded.
    bool ran();

private:
    QString m_cues;
    QProcess m_process;
};

// The arguments of setpriv that run program as user, group and id alike,
// with no other groups.
QStringList asUser(uid_t user, const QString& program);

// The ffmpeg program, started once an unfinished output in folder has been
// swapped for a link; any user may run it.
QString programAfterTheSwap(const QString& dir, const QString& folder);

// Another user who may write folder: every unfinished output that appears
// there becomes a link to victim, until the swapper goes.
class PartialSwapper
{
public:
    PartialSwapper(uid_t user, const QString& folder, const QString& victim);
    ~PartialSwapper();
    bool started() { return m_process.waitForStarted(); }

private:
    QProcess m_process;
};

// Another user who may write folder keeps exchanging the name of every
// unfinished output there with a link of theirs to victim ("bait"), and
// back, until the object goes: the swap that can fall between the engine's
// last look at the name and the rename.
class NameExchanger
{
public:
    NameExchanger(uid_t user, const std::string& folder, const std::string& victim);
    ~NameExchanger();
    NameExchanger(const NameExchanger&) = delete;
    NameExchanger& operator=(const NameExchanger&) = delete;
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

} // namespace OtherUsers
