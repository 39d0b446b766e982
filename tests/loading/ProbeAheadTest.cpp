#include "ProbeAhead.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

namespace {

// A probe that names the file it was given and counts its calls per file and
// the threads it ran on.
struct CountingProbe
{
    QMutex lock;
    QStringList probed;
    QSet<QThread*> threads;

    ProbeAhead::Probe probe()
    {
        return [this](const QString& path) {
            {
                QMutexLocker locked(&lock);
                probed << path;
                threads << QThread::currentThread();
            }
            ProbeAhead::Result result;
            result.ok = !path.startsWith(QLatin1String("bad"));
            result.reason = "reason of " + path;
            return result;
        };
    }
};

struct AskCase
{
    const char* name;
    QStringList queued;
    QStringList asked;
};

} // namespace

class ProbeAheadOrder : public ::testing::TestWithParam<AskCase>
{
};

// Each ask gets the result of the file it names, whatever was queued, and no
// file asked for is probed more than once on the probe threads.
TEST_P(ProbeAheadOrder, EachAskGetsItsOwnFilesResult)
{
    const AskCase& c = GetParam();
    CountingProbe counting;
    {
        ProbeAhead ahead(counting.probe(), 2, 3);
        ahead.queue(c.queued);
        for (const QString& path : c.asked) {
            const ProbeAhead::Result result = ahead.take(path);
            EXPECT_EQ(result.reason.toStdString(), ("reason of " + path).toStdString());
            EXPECT_EQ(result.ok, !path.startsWith(QLatin1String("bad")));
        }
    }
    for (const QString& path : c.asked)
        EXPECT_EQ(counting.probed.count(path), 1) << path.toStdString();
    // Files asked for in queued order are probed ahead, not by the asker.
    if (c.queued == c.asked) {
        EXPECT_FALSE(counting.threads.contains(QThread::currentThread()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Asks, ProbeAheadOrder,
    ::testing::Values(
        AskCase{"InOrder", {"a", "bad1", "c", "d", "e", "f", "g"}, {"a", "bad1", "c", "d", "e", "f", "g"}},
        AskCase{"SomeGoneFromTheFolder", {"a", "b", "c", "d", "e"}, {"a", "d", "e"}},
        AskCase{"NotQueued", {"a", "b"}, {"x", "a", "y", "b"}}, AskCase{"NothingQueued", {}, {"a", "b"}}),
    [](const ::testing::TestParamInfo<AskCase>& asked) { return std::string(asked.param.name); });

// Leaving before every queued file was asked for (a cancelled add) waits for
// the probes running and starts no more than the window allows.
TEST(ProbeAhead, StopsEarlyWithoutProbingTheWholeQueue)
{
    CountingProbe counting;
    QStringList queued;
    for (int i = 0; i < 100; ++i)
        queued << QString("file%1").arg(i);
    {
        ProbeAhead ahead(counting.probe(), 2, 3);
        ahead.queue(queued);
        EXPECT_EQ(ahead.take("file0").reason.toStdString(), "reason of file0");
    }
    EXPECT_LE(counting.probed.size(), 1 + 3);
}
