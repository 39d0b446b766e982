#pragma once

#include "movenc.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Raw pictures and sound for the movie encoder, and what ffprobe reads back.
namespace MovieFixtures {

uint32_t fourcc(const char* text);

// A "2vuy" picture with a bar that moves with index.
std::vector<uint8_t> picture(int width, int height, int index);

// A 440 Hz tone of 16-bit samples, interleaved, in the byte order asked for.
std::vector<uint8_t> tone16(int frames, int channels, int sampleRate, bool bigEndian);

// Every stream of a type ("video", "audio") that ffprobe finds.
std::vector<QJsonObject> streams(const QString& path, const QString& type);

// A stream's duration in seconds.
double seconds(const QJsonObject& stream);

// The names in a folder, hidden ones too.
QStringList filesIn(const QString& dir);

// A started sound converter on movie, 16-bit in and out at one rate and
// channel count, *bytes wanted per buffer; null when a step fails.
AudConv* startSound(MvCreater* movie, const char* in, const char* out, uint16_t channels, uint32_t rate,
                    uint32_t* bytes);

// Feeds sound through the table in buffers of at most framesPerBuffer.
bool encodeTone(MovEncoderFuncs* table, MovEncoderInstance* encoder, const MovEncoderAudioParams& params,
                double seconds);

} // namespace MovieFixtures
