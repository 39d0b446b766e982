/*
 * Turns the facts about a selection and the product switches into one set of permissions.
 */
#include "EditRules.h"

namespace EditRules {

Allowed allowed(const Facts& facts, const Product& product)
{
    Allowed result;
    // Audio, 3D and video need exactly one selected row, and edit follows if one of them is
    // allowed.
    const bool one = facts.selectedRows == 1;
    result.audio = one && facts.audioChosen;
    result.threeD = one && facts.threeDAllowed;
    result.video = one && !product.audioOnly && facts.hasVideo;
    result.edit = result.threeD || result.video || result.audio;
    result.watermark = result.video;
    if (product.corvane) {
        result.trim = facts.trimAllowed;
        result.crop = result.video;
        result.effect = result.video;
    } else {
        // Here the row count plays no part.
        result.trim = facts.hasItem && facts.hasInput;
        result.crop = facts.hasItem && facts.hasVideo && !product.audioOnly;
        result.effect = facts.hasItem && facts.hasInput;
    }
    return result;
}

} // namespace EditRules
