#pragma once

#include "RateTexts.h"
#include "ff_records.h"

#include <QString>
#include <QStringList>

// What the properties dialog shows and exports of one input record.
namespace ItemProperties {

// The export writes its words as they are here, whatever the language; the
// dialog shows them in the current language.
using RateTexts::Exported;
using RateTexts::Shown;
using RateTexts::Words;

// "25 fps" for whole rates, "29.970 fps" otherwise; "N/A" without a rate.
QString frameRateText(int num, int den, Words words = Exported);

// Bits per second as whole kilobits: "127 kbps"; "N/A" for a rate the probe
// does not know (0).
QString kbpsText(int bitsPerSecond, Words words = Exported);

// The user's word for the engine's channel layout ("stereo", "5.1(side)",
// "3 channels"), in the current language: "Stereo", "5.1", "3 channels".
// A layout without a word of its own shows as the engine names it.
QString channelsWord(const QString& layout);

// The audio stream the entry converts: of its external audio files the one
// chosen, else the file's stream with the chosen id or its first. Null when
// there is none to show.
const AVAudioInfo* chosenAudio(const CIInput& input);

struct Values
{
    // The export's keys and texts, in file order.
    QStringList keys;
    QStringList texts;
    // The texts of the dialog's value labels; empty where the record has none.
    // channels is the engine's layout, as exported; the dialog shows its word.
    QString videoCodec, resolution, aspectRatio;
    QString audioCodec, sampleRate, channels;
    // The rates as the record gives them, for texts in the language shown.
    bool hasVideo = false, hasAudio = false;
    int fpsNum = 0, fpsDen = 0, videoBitrate = 0, audioBitrate = 0;

    QString text(const char* key) const;
};

// The keys only, every text empty: what an entry without a record exports.
Values empty();

Values of(const CIInput& input);

} // namespace ItemProperties
