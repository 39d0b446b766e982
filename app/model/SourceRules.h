#pragma once

#include <QByteArray>
#include <QString>

// Whether a source can be converted to a target: the rules shared by the
// profile check and the check of an existing output, tested in this order.
namespace SourceRules {

struct Source
{
    bool hasVideo = false;
    bool hasAudioStream = false; // the file itself carries audio
    bool hasAudioToTake = false; // audio of the file or of its external files
    QByteArray chosenCodec;      // of the chosen stream, or the first one
    int chosenChannels = -1;     // of exactly the chosen stream; -1 none
};

struct Target
{
    QString formatExt;
    QString formatName;
    bool audioOnly = false;
    int channels = 0;
};

enum Refusal
{
    None,
    PspNeedsVideoAndAudio,
    WmaproOneChannel,
    DvNeedsVideo,
    AudioOutputNeedsAudio,
    ChannelsDiffer
};

// The first rule that refuses; the channel rule is left out when
// matchChannels is false (the caller picks a fitting track instead).
Refusal check(const Source& source, const Target& target, bool matchChannels);

} // namespace SourceRules
