#pragma once

#include <QtGlobal>

// The 3D page's codes and controls as plain values; the dialog maps them onto
// its check box, radio buttons, list, slider and spin box.
namespace Profile3DRules {

enum : int
{
    DepthMin = 1,
    DepthMax = 50,
    DefaultDepth = 5,
    DefaultAnaglyph = 12,
    DefaultLayout = 2,
};

struct Controls
{
    bool enabled = false;
    bool anaglyph = false;              // radio3DAnaglyph
    bool splitScreen = true;            // radio3DSplitScreen
    int anaglyphCode = DefaultAnaglyph; // 10..19, 0 for no entry
    int layout = DefaultLayout;         // 1..4 as the layout buttons, 0 for none
    int depth = DefaultDepth;
    bool switchLR = false;
};

Controls set3DOutputType(Controls current, int type, int depth, bool switchLR);
int get3DOutputType(const Controls& c, int& depth, bool& switchLR, bool ignoreEnable);

struct Enables
{
    bool modes = false; // both mode buttons, depth and switch
    bool anaglyphList = false;
    bool layouts = false;
};
Enables controlsState(const Controls& c);

// The dialog property that names the preview picture of a type.
const char* previewProperty(int type);

} // namespace Profile3DRules
