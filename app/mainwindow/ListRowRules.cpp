#include "ListRowRules.h"

#include "FfVideoModelItem.h"

namespace ListRowRules {

namespace {

bool hasVideo(const CIInput* input)
{
    return input && input->mediaInfo.videoCount > 0;
}

} // namespace

OutputMark outputMark(FfVideoModelItem* item)
{
    if (!item)
        return NoMark;
    const COOutput* output = item->output(0, false);
    if (!output)
        return NoMark;
    if (output->outputControl == CO_AUDIO_ONLY)
        return MarkAudio;
    const CIInput* input = nullptr;
    if (item->itemType() == FfVideoModelItem::TypeMerged) {
        // A merged entry shows pictures when any of its inputs has one, and
        // then follows its first input's 3D setting.
        bool anyVideo = false;
        for (int i = 0; i < item->itemCount(); ++i)
            anyVideo = anyVideo || (item->item(i) && hasVideo(item->item(i)->input()));
        if (!anyVideo || !item->item(0))
            return MarkAudio;
        input = item->item(0)->input();
        if (!input)
            return MarkAudio;
    } else {
        input = item->input();
        if (!hasVideo(input))
            return MarkAudio;
    }
    return (input->flags & CI_FLAG_3D) && input->out3D != 0 ? Mark3D : Mark2D;
}

} // namespace ListRowRules
