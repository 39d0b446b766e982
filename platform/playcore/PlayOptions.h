#pragma once

#include "VfEdit.h"

#include <string>

// One playback run as the preview command line describes it.
struct PlayOptions
{
    std::string input;     // what libavformat opens: "file:" or "bluray:" URL, or a "udvd:" address
    int playlist = -1;     // Blu-ray playlist of a "bluray:" input
    std::string inputFile; // the file of a "file:" input, empty otherwise
    int width = 0;         // -x -y: rendered frames
    int height = 0;
    int pictureWidth = 0; // -cx -cy: processed (snapshot) frames
    int pictureHeight = 0;
    int originalWidth = 0; // -ox -oy: original frames
    int originalHeight = 0;
    int volume = 256;
    double start = 0;   // -ss
    double length = 0;  // -t, 0 for the whole file
    VfEdit video;       // crop, zoom, effects, deinterlace, 3D, watermark place
    std::string wmFile; // the watermark picture
    bool noVideo = false;
    int videoStream = -1; // -1: the best one
    bool skipNonReference = false;
    bool noAudio = false;
    int audioStream = -1;
    std::string extAudio;
    int extAudioStream = -1;
    int subtitleStream = -1;

    // Reads an argument list whose first entry is the program name. False,
    // with a reason, for an unknown option, a missing or malformed value or
    // an input address that is not a file. Addresses and paths are decoded
    // from the form of ff_quoting.h.
    static bool parse(int argc, const char* const* argv, PlayOptions* out, std::string* error);

    // The file behind a plain address ("ufile:", "file:", "apple:" or a bare
    // path); false for disc addresses and empty paths.
    static bool fileOfAddress(const std::string& address, std::string* file);

    // What to open for an input address: plain addresses and Blu-ray stream
    // files ("ubf:disc/12": disc/BDMV/STREAM/00012.m2ts) are files, Blu-ray
    // playlists ("ubd:disc/800") open through the Blu-ray protocol, DVD titles
    // and chapters ("udvd:" and "dvd:") as "udvd:" addresses of the DVD
    // reader. False for malformed addresses.
    static bool sourceOfAddress(const std::string& address, std::string* url, int* playlist,
                                std::string* file);
};
