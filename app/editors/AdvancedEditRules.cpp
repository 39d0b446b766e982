/*
 * Calculations for the advanced editor that work on plain records and values and keep no state
 * between calls. show3D turns a stored type code into control states, and read3D turns the
 * controls back into a code. For the output's texts, writtenStreams settles which streams exist,
 * and outputPane takes that result. watermarkFrame and outputViewRatio share the test hasOwnFrame,
 * so size and ratio fall back to the source in the same cases.
 */
#include "AdvancedEditRules.h"

#include "ProfileSettingRules.h"
#include "ff_records.h"
#include "ff_streams.h"

#include <algorithm>

namespace AdvancedEditRules {

namespace {

const QString kNone = QStringLiteral(" -");

QString pair(int a, int b, char separator)
{
    return QStringLiteral(" %1%2%3").arg(a).arg(QLatin1Char(separator)).arg(b);
}

QString single(int a)
{
    return QStringLiteral(" %1").arg(a);
}

bool hasOwnFrame(const COOutput* output)
{
    return output && output->outputControl != CO_AUDIO_ONLY && output->width > 0 && output->height > 0;
}

// The chosen audio stream's channel count; -1 when no stream is chosen or
// the choice names none that the record holds.
int chosenChannels(const CIInput& input)
{
    const int chosen = input.audioIdx;
    if (chosen < 0)
        return -1;
    // audioIdx has two meanings: with external audio it is a position in extAudio, otherwise it is
    // matched against the stream ids below, which need not equal their positions.
    if (input.hasExtAudio) {
        const int files = std::clamp(input.extCount, 0, int(CI_MAX_EXT_AUDIO));
        if (chosen >= files)
            return -1;
        const AVFileMediaInfo& info = input.extAudio[chosen].mediaInfo;
        return info.audioCount > 0 ? info.audio[0].channels : -1;
    }
    const AVFileMediaInfo& info = input.mediaInfo;
    const int streams = std::clamp(info.audioCount, 0, int(AV_MAX_AUDIO_STREAMS));
    for (int i = 0; i < streams; ++i) {
        if (info.audio[i].id == chosen)
            return info.audio[i].channels;
    }
    return -1;
}

} // namespace

// Compares each field of the struct; a field added to Controls3D has to be added here as well, or
// a change in it goes unnoticed.
bool operator==(const Controls3D& a, const Controls3D& b)
{
    return a.enabled == b.enabled && a.anaglyph == b.anaglyph && a.split == b.split && a.layout == b.layout &&
           a.anaglyphCode == b.anaglyphCode && a.depth == b.depth && a.swap == b.swap;
}

bool isAnaglyph(int type)
{
    return type >= 10 && type <= 19;
}

Controls3D show3D(int type, int depth, bool swap, const Controls3D& shown)
{
    Controls3D c = shown;
    if (type <= 0) {
        c = Controls3D();
        return c;
    }
    c.enabled = true;
    // Each mode resets the other's choice to its default: type 14 shows scheme 14 with layout 2,
    // type 3 shows layout 3 with scheme 12. A type such as 7 matches neither branch and keeps what
    // c copied from shown.
    if (isAnaglyph(type)) {
        c.anaglyph = true;
        c.split = false;
        c.anaglyphCode = type;
        c.layout = 2;
    } else if (type >= 1 && type <= 4) {
        c.anaglyph = false;
        c.split = true;
        c.layout = type;
        c.anaglyphCode = 12;
    }
    c.depth = std::clamp(depth, 1, 50);
    c.swap = swap;
    return c;
}

int read3D(const Controls3D& controls, int* depth, bool* swap)
{
    if (!controls.enabled) {
        *depth = 0;
        *swap = false;
        return 0;
    }
    int type = 0;
    // Anaglyph is asked first. With neither mode, or a layout outside 1 to 4, the type stays 0
    // though depth and swap are still handed out.
    if (controls.anaglyph)
        type = controls.anaglyphCode;
    else if (controls.split && controls.layout >= 1 && controls.layout <= 4)
        type = controls.layout;
    *depth = controls.depth;
    *swap = controls.swap;
    return type;
}

SourcePane sourcePane(const CIInput* input)
{
    SourcePane pane{kNone, kNone, kNone};
    if (!input)
        return pane;
    const AVFileMediaInfo& info = input->mediaInfo;
    if (info.videoCount > 0) {
        pane.resolution = pair(info.width, info.height, '*');
        if (info.darNum != 0 && info.darDen != 0)
            pane.aspect = pair(info.darNum, info.darDen, ':');
    }
    const int channels = chosenChannels(*input);
    if (channels >= 0)
        pane.channels = single(channels);
    return pane;
}

Streams writtenStreams(const std::vector<const CIInput*>& inputs, const COOutput* output)
{
    Streams written;
    if (!output)
        return written;
    for (const CIInput* input : inputs) {
        if (!input)
            continue;
        written.video = written.video || ff_streams::HasVideo(*input);
        written.audio = written.audio || ff_streams::HasAudio(*input);
    }
    ff_streams::Keep(*output, &written.audio, &written.video);
    return written;
}

OutputPane outputPane(const CIInput* input, const COOutput* output, Streams written)
{
    OutputPane pane{kNone, kNone, kNone, kNone};
    if (!output)
        return pane;
    if (written.audio)
        pane.channels = single(output->channels);
    if (!written.video)
        return pane;
    const int w = output->width;
    const int h = output->height;
    const int type = input && (input->flags & CI_FLAG_3D) ? input->out3D : 0;
    if (type != 0) {
        QSize eye(w, h), frame(w, h);
        // A full layout doubles the frame, a half layout halves each eye: 1920 by 1080 gives the
        // frame 3840*1080 for type 1 and the eye 960*1080 for type 2. Other types, such as
        // anaglyph, leave both at the output's size.
        switch (type) {
        case 1:
            frame = QSize(2 * w, h);
            break;
        case 2:
            eye = QSize(w / 2, h);
            break;
        case 3:
            frame = QSize(w, 2 * h);
            break;
        case 4:
            eye = QSize(w, h / 2);
            break;
        default:
            break;
        }
        pane.resolution = pair(frame.width(), frame.height(), '*');
        pane.eye = pair(eye.width(), eye.height(), '*');
    } else {
        pane.resolution = pair(w, h, '*');
    }
    int a = output->ratioW, b = output->ratioH;
    // The ratio comes from the output's size, not from the doubled 3D frame: 1920 by 1080 gives
    // 16:9 with type 1 too.
    if (a == 0 || b == 0) {
        a = w;
        b = h;
        ProfileSettingRules::CalcPrimeNumber(a, b);
    }
    pane.aspect = pair(a, b, ':');
    return pane;
}

QSize watermarkFrame(const CIInput& input, const COOutput* output)
{
    if (!hasOwnFrame(output))
        return QSize(input.mediaInfo.width, input.mediaInfo.height);
    return QSize(output->width, output->height);
}

QSize outputViewRatio(const CIInput& input, const COOutput* output)
{
    if (!hasOwnFrame(output))
        return QSize(input.mediaInfo.darNum, input.mediaInfo.darDen);
    return QSize(output->ratioW, output->ratioH);
}

Ratios watermarkRatios(const QRect& box, const QSize& frame)
{
    Ratios r;
    if (frame.width() <= 0 || frame.height() <= 0)
        return r;
    r.x = double(box.x()) / frame.width();
    r.width = double(box.width()) / frame.width();
    r.y = double(box.y()) / frame.height();
    r.height = double(box.height()) / frame.height();
    return r;
}

QRect scaleBox(const QRect& box, double sx, double sy)
{
    return QRect(int(box.x() * sx), int(box.y() * sy), int(box.width() * sx), int(box.height() * sy));
}

int volumeToRecord(int percent)
{
    // Rounding up offsets the truncation on the way back: 33 percent is 8448 / 100, recorded as
    // 85, and 8500 >> 8 gives 33; a recorded 84 would come back as 32.
    const int scaled = percent * 256;
    return scaled / 100 + (scaled % 100 != 0 ? 1 : 0);
}

int volumeToPercent(int volume)
{
    return (volume * 100) >> 8;
}

QSize openingSize(const QSize& dialog, const QSize& outputViewer, const QSize& room)
{
    // A viewer of 400 by 250 lacks 50 of the 300 that 4:3 needs, so a dialog 600 high opens at
    // 650, or at 620 if the room ends there. The outer maximum keeps it at 600 even when the room
    // is smaller.
    const int lacking = std::max(0, outputViewer.width() * 3 / 4 - outputViewer.height());
    return QSize(dialog.width(),
                 std::max(dialog.height(), std::min(dialog.height() + lacking, room.height())));
}

} // namespace AdvancedEditRules
