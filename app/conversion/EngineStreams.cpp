#include "EngineStreams.h"

#include "ff_records.h"

#include <algorithm>

namespace EngineStreams {

namespace {

// The stream number of the probed stream with the chosen id; a choice no
// stream has is left as it is.
template <typename Stream> int numberOf(int chosen, const Stream* streams, int count, int most)
{
    if (chosen < 0)
        return chosen;
    count = std::min(std::max(count, 0), most);
    for (int i = 0; i < count; ++i) {
        if (streams[i].id == chosen)
            return streams[i].index;
    }
    return chosen;
}

} // namespace

void toStreamNumbers(CIInput& input)
{
    const AVFileMediaInfo& media = input.mediaInfo;
    if (media.videoCount > 0 && input.videoIdx >= 0 && input.videoIdx == media.videoId)
        input.videoIdx = media.videoIndex;
    if (!input.hasExtAudio)
        input.audioIdx = numberOf(input.audioIdx, media.audio, media.audioCount, int(AV_MAX_AUDIO_STREAMS));
    input.subIdx = numberOf(input.subIdx, media.subtitle, media.subtitleCount, int(AV_MAX_SUBTITLE_STREAMS));
}

} // namespace EngineStreams
