#pragma once

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// Where a test needs a facility this machine does not give (other users' ids,
// a mount namespace, mounts, loop devices) and cannot make it: it skips,
// saying what is missing. CI says with CI=true that its machine has them all:
// there such a test fails with the reason instead.
namespace RootOnly {
inline bool machineMustHaveEverything()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}
} // namespace RootOnly

#define VC_CANNOT_RUN_HERE(reason)                                                                           \
    do {                                                                                                     \
        if (RootOnly::machineMustHaveEverything())                                                           \
            FAIL() << "this machine must have what the test needs (CI=true), and lacks: " << reason;         \
        GTEST_SKIP() << "cannot run here: " << reason;                                                       \
    } while (0)
