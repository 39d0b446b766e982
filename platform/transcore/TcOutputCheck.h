#pragma once

#include "OutputName.h"

#include <string>
#include <vector>

// The output must be none of the files a job reads, however it is spelled:
// compared by canonical path, and by device and inode where the output
// already exists (a hard link, a symlink, a bind mount).
// Before the run it must also be no folder. After the run, the written file
// counts as finished only when it opens with the streams and the length the
// run was to give it: it reaches the length its sources state.
class TcOutputCheck
{
public:
    static bool Check(const std::string& output, const std::vector<std::string>& reads, std::string* error);
    // The file the output names, through the runner's own links, which the
    // finished output takes or replaces: only where the user could have
    // written it directly, an absent file or a regular one the user may
    // write, under a name its folder can hold. Judged once, before the run:
    // the run's end keeps to this answer.
    // said: what the user was told of the name when the run began, which it
    // must still hold to; null when nobody was asked.
    static bool Target(const std::string& output, const OutputName* said, OutputName* target,
                       std::string* error);
    struct Plan
    {
        bool video = false, audio = false;
        double seconds = 0; // the length the sources state, 0 when unknown
        double lead = 0;    // before the first stream begins, which a file may leave out
        bool cut = false;   // a source is known to end early
        // The part reaches into what a source's own sizes say it lacks:
        // it holds less than it asks for, however little is lost.
        bool shortOfHeader = false;
        bool lengthFound = false; // the length is what a reader found, not stated
        double from = 0;          // where the part starts in its source
        double dataEnd = 0;       // where its media stops, as its structure says; 0 unknown
        bool part = false;        // a trim was asked
        // Each stream the output carries, held to its own source: a picture
        // that stops half way is lost though the sound goes on.
        struct Stream
        {
            double seconds = 0; // where its source states it ends, 0 when it states none
            double lead = 0;    // where it begins, which a file may leave out
        };
        Stream videoStream, audioStream;
    };
    // reached: how far the program's progress got, for a file whose length
    // its reader only guesses.
    static bool Finished(const std::string& written, const Plan& plan, double reached, std::string* error);
    // Why a source its reader found cut failed: where it stops in what was
    // written, the first stream that falls short of its own length (reached
    // where the output tells nothing), against the length it states.
    static std::string CutReason(const std::string& written, const Plan& plan, double reached);
};
