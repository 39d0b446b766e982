#pragma once

// What the fake Blu-ray library saw, read by the tests through FakeBDStatsGet.
struct FakeBDStats
{
    int unicodeArg;
    int cacheInitCalls;
    int cacheInitLast;
    int cacheResets;
    int discOpens;
    int discCloses;
    void* lastClosedDisc;
    int fileOpens;
    int fileCloses;
    int badIndexSeen;
    char lastFileName[64];
};
