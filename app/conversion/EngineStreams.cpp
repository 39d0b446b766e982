#include "EngineStreams.h"

#include "ff_records.h"

#include <algorithm>

namespace EngineStreams {

void toStreamNumbers(CIInput& input)
{
    const AVFileMediaInfo& media = input.mediaInfo;
    if (media.videoCount > 0 && input.videoIdx >= 0 && input.videoIdx == media.videoId)
        input.videoIdx = media.videoIndex;
    if (input.hasExtAudio || input.audioIdx < 0)
        return;
    const int count = std::min(std::max(input.mediaInfo.audioCount, 0), int(AV_MAX_AUDIO_STREAMS));
    for (int i = 0; i < count; ++i) {
        if (input.mediaInfo.audio[i].id == input.audioIdx) {
            input.audioIdx = input.mediaInfo.audio[i].index;
            return;
        }
    }
}

} // namespace EngineStreams
