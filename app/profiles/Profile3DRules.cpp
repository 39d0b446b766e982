/*
 * Translates a 3D type code into the page's control values and back. Types 1 to 4 are split-screen
 * layouts, 10 to 19 are anaglyph codes, and 0 or less turns 3D off. No state is kept here: the
 * caller passes Controls in and stores what comes back.
 */
#include "Profile3DRules.h"

namespace Profile3DRules {

Controls set3DOutputType(Controls c, int type, int depth, bool switchLR)
{
    c.enabled = type > 0;
    // Turning off restores the defaults and ignores the depth and switchLR passed in.
    if (type <= 0) {
        c.anaglyphCode = DefaultAnaglyph;
        c.anaglyph = false;
        c.splitScreen = true;
        c.layout = DefaultLayout;
        c.depth = DefaultDepth;
        c.switchLR = false;
        return c;
    }
    if (type >= 10 && type <= 19) {
        c.anaglyph = true;
        c.splitScreen = false;
        c.anaglyphCode = type;
        c.layout = DefaultLayout;
    } else if (type >= 1 && type <= 4) {
        c.anaglyph = false;
        c.splitScreen = true;
        c.layout = type;
        c.anaglyphCode = DefaultAnaglyph;
    }
    // A depth of 0 becomes 1 and 80 becomes 50.
    c.depth = qBound<int>(DepthMin, depth, DepthMax);
    c.switchLR = switchLR;
    return c;
}

int get3DOutputType(const Controls& c, int& depth, bool& switchLR, bool ignoreEnable)
{
    if (!ignoreEnable && !c.enabled) {
        depth = 0;
        switchLR = false;
        return 0;
    }
    // Stays 0 when split screen is on but no layout is chosen.
    int type = 0;
    if (c.anaglyph)
        type = c.anaglyphCode;
    else if (c.splitScreen && c.layout >= 1 && c.layout <= 4)
        type = c.layout;
    depth = c.depth;
    switchLR = c.switchLR;
    return type;
}

Enables controlsState(const Controls& c)
{
    return {c.enabled, c.enabled && c.anaglyph, c.enabled && c.splitScreen};
}

const char* previewProperty(int type)
{
    static const char* const kAnaglyph[] = {"image3D_ANAGLYPH_RC_GRAY",  "image3D_ANAGLYPH_RC_HALF",
                                            "image3D_ANAGLYPH_RC_COLOR", "image3D_ANAGLYPH_RC_DUBOIS",
                                            "image3D_ANAGLYPH_GM_GRAY",  "image3D_ANAGLYPH_GM_HALF",
                                            "image3D_ANAGLYPH_GM_COLOR", "image3D_ANAGLYPH_YB_GRAY",
                                            "image3D_ANAGLYPH_YB_HALF",  "image3D_ANAGLYPH_YB_COLOR"};
    switch (type) {
    case 1:
        return "image3D_SBS_LR";
    case 3:
        return "image3D_SBS_TB";
    case 4:
        return "image3D_SBS_TB_HALF";
    default:
        break;
    }
    // Type 12 reads entry 2; the table needs one entry for each code from 10 to 19, in order.
    if (type >= 10 && type <= 19)
        return kAnaglyph[type - 10];
    // Layout 2 ends here, as does any code not handled above.
    return "image3D_SBS_LR_HALF";
}

} // namespace Profile3DRules
