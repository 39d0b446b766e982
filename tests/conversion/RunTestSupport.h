#pragma once

#include "ModelTestSupport.h"

// The audio-only MP3 profile of the run tests.
inline TestCatalogue::Spec mp3Spec()
{
    TestCatalogue::Spec mp3;
    mp3.name = "MP3";
    mp3.ext = ".mp3";
    mp3.format = "mp3";
    mp3.vcodec = "";
    mp3.acodec = "libmp3lame";
    mp3.audioFormat = 1;
    mp3.id = 2;
    return mp3;
}
