#pragma once

// One audio stream of a disc source, as the track choosers list it.
struct CI_AudioInfo
{
    int id = 0;
    char codec[32] = {};
    char language[10] = {};
};
