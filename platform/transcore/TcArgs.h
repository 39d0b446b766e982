#pragma once

#include "TcJob.h"
#include "TcOutputCheck.h"
#include "TcPartial.h"
#include "TcProbe.h"

#include <memory>
#include <string>
#include <vector>

// The ffmpeg program's argument vector for a job whose files are probed.
// The extended options of each video input (crop, zoom, effects,
// deinterlace, 3D, watermark) become the shared filter graph of VfGraph, the
// one the preview draws with; around it:
//   -ivol                  volume (256 = 100 %)
//   -isidx                 a picture subtitle stream overlaid; text ones
//                          burnt in by the subtitles filter
//   merge groups           concat, color and aevalsrc bounded to the group
//   -pv/-pvw/-pvh          a second output of small BGR frames on fd 3
struct TcPlan
{
    std::vector<std::string> args; // without the program
    int previewWidth = 0, previewHeight = 0;
    double previewRate = 0;
    // The length the converted streams state, 0 when they state none.
    double expectedSeconds = 0;
    // Seconds before the first converted stream begins: a file that keeps no
    // timestamps (a WAV file) is written without them.
    double leadSeconds = 0;
    // A source read to its end is known to be cut (it ends in zeros).
    bool sourceCut = false;
    // The part reaches into what a source's own sizes say it lacks: it
    // holds less than it asks for, however little is lost.
    bool shortOfHeader = false;
    // The length above is only what a reader found in a source that states
    // none (fragments no index counts), not one to quote as the source's.
    bool lengthFound = false;
    // Where the part starts in its source, for reasons told in the source's
    // times; 0 for a merge.
    double from = 0;
    // Where its source's media stops, where the structure of a file that
    // lacks its end says; 0 for a merge or where it does not.
    double dataEnd = 0;
    bool part = false; // a trim was asked
    // Where the picture and the sound the output carries end as their own
    // sources state it: each is held to its own, not to the longest.
    TcOutputCheck::Plan::Stream videoStream, audioStream;
    std::vector<std::string> warnings; // what the program will not do as asked
    // DVD titles or chapters the engine writes into pipes of the program,
    // one pipe each, so that merged DVD entries convert together.
    struct Feed
    {
        int fd;
        std::string address;
        long long from = 0; // the byte of the address's stream it begins at
    };
    std::vector<Feed> feeds;
    // Local sources the program reads through descriptors it inherits at
    // these numbers, the ones the run probed.
    struct Held
    {
        int fd;
        std::string path;
        std::shared_ptr<const TcHeldFile> file;
    };
    std::vector<Held> held;
    std::string outputPath;
    bool video = false, audio = false; // the streams the output carries
    // Where the program writes: a hidden file beside the output that takes
    // the output's name only when the program finished it.
    TcPartial partial;
    // What the output's name led to before the run, which its end keeps to.
    OutputName target;
};

class TcArgs
{
public:
    static const int kPreviewFd = 3;
    // The program's descriptor of the first fed input; the next ones follow.
    static const int kFirstFeedFd = 4;
    static const int kMaxFeeds = 32;
    // The program's descriptor of the file it writes, the one the run made.
    static constexpr int kOutputFd = kFirstFeedFd + kMaxFeeds;
    // The program's descriptors of the local sources, after the output's.
    static constexpr int kFirstHeldFd = kOutputFd + 1;

    // Local files reach the program as "file:/dev/fd/N", the descriptor the
    // run holds, else as "file:" + path, so no name can read as an option or
    // a protocol. Every fed input reads a pipe of its own.
    static bool Build(const TcJob& job, const std::vector<TcInputSource>& sources,
                      const std::string& outputPath, const std::vector<TcFileInfo>& infos,
                      const std::vector<std::string>& presetArgs, TcPlan* plan, std::string* error);

    // More files than the limit of open files lets the program be given at
    // once: *error says so.
    static bool TooMany(size_t files, std::string* error);

    // The groups with their plain maps sorted into picture and sound by what
    // the files hold. Cover art is one picture, never the video: it goes
    // along only as the cover of a sound file.
    static bool SortMaps(const TcJob& job, const std::vector<TcFileInfo>& infos, std::vector<TcGroup>* groups,
                         std::string* error);

    // "key=value" lines of a preset file as "-key value" pairs.
    static bool PresetArgs(const std::string& text, std::vector<std::string>* args, std::string* error);
};
