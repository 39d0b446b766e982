#pragma once

#include "VfEdit.h"

#include <string>

// Builds libavfilter graph text for one video input. The text reads the
// picture from the label `in` (and the watermark picture from `wm`) and
// leaves the finished frame, square pixels, on `out`. Only numbers of the
// edit reach the text; no outside word does.
class VfGraph
{
public:
    struct Labels
    {
        std::string in = "[in]";
        std::string wm = "[wm]";
        std::string out = "[out]";
        std::string prefix = "vf"; // of the graph's inner labels
    };

    // The finished frame for an output size: the full-size layouts put two
    // whole pictures side by side (2W x H) or one above the other (W x 2H).
    static void frameSize(int out3D, int width, int height, int* frameWidth, int* frameHeight);

    // The output size whose finished frame has the given size.
    static void outputSize(int out3D, int frameWidth, int frameHeight, int* width, int* height);

    // The display aspect of the finished frame for the output's aspect num:den.
    static void frameAspect(int out3D, long long* num, long long* den);

    // A number as graph text writes it: '.' whatever the locale.
    static std::string decimal(double v);

    // A deinterlacer that needs no neighbouring frame, so a held picture
    // renders alone; the conversion uses the same one.
    static const char* deinterlaceFilter();

    // pixelRatio: the output's pixel aspect. False, with the reason, when the
    // edit cannot give a picture (a crop that leaves nothing).
    static bool build(const VfEdit& edit, const VfSource& source, int width, int height, double pixelRatio,
                      const Labels& labels, std::string* text, std::string* error);
};
