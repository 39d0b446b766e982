/*
 * Makes test pictures and a 440 Hz tone, feeds the tone to the library's audio functions, and
 * reads written movies back through a probe. startSound and encodeTone stop at the first call that
 * fails and report it by null or false.
 */
#include "MovieFixtures.h"

#include "MediaFixtures.h"
#include "MovencLibrary.h"

#include <QDir>
#include <QJsonArray>
#include <cmath>

namespace MovieFixtures {

// The first character becomes the highest byte, so "apcn" gives 0x6170636e. Short types need their
// blank, as in "dvc ".
uint32_t fourcc(const char* text)
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

// Four bytes, U Y V Y, cover two pixels, so the width must be even. The bars are 32 pixels wide
// and move left by 8 with each index; after four steps light and dark have changed places.
std::vector<uint8_t> picture(int width, int height, int index)
{
    std::vector<uint8_t> p(size_t(width) * height * 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 2) {
            uint8_t* px = &p[(size_t(y) * width + x) * 2];
            const bool bar = ((x + index * 8) / 32) % 2 == 0;
            px[0] = uint8_t(128 + (y % 64)); // U
            px[1] = bar ? 200 : 40;          // Y
            px[2] = uint8_t(128 - (x % 64)); // V
            px[3] = bar ? 200 : 40;          // Y
        }
    }
    return p;
}

std::vector<uint8_t> tone16(int frames, int channels, int sampleRate, bool bigEndian)
{
    std::vector<uint8_t> s(size_t(frames) * channels * 2);
    for (int i = 0; i < frames; ++i) {
        const int16_t v = int16_t(8000 * std::sin(2 * M_PI * 440 * i / sampleRate));
        for (int c = 0; c < channels; ++c) {
            uint8_t* p = &s[(size_t(i) * channels + c) * 2];
            // For v = 8000, or 0x1f40, big endian stores 1f 40 and little endian 40 1f.
            p[bigEndian ? 0 : 1] = uint8_t(uint16_t(v) >> 8);
            p[bigEndian ? 1 : 0] = uint8_t(uint16_t(v) & 0xff);
        }
    }
    return s;
}

std::vector<QJsonObject> streams(const QString& path, const QString& type)
{
    std::vector<QJsonObject> found;
    for (const QJsonValue& s : MediaFixtures::probe(path).value("streams").toArray()) {
        if (s.toObject().value("codec_type").toString() == type)
            found.push_back(s.toObject());
    }
    return found;
}

// The probe gives the duration as text; a missing or unreadable one becomes 0.
double seconds(const QJsonObject& stream)
{
    return stream.value("duration").toString().toDouble();
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Each step runs only if the one before succeeded. On failure the converter is destroyed here; on
// success it is handed to the caller still running.
AudConv* startSound(MvCreater* movie, const char* in, const char* out, uint16_t channels, uint32_t rate,
                    uint32_t* bytes)
{
    AudConv* sound = MOVENC(AudConv_Create)(movie);
    if (sound && MOVENC(AudConv_Set_Input)(sound, channels, rate, 16, fourcc(in)) == 0 &&
        MOVENC(AudConv_Set_Output)(sound, channels, rate, 16, fourcc(out)) == 0 &&
        MOVENC(AudConv_Start)(sound, bytes) == 0)
        return sound;
    MOVENC(AudConv_Destroy)(sound);
    return nullptr;
}

// framesPerBuffer must be above 0, or the loop would not advance. One second at 44100 Hz with 1024
// frames makes 43 full buffers and a last one of 68.
bool encodeTone(MovEncoderFuncs* table, MovEncoderInstance* encoder, const MovEncoderAudioParams& params,
                double seconds)
{
    const int total = int(seconds * params.inSampleRate);
    const std::vector<uint8_t> tone = tone16(total, params.inChannels, params.inSampleRate, true);
    const size_t frameBytes = size_t(params.inChannels) * 2;
    for (int done = 0; done < total;) {
        const int n = std::min(params.framesPerBuffer, total - done);
        if (table->encodeAudio(encoder, &tone[done * frameBytes], uint32_t(n)) != 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace MovieFixtures
