#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Acting as other users, for root running the tests.
namespace OtherUsers {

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

} // namespace OtherUsers
