#pragma once

#include "MkSoundEncoder.h"

class MovieCreater;

// The sound converter behind AudConv_*: raw sound into the sound track.
class SoundConverter
{
public:
    explicit SoundConverter(MovieCreater* movie) : m_movie(movie) {}

    int setInput(uint16_t channels, uint32_t sampleRate, uint16_t bits, uint32_t format);
    int setOutput(uint16_t channels, uint32_t sampleRate, uint16_t bits, uint32_t format);
    // *bytes: input bytes wanted per buffer in, those taken out.
    int start(uint32_t* bytes);
    int convert(const void* sound, uint32_t frames);
    int stop();
    uint32_t framesPerBuffer() const { return m_framesPerBuffer; }

private:
    static int setFormat(MkSoundFormat* format, uint16_t channels, uint32_t sampleRate, uint16_t bits,
                         uint32_t type);
    int addPacket(AVPacket* packet);

    MovieCreater* m_movie;
    MkSoundFormat m_input;
    MkSoundFormat m_output;
    MkSoundEncoder m_encoder;
    uint32_t m_framesPerBuffer = 0;
    bool m_started = false;
};
