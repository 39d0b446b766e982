#pragma once

class FfVideoModelItem;

// The mark a list row's Type column shows, decided from the entry alone.
namespace ListRowRules {

enum OutputMark
{
    NoMark,
    Mark2D,
    Mark3D,
    MarkAudio
};
// The kind of the entry's first output: audio when the output or the source
// has no picture, 3D when the source has 3D on with a 3D output mode.
OutputMark outputMark(FfVideoModelItem* item);

} // namespace ListRowRules
