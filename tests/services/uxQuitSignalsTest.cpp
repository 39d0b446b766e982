/*
 * Raises real signals in the test process and checks that uxQuitSignals turns them into a
 * quitRequested signal, delivered only once the event loop runs. Signals that arrive before that
 * are merged into one.
 */
#include "uxQuitSignals.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Passing a null new action makes sigaction only report the current handler.
void (*currentHandler(int number))(int)
{
    struct sigaction action = {};
    ::sigaction(number, nullptr, &action);
    return action.sa_handler;
}

} // namespace

TEST(QuitSignals, TermIntHupAndQuitReachTheEventLoopAndTheDefaultsReturnAfterwards)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        {
            uxQuitSignals watcher;
            ASSERT_TRUE(watcher.isInstalled());
            QSignalSpy spy(&watcher, &uxQuitSignals::quitRequested);
            ASSERT_EQ(::raise(number), 0);
            // Handled without ending the process; the quit comes from the event loop.
            EXPECT_TRUE(spy.isEmpty());
            ASSERT_TRUE(spy.wait(TestEnv::kStateLimit)) << number;
            ASSERT_EQ(spy.size(), 1);
            EXPECT_EQ(spy.first().first().toInt(), number);
        }
        // The inner scope has destroyed the watcher, which must have restored the default.
        EXPECT_EQ(currentHandler(number), SIG_DFL) << number;
    }
}

TEST(QuitSignals, SeveralSignalsBeforeTheLoopRunsGiveOneQuit)
{
    uxQuitSignals watcher;
    QSignalSpy spy(&watcher, &uxQuitSignals::quitRequested);
    ::raise(SIGTERM);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    ASSERT_TRUE(spy.wait(TestEnv::kStateLimit));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.size(), 1);
    // The merged quit carries the number raised last.
    EXPECT_EQ(spy.first().first().toInt(), SIGINT);
}
