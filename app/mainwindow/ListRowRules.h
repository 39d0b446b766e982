#pragma once

class FfVideoModelItem;

// What a list row's buttons and marks may offer, decided from the entry
// alone: the row buttons and the Type column ask here.
namespace ListRowRules {

// Every entry moves but a DVD chapter container.
bool canMove(const FfVideoModelItem* item);
// Every entry goes but DVD chapters and chapter containers.
bool canRemove(const FfVideoModelItem* item);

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
