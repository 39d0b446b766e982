/*
 * Reads one CD-TEXT field through libcue, whose tracks count from 1: index 0 asks for track 1.
 */
#include "cue_additions.h"

extern "C" const char* cd_get_n_title(Cd* cd, int index, int field)
{
    if (!cd || field < PTI_TITLE || field >= PTI_END)
        return nullptr;
    Track* track = cd_get_track(cd, index + 1);
    if (!track)
        return nullptr;
    return cdtext_get(static_cast<Pti>(field), track_get_cdtext(track));
}
