#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

// Where a test needs what only root has here (other users' ids, mounts,
// loop devices) and cannot have it. CI runs as root, where every such test
// must run: there it fails with the reason; an ordinary user's run skips it
// saying why.
#define VC_CANNOT_RUN_HERE(reason)                                                                           \
    do {                                                                                                     \
        if (geteuid() == 0)                                                                                  \
            FAIL() << "cannot run as root here: " << reason;                                                 \
        GTEST_SKIP() << reason;                                                                              \
    } while (0)
