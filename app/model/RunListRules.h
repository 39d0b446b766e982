#pragma once

// What the run list does with one item of the conversion list, from its type,
// its number of ticked outputs and its check state (0, 1, 2).
namespace RunListRules {

struct Step
{
    bool prepare = false;           // prepared for the output folder
    bool walkRows = false;          // its rows are visited
    bool prepareOutputRows = false; // its output rows are prepared, though not walked
};

Step step(int itemType, int tickedOutputs, int checkState);

// Whether the convertibility and codec checks look at the item, and whether
// they go on into its rows.
bool isAsked(int tickedOutputs, int checkState);
bool walksRowsWhenChecking(int itemType, int checkState);

} // namespace RunListRules
