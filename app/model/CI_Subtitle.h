#pragma once

// One subtitle stream of a disc source.
struct CI_Subtitle
{
    int id = 0;
    char language[10] = {};
};
