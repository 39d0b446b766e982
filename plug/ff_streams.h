#pragma once

// Which streams a conversion writes. The converter builds its command lines
// by these rules and the editors show the output by them: one rule for both.

#include "ff_records.h"

namespace ff_streams {

inline bool HasVideo(const CIInput& in)
{
    return (in.flags & CI_FLAG_VIDEO_INDEX) && in.videoIdx != -1;
}

inline bool HasAudio(const CIInput& in)
{
    return (in.flags & CI_FLAG_AUDIO_INDEX) && in.audioIdx != -1;
}

// What the output keeps of the streams its inputs chose.
inline void Keep(const COOutput& out, bool* audio, bool* video)
{
    if (out.outputControl == CO_AUDIO_ONLY)
        *video = false;
    if (out.outputControl == CO_VIDEO_ONLY)
        *audio = false;
}

} // namespace ff_streams
