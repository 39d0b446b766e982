#pragma once

#include "VfEdit.h"

#include <string>
#include <vector>

// One conversion as the engine command line describes it.
struct TcInput
{
    std::string address; // as written, with its scheme prefix
    double seek = 0;     // -ss
    double length = 0;   // -it, 0 for the rest of the file
    int volume = 256;    // -ivol, 256 = 100 %
    VfEdit video;        // crop, zoom, effects, deinterlace, 3D, watermark place
    std::string wmFile;  // the watermark picture
    int videoIdx = -1;
    int subIdx = -1;
};

struct TcSource
{
    enum Kind
    {
        None,
        Stream,  // file:stream of the inputs
        Color,   // black picture for the group's length
        Silence, // silence for the group's length
        Unknown  // a plain map whose kind the file decides
    };
    Kind kind = None;
    int file = -1;
    int stream = -1;
};

// Inputs joined in order; one group for a plain task.
struct TcGroup
{
    TcSource video;
    TcSource audio;
    std::vector<TcSource> plainMaps; // "-map f:s", sorted into video/audio once the files are known
};

struct TcOutput
{
    std::string address;
    std::string format;
    std::string vcodec, acodec;
    int width = 0, height = 0;
    long long vbitrate = 0, tolerance = 0;
    std::string aspect;
    std::string rate;
    std::string presetFile;
    std::string pixFmt;
    int preview = 0, previewWidth = 0, previewHeight = 0;
    int sampleRate = 0, channels = 0;
    long long abitrate = 0;
    bool noVideo = false, noAudio = false;
    bool bitexact = false;
    std::vector<std::string> extra;
};

struct TcJob
{
    std::vector<TcInput> inputs;
    std::vector<TcGroup> groups;
    TcOutput output;
};
