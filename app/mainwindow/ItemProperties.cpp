/*
 * Turns one conversion input into the texts shown for its properties. of() starts from empty(),
 * which lays out every key with a blank text, and fills in what the input has: file, trim, effect,
 * crop and mark values first, then video, then the audio that chosenAudio picks. Raw rates and
 * codec names are kept in the result beside the finished texts. The wording helpers also stand on
 * their own, for callers that want other Words or a readable channel layout.
 */
#include "ItemProperties.h"

#include "RecordText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtGlobal>

namespace ItemProperties {

namespace {

// Sets both the keys and their order. set() drops a key that is not listed here without a word, so
// a new property must be added here as well.
const char* const kKeys[] = {"Video Encoder",
                             "Resolution",
                             "Frame Rate",
                             "Video Bitrate",
                             "Audio Encoder",
                             "Sample Rate",
                             "Channels",
                             "Audio Bitrate",
                             "In File",
                             "Trim Length",
                             "Trim Time Start",
                             "Trim Time Offset",
                             "Effect Brightness",
                             "Effect Contrast",
                             "Effect Hue",
                             "Effect Saturation",
                             "Effect Volume",
                             "Effect Deinterlace",
                             "Crop H",
                             "Crop W",
                             "Crop X",
                             "Crop Y",
                             "Mark Transparency",
                             "Mark W",
                             "Mark X",
                             "Mark Y",
                             "Mark File",
                             "Zoom"};

// Takes the field as an array; a plain pointer does not compile.
template <std::size_t N> QString latin1(const char (&field)[N])
{
    return QString::fromLatin1(RecordText::read(field));
}

void set(Values& values, const char* key, const QString& text)
{
    const int at = values.keys.indexOf(QLatin1String(key));
    if (at >= 0)
        values.texts[at] = text;
}

} // namespace

// An unknown key gives index -1, for which value() returns an empty string.
QString Values::text(const char* key) const
{
    return texts.value(keys.indexOf(QLatin1String(key)));
}

// Whole rates are written without decimals, others with three: 25/1 gives 25, 30000/1001 gives
// 29.970.
QString frameRateText(int num, int den, Words words)
{
    if (den == 0)
        return RateTexts::notAvailable(words);
    const double rate = double(num) / double(den);
    const long long whole = (long long)num / den;
    // Compares in thousandths, cut off rather than rounded, so a rate less than a thousandth above
    // a whole number counts as whole: 25.0004 becomes 25000 and is shown as 25.
    if ((long long)(rate * 1000.0) == whole * 1000)
        return RateTexts::framesPerSecond(QString::number(whole), words);
    return RateTexts::framesPerSecond(QString::number(rate, 'f', 3), words);
}

QString kbpsText(int bitsPerSecond, Words words)
{
    // Streams in containers such as Matroska carry no rate of their own.
    if (bitsPerSecond <= 0)
        return RateTexts::notAvailable(words);
    // The division drops the remainder: 191999 is shown as 191.
    return RateTexts::kilobitsPerSecond(bitsPerSecond / 1000, words);
}

// Tries the exact names first, then the name without its bracketed suffix, then a bare channel
// count. The order matters only in that each test returns at once; what none of them knows is
// returned unchanged.
QString channelsWord(const QString& layout)
{
    if (layout == QLatin1String("mono"))
        return QCoreApplication::translate("ItemProperties", "Mono");
    if (layout == QLatin1String("stereo"))
        return QCoreApplication::translate("ItemProperties", "Stereo");
    if (layout == QLatin1String("downmix"))
        return QCoreApplication::translate("ItemProperties", "Stereo (downmix)");
    // The named layouts of more channels are known by their counts.
    static const QPair<const char*, const char*> named[] = {
        {"quad", "4.0"}, {"hexagonal", "6.0"}, {"octagonal", "8.0"}, {"hexadecagonal", "16.0"}};
    const QString base = layout.section(QLatin1Char('('), 0, 0);
    for (const auto& n : named) {
        if (base == QLatin1String(n.first))
            return QLatin1String(n.second);
    }
    // "5.1(side)" and "5.1(back)" are both 5.1 to the user.
    static const QRegularExpression count(QStringLiteral("^[0-9]+\\.[0-9]$"));
    // Exactly one digit may follow the dot, so a name such as "5.1.2" does not match and reaches
    // the end as it is.
    if (count.match(base).hasMatch())
        return base;
    // A layout of unknown order says only its count.
    static const QRegularExpression unordered(QStringLiteral("^([0-9]+) channels$"));
    // Matched against the whole layout, not the shortened base. "1 channels" becomes Mono, "3
    // channels" keeps its number in the translated phrase.
    if (const QRegularExpressionMatch m = unordered.match(layout); m.hasMatch())
        return m.captured(1) == QLatin1String("1")
                   ? QCoreApplication::translate("ItemProperties", "Mono")
                   : QCoreApplication::translate("ItemProperties", "%1 channels").arg(m.captured(1));
    return layout;
}

// audioIdx has two meanings: with external audio it is a position among the files, otherwise a
// stream's container id. In both, -1 takes the first. The result points into input, so it must not
// outlive it, and it is null when there is no audio to show.
const AVAudioInfo* chosenAudio(const CIInput& input)
{
    if (input.hasExtAudio) {
        // Keeps a count from the record within the array, whatever it says. With two files,
        // positions 0 and 1 are valid and 2 yields null.
        const int files = qBound(0, input.extCount, int(CI_MAX_EXT_AUDIO));
        const int chosen = input.audioIdx == -1 ? 0 : input.audioIdx;
        // An index past the files names none of them: no audio to show.
        if (chosen < 0 || chosen >= files)
            return nullptr;
        const AVFileMediaInfo& media = input.extAudio[chosen].mediaInfo;
        return media.audioCount > 0 ? &media.audio[0] : nullptr;
    }
    const AVFileMediaInfo& media = input.mediaInfo;
    const int count = qBound(0, media.audioCount, int(AV_MAX_AUDIO_STREAMS));
    if (count == 0)
        return nullptr;
    // The list keeps the chosen stream by its container id.
    for (int i = 0; input.audioIdx != -1 && i < count; ++i) {
        if (media.audio[i].id == input.audioIdx)
            return &media.audio[i];
    }
    // Reached for -1 and for an id that no stream has; unlike a wrong file position, a wrong id
    // still shows the first stream.
    return &media.audio[0];
}

// Keys and texts grow together and stay the same length; set() and text() rely on a key's index
// being valid for its text.
Values empty()
{
    Values values;
    for (const char* key : kKeys) {
        values.keys << QString::fromLatin1(key);
        values.texts << QString();
    }
    return values;
}

Values of(const CIInput& input)
{
    Values values = empty();
    // Six significant digits without trailing zeros: 12.5 stays "12.5", 3725.1234 becomes
    // "3725.12".
    const auto number = [](double value) { return QString::number(value, 'g', 6); };
    set(values, "In File", QString::fromUtf8(RecordText::read(input.file)).remove(QLatin1String("ufile:")));
    set(values, "Trim Length", number(input.trimLength));
    set(values, "Trim Time Start", number(input.trimStart));
    set(values, "Trim Time Offset", number(input.startOffset));
    set(values, "Effect Brightness", number(input.effect.brightness));
    set(values, "Effect Contrast", number(input.effect.contrast));
    set(values, "Effect Hue", number(input.effect.hue));
    set(values, "Effect Saturation", number(input.effect.saturation));
    set(values, "Effect Volume", QString::number(input.effect.volume));
    set(values, "Effect Deinterlace", QString::number(input.effect.deinterlace));
    set(values, "Crop H", QString::number(input.crop.height));
    set(values, "Crop W", QString::number(input.crop.width));
    set(values, "Crop X", QString::number(input.crop.left));
    set(values, "Crop Y", QString::number(input.crop.top));
    set(values, "Mark Transparency", QString::number(input.wmTrans));
    set(values, "Mark W", QString::number(input.wmW));
    set(values, "Mark X", QString::number(input.wmX));
    set(values, "Mark Y", QString::number(input.wmY));
    set(values, "Mark File", input.wmFile ? QString::fromLocal8Bit(input.wmFile) : QString());
    set(values, "Zoom", QString::number(input.zoom));

    const AVFileMediaInfo& media = input.mediaInfo;
    // Without a video stream the four video texts stay blank, though their keys remain in the
    // list.
    if (media.videoCount != 0) {
        values.videoCodec = latin1(media.videoCodec);
        values.resolution = QStringLiteral("%1*%2").arg(media.width).arg(media.height);
        values.hasVideo = true;
        values.fpsNum = media.fpsNum;
        values.fpsDen = media.fpsDen;
        values.videoBitrate = media.videoBitrate;
        // A ratio with a zero on either side counts as unknown and is left unset.
        if (media.darNum != 0 && media.darDen != 0)
            values.aspectRatio = QStringLiteral("%1:%2").arg(media.darNum).arg(media.darDen);
        set(values, "Video Encoder", values.videoCodec);
        set(values, "Resolution", values.resolution);
        set(values, "Frame Rate", frameRateText(media.fpsNum, media.fpsDen));
        set(values, "Video Bitrate", kbpsText(media.videoBitrate));
    }
    if (const AVAudioInfo* audio = chosenAudio(input)) {
        values.audioCodec = latin1(audio->codec);
        values.sampleRate = QStringLiteral("%1 Hz").arg(audio->sampleRate);
        // Holds the layout's own name; channelsWord is not applied here.
        values.channels = latin1(audio->channelLayout);
        values.hasAudio = true;
        values.audioBitrate = audio->bitrate;
        set(values, "Audio Encoder", values.audioCodec);
        set(values, "Sample Rate", values.sampleRate);
        set(values, "Channels", values.channels);
        set(values, "Audio Bitrate", kbpsText(audio->bitrate));
    }
    return values;
}

} // namespace ItemProperties
