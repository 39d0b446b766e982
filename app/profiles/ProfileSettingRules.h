#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The value rules of the profile settings dialog, apart from its widgets.
namespace ProfileSettingRules {

struct OptionEntry
{
    QString value;
    QString label;
    bool operator==(const OptionEntry& o) const { return value == o.value && label == o.label; }
};

// Splits an option list at "," keeping empty parts; each part is split at "$"
// into value and label unless splitAtDollar is false (frame sizes), in which
// case the whole part is both.
QVector<OptionEntry> parseOptionList(const QString& text, bool splitAtDollar = true);

// The first piece of an option as a decimal number, 0 when it is not one.
int optionNumber(const QString& value);

// "W*H": two even numbers, width 64..1920 and height 64..1280.
bool readFrameSize(const QString& text, int& width, int& height);

// The display aspect typed or chosen; autoText is the translated "Auto",
// which stands for 0:0. False when the text gives no usable ratio.
bool readAspect(const QString& text, const QString& autoText, int& width, int& height);

// Divides both by their greatest common divisor; false, both unchanged, when
// either is 0 or below.
bool CalcPrimeNumber(int& a, int& b);

bool isAudioParameterValid(const QString& codec, int sampleRate, int channels, int bitrate, QString& message);

// The audio codecs that may carry 5.1 sound, as option-list entries.
QStringList surroundCodecEntries();
bool supports51Channels(const QString& codec);
bool refusesMono(const QString& codec);

// Where the channel list moves after the user picks a codec; -1 for no move.
int channelIndexAfterCodecChange(const QString& codec, int channelValue, int channelIndex, int channelCount);

struct ChannelPick
{
    bool warn = false;
    int index = -1; // the entry to move to, -1 for no move
};
// What follows the user's pick of channel entry channelIndex.
ChannelPick channelPickCheck(const QString& codec, int channelValue, int channelIndex, int channelCount);

} // namespace ProfileSettingRules
