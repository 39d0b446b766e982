/*
 * Turns option text from the profile settings into numbers and tests audio choices against fixed
 * tables. The readers take a text apart, check it and write to their reference arguments after the
 * checks pass, so a refused text leaves the caller's values alone. Bitrate checks run from
 * isAudioParameterValid to a limit table or to mp2Valid and hand back a translated message with a
 * refusal. The channel rules tie a codec to the channel counts it accepts and suggest a
 * neighbouring list entry. Nothing is remembered between calls.
 */
#include "ProfileSettingRules.h"

#include "RateTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace ProfileSettingRules {

namespace {

// The part before "$" is the codec name that gets compared, the rest a label. A name may stand
// here more than once, as pcm_s16le does.
const char* const k51Codecs[] = {
    "libfaac$AAC", "pcm_s16le$PCM s16le", "pcm_s16be$AIFF", "pcm_s16be$AU",         "pcm_s16le$WAV",
    "ac3$AC3",     "wmapro_dmo$WMA9",     "flac$FLAC",      "pcm_s24be$AIFF 24bit", "pcm_s24le$WAV 24bit"};

// Bitrate bounds for one exact sample rate. Callers multiply them by 1000, since bitrates arrive
// in bits per second.
struct Limit
{
    int sampleRate;
    int low;  // kbps
    int high; // kbps
};

// These bounds are per channel: at 44100 two channels may reach 2 * 264 = 528 kbps.
const Limit kFaacPerChannel[] = {
    {16000, 0, 96}, {22050, 0, 132}, {32000, 0, 192}, {44100, 0, 264}, {48000, 0, 288}};
const Limit kAc3[] = {
    {16000, 16, 224}, {22050, 16, 224}, {32000, 32, 448}, {44100, 32, 448}, {48000, 32, 448}};

// Null means the rate has no row, which isAudioParameterValid takes as nothing to object to.
template <size_t N> const Limit* findLimit(const Limit (&table)[N], int sampleRate)
{
    for (const Limit& l : table) {
        if (l.sampleRate == sampleRate)
            return &l;
    }
    return nullptr;
}

bool fail(QString& message, const QString& text)
{
    message = text;
    return false;
}

QString bitrateAbove(int kilobits)
{
    return QCoreApplication::translate("FfProfileSettingDlg", "Audio Bitrate is larger than %1.")
        .arg(RateTexts::kilobitsPerSecond(kilobits));
}

QString bitrateBelow(int kilobits)
{
    return QCoreApplication::translate("FfProfileSettingDlg", "Audio Bitrate is smaller than %1.")
        .arg(RateTexts::kilobitsPerSecond(kilobits));
}

// Hundredths as a whole number; text that is not a number counts as 0.
int hundredths(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0 || v > 1e6)
        return 0;
    // Rounding matters because 1.15 * 100 comes out slightly under 115 in binary; a plain cast
    // would give 114.
    return static_cast<int>(std::lround(v * 100));
}

bool mp2Valid(int sampleRate, int bitrate, QString& message)
{
    // At these two rates the step widens from 8000 to 16000 once the bitrate reaches 64000: 56000
    // passes, 72000 is refused because 8000 is left over.
    if (sampleRate == 16000 || sampleRate == 22050) {
        if (bitrate >= 64000) {
            if (bitrate % 16000 != 0)
                return fail(message, QCoreApplication::translate("FfProfileSettingDlg",
                                                                 "Audio Bitrate must be multiples of 16."));
            if (bitrate > 160000)
                return fail(message, bitrateAbove(160));
            return true;
        }
        if (bitrate % 8000 != 0)
            return fail(message, QCoreApplication::translate("FfProfileSettingDlg",
                                                             "Audio Bitrate must be multiples of 8."));
        // Zero is a multiple of 8000, so it gets past the step test and is caught here.
        if (bitrate < 8000)
            return fail(message, bitrateBelow(8));
        return true;
    }
    if (sampleRate == 32000 || sampleRate == 44100 || sampleRate == 48000) {
        if (bitrate % 16000 != 0)
            return fail(message, QCoreApplication::translate("FfProfileSettingDlg",
                                                             "Audio Bitrate must be multiples of 16."));
        if (bitrate > 384000)
            return fail(message, bitrateAbove(384));
        if (bitrate < 32000)
            return fail(message, bitrateBelow(32));
    }
    return true;
}

} // namespace

QVector<OptionEntry> parseOptionList(const QString& text, bool splitAtDollar)
{
    QVector<OptionEntry> entries;
    // An empty text still yields one entry, with empty value and label.
    const QStringList parts = text.split(',', Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (!splitAtDollar) {
            entries.append({part, part});
            continue;
        }
        const QStringList pieces = part.split('$');
        // value() gives an empty string for a missing piece, so "flac" alone gets an empty label.
        // Pieces after a second "$" are dropped.
        entries.append({pieces.value(0), pieces.value(1)});
    }
    return entries;
}

int optionNumber(const QString& value)
{
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    return ok ? n : 0;
}

bool readFrameSize(const QString& text, int& width, int& height)
{
    const QStringList parts = text.split('*', Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    const int w = optionNumber(parts[0]);
    const int h = optionNumber(parts[1]);
    // A piece that is not a number came back as 0 and fails the lower bound of 64.
    if (w % 2 != 0 || h % 2 != 0 || w < 64 || w > 1920 || h < 64 || h > 1280)
        return false;
    width = w;
    height = h;
    return true;
}

bool readAspect(const QString& text, const QString& autoText, int& width, int& height)
{
    if (text == autoText) {
        width = 0;
        height = 0;
        return true;
    }
    const QStringList parts = text.split(':', Qt::KeepEmptyParts);
    int w = 0;
    int h = 0;
    // "1.33" and "1.33:1" both give 4:3 here; going through hundredths would give 133:100 instead.
    if (parts.size() == 1 || (parts.size() == 2 && parts[1] == "1")) {
        if (parts[0] == "1.33") {
            w = 4;
            h = 3;
        } else if (parts[0] == "1.77") {
            w = 16;
            h = 9;
        } else if (parts.size() == 1) {
            w = hundredths(parts[0]);
            h = 100;
            CalcPrimeNumber(w, h);
        }
    }
    // Two-part texts not matched above arrive with w still 0: "2.35:1" becomes 235:100 and then
    // 47:20, "16:9" becomes 1600:900 and then 16:9.
    if (parts.size() == 2 && w == 0) {
        w = hundredths(parts[0]);
        h = hundredths(parts[1]);
        CalcPrimeNumber(w, h);
    }
    // Unreadable or zero parts end here, as do texts with three or more parts, which leave both
    // numbers at 0.
    if (w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

// Euclid's algorithm: 235 and 100 leave the remainders 35, 30, 5 and 0, so x ends as 5 and the
// pair becomes 47 and 20. When a is the smaller, the first pass merely swaps the two.
bool CalcPrimeNumber(int& a, int& b)
{
    if (a <= 0 || b <= 0)
        return false;
    int x = a;
    int y = b;
    while (y != 0) {
        const int r = x % y;
        x = y;
        y = r;
    }
    a /= x;
    b /= x;
    return true;
}

// Codecs and sample rates without a rule pass. message is written on refusal alone, so after a
// true result it still holds its earlier text.
bool isAudioParameterValid(const QString& codec, int sampleRate, int channels, int bitrate, QString& message)
{
    if (codec == "libfaac") {
        const Limit* l = findLimit(kFaacPerChannel, sampleRate);
        if (!l)
            return true;
        // The limit is per channel, so without a channel there is nothing to divide by.
        if (channels <= 0)
            return fail(message, QCoreApplication::translate("FfProfileSettingDlg",
                                                             "Please choose the audio channels."));
        // With 600000 over 2 channels at 44100, each gets 300000, above 264000; the message then
        // names the total of 528 kbps.
        if (bitrate / channels > l->high * 1000)
            return fail(message, bitrateAbove(channels * l->high));
        return true;
    }
    if (codec == "ac3") {
        const Limit* l = findLimit(kAc3, sampleRate);
        if (!l)
            return true;
        if (bitrate > l->high * 1000)
            return fail(message, bitrateAbove(l->high));
        if (bitrate < l->low * 1000)
            return fail(message, bitrateBelow(l->low));
        return true;
    }
    if (codec == "mp2")
        return mp2Valid(sampleRate, bitrate, message);
    return true;
}

QStringList surroundCodecEntries()
{
    QStringList entries;
    for (const char* entry : k51Codecs)
        entries.append(QString::fromLatin1(entry));
    return entries;
}

bool supports51Channels(const QString& codec)
{
    for (const char* entry : k51Codecs) {
        if (QString::fromLatin1(entry).section('$', 0, 0) == codec)
            return true;
    }
    return false;
}

bool refusesMono(const QString& codec)
{
    return codec == "wmapro_dmo";
}

namespace {

// The neighbour in the preferred direction, the other one at the list's end,
// no move when the list has no neighbour.
int neighbour(int index, int count, bool forward)
{
    // With fewer than two entries the fallback step in the other direction would leave the list.
    if (count < 2 || index < 0 || index >= count)
        return -1;
    if (forward)
        return index + 1 < count ? index + 1 : index - 1;
    return index > 0 ? index - 1 : index + 1;
}

} // namespace

// Six channels step back and one channel steps forward, so for "mp2" with value 6 at index 2 of 3
// the result is 1. It is a single step, not a search: the new entry's channel count is not looked
// at.
int channelIndexAfterCodecChange(const QString& codec, int channelValue, int channelIndex, int channelCount)
{
    if (channelValue == 6 && !supports51Channels(codec))
        return neighbour(channelIndex, channelCount, false);
    if (channelValue == 1 && refusesMono(codec))
        return neighbour(channelIndex, channelCount, true);
    return -1;
}

ChannelPick channelPickCheck(const QString& codec, int channelValue, int channelIndex, int channelCount)
{
    ChannelPick pick;
    // This condition must match the two tests in channelIndexAfterCodecChange. A warning can still
    // come with index -1, when the list has no other entry.
    if ((channelValue == 6 && !supports51Channels(codec)) || (channelValue == 1 && refusesMono(codec))) {
        pick.warn = true;
        pick.index = channelIndexAfterCodecChange(codec, channelValue, channelIndex, channelCount);
    }
    return pick;
}

} // namespace ProfileSettingRules
