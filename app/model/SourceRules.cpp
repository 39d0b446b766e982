/*
 * Tests a source against a target rule by rule; when several rules refuse, their order decides
 * which reason is returned.
 */
#include "SourceRules.h"

namespace SourceRules {

Refusal check(const Source& source, const Target& target, bool matchChannels)
{
    if (target.formatExt == QLatin1String(".mp4") && target.formatName == QLatin1String("psp") &&
        (!source.hasVideo || !source.hasAudioStream))
        return PspNeedsVideoAndAudio;
    if (source.chosenCodec == "wmapro_dmo" && target.channels == 1)
        return WmaproOneChannel;
    if (target.formatExt == QLatin1String(".dv") && !source.hasVideo)
        return DvNeedsVideo;
    if (target.audioOnly && !source.hasAudioToTake)
        return AudioOutputNeedsAudio;
    // A 6-channel target refuses a stereo stream, but a stereo target takes a 6-channel one; an
    // unknown count (-1) passes.
    if (matchChannels && target.channels >= 3 && source.chosenChannels >= 0 &&
        source.chosenChannels != target.channels)
        return ChannelsDiffer;
    return None;
}

} // namespace SourceRules
