#pragma once

#include "TestEnv.h"
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace SignalWaits {

// Waits until the spy has seen nothing for `still` ms: what was already on
// its way when the engine was told to hold arrives first. False when the
// signals never stop within `ms`.
inline bool quiet(QSignalSpy& spy, int still, int ms = TestEnv::kStateLimit)
{
    QElapsedTimer total, since;
    total.start();
    since.start();
    int seen = spy.count();
    while (since.elapsed() < still) {
        if (total.elapsed() > ms)
            return false;
        QTest::qWait(5);
        if (spy.count() != seen) {
            seen = spy.count();
            since.restart();
        }
    }
    return true;
}

} // namespace SignalWaits
