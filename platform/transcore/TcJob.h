#pragma once

#include <string>
#include <vector>

// One conversion as the engine command line describes it.
struct TcInput
{
    std::string address; // as written, with its scheme prefix
    double seek = 0;     // -ss
    double length = 0;   // -it, 0 for the rest of the file
    int volume = 256;    // -ivol, 256 = 100 %
    bool deinterlace = false;
    int brightness = 0, contrast = 0, saturation = 0, hue = 0;
    bool crop = false;
    int cropLeft = 0, cropTop = 0, cropRight = 0, cropBottom = 0;
    int zoom = -1; // -1: no -zoom given
    std::string wmFile;
    int wmX = 0, wmY = 0, wmW = 0, wmH = 0, wmTrans = 0;
    bool stereo = false;
    int in3D = 0, out3D = 0, depth = 0, swap = 0, sdarW = 0, sdarH = 0;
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
