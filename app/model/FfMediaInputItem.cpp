/*
 * Keeps one conversion source as a CIInput record plus the stream maps, crop and watermark
 * settings that go with it, and answers whether a profile or output can be used with it. An init
 * method or copy() fills the record first; the column, name, track and rule methods then read from
 * it. Profile and output checks condense the record through ruleSource(), let SourceRules::check()
 * decide, and turn a refusal into text. The record's wmFile is a bare pointer into the watermark
 * helper's fileBytes, so code that changes those bytes has to set the pointer again. inputList()
 * finally hands out a copy of the record, with the duration raised to the file's length where that
 * is longer.
 */
#include "FfMediaInputItem.h"

#include "ColumnText.h"
#include "FfMediaItem.h"
#include "FfMediaOutputItem.h"
#include "FfProfileItem.h"
#include "FfVideoModel.h"
#include "OutputNaming.h"
#include "OutputRows.h"
#include "RecordText.h"
#include "uxMessageBox.h"
#include "uxSettings.h"

#include <QDateTime>
#include <QFileInfo>
#include <cstring>

namespace {

bool startsWithDiscPrefix(const QString& path)
{
    return path.startsWith(QLatin1String("udvd:")) || path.startsWith(QLatin1String("ubd:")) ||
           path.startsWith(QLatin1String("ubf:")) || path.startsWith(QLatin1String("apple:"));
}

// The form of a path that goes into the record: "/v/a.mp4" becomes "ufile:/v/a.mp4", while
// "udvd:/d/3" already has a prefix and stays as it is. copy() takes "ufile:" off again, so the two
// must agree.
QByteArray recordAddress(const QString& path)
{
    return startsWithDiscPrefix(path) ? path.toUtf8() : (QStringLiteral("ufile:") + path).toUtf8();
}

// Copies made for merges and clips must still cut a piece out of its file.
double fileDurationOf(FfVideoModelItem* item)
{
    // An input item answers for itself, and a media item through the input it holds. Any other
    // item gives 0, which the readers of m_fileDuration take as no separate file length.
    if (const auto* input = qobject_cast<FfMediaInputItem*>(item))
        return input->fileDuration();
    if (const auto* media = dynamic_cast<FfMediaItem*>(item))
        return media->inputItem() ? media->inputItem()->fileDuration() : 0;
    return 0;
}

} // namespace

FfMediaInputItem::FfMediaInputItem(FfVideoModel* model, QObject* parent) : FfVideoModelItem(model, parent)
{
    // The record is a plain structure that starts with undefined contents. Zeroing it gives a null
    // wmFile and zero counts, so the queries find no streams before an init method has run.
    std::memset(static_cast<void*>(&m_input), 0, sizeof(m_input));
}

FfMediaInputItem::~FfMediaInputItem()
{
    // Each item has a text watermark file of its own, since copy() duplicates it instead of
    // sharing it, so removing it here does not affect the item it was copied from.
    m_watermarkHelper.removeTextWatermarkFile();
}

// The threshold is half a second: with a 60 s source, a trimLength of 0.5 gives 0.5, but 0.4 or 0
// gives 60.
double FfMediaInputItem::effectiveLength(const CIInput& input)
{
    return input.trimLength >= 0.5 ? input.trimLength : input.mediaInfo.duration;
}

double FfMediaInputItem::joinedLength(const QList<FfVideoModelItem*>& parts)
{
    double sum = 0;
    // The list must hold no null part and no part without an input record, as both are
    // dereferenced unchecked. An empty list gives 0.
    for (FfVideoModelItem* part : parts)
        sum += effectiveLength(*part->input());
    return sum;
}

// Handles two columns and returns an invalid QVariant for others. Take a 60 s part cut to 10 s and
// an uncut 30 s part: the probed duration column shows 90 s and the trimmed length column 40 s.
QVariant FfMediaInputItem::joinedLengthData(const QList<FfVideoModelItem*>& parts, const QString& key,
                                            int role)
{
    const bool probed = key == QLatin1String(ffvideo_column_duration);
    if (!probed && key != QLatin1String(ffvideo_column_trimmed_length))
        return QVariant();
    double seconds = 0;
    if (probed) {
        for (FfVideoModelItem* part : parts)
            seconds += part->input()->mediaInfo.duration;
    } else {
        seconds = joinedLength(parts);
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ColumnText::duration(seconds);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::UserRole:
        // The raw number is offered for the trimmed length alone, just as data() does for a single
        // source.
        return probed ? QVariant() : QVariant(seconds);
    }
    return QVariant();
}

QString FfMediaInputItem::addressTooLongText()
{
    return tr("The path is too long to be converted.");
}

bool FfMediaInputItem::fillRecord(const QString& path, const AVFileMediaInfo& info)
{
    // This test has to stay ahead of the first write; it is what leaves the item untouched on
    // refusal.
    if (!RecordText::fits(m_input.file, recordAddress(path)))
        return false;
    m_input.mediaInfo = info;
    AVFileMediaInfo& media = m_input.mediaInfo;
    // The audio and subtitle counts serve as loop limits over fixed arrays, so a probe result
    // outside the array size is cut down here. The video count is merely compared with 0, so it is
    // enough to keep a negative one from passing as video.
    media.audioCount = qBound(0, media.audioCount, int(AV_MAX_AUDIO_STREAMS));
    media.subtitleCount = qBound(0, media.subtitleCount, int(AV_MAX_SUBTITLE_STREAMS));
    media.videoCount = qMax(0, media.videoCount);
    m_path = path;
    RecordText::write(m_input.file, recordAddress(path));

    // The probe's interlaced flag becomes the starting deinterlace setting.
    m_input.effect = CIEffect{0.0, 0.0, 0.0, 0.0, 256, media.interlaced};
    m_input.startOffset = 0;
    m_input.trimStart = 0;
    // The cut starts out as the whole source, so effectiveLength() gives the full duration until a
    // trim is set.
    m_input.trimLength = media.duration;
    m_input.crop = CICrop{0, 0, media.width, media.height};
    m_input.zoom = 1;
    m_input.wmFile = nullptr;
    m_input.wmX = m_input.wmY = m_input.wmW = m_input.wmH = 0;
    m_input.wmTrans = 50;
    m_input.in3D = m_input.sdarW = m_input.sdarH = 0;
    m_input.out3D = m_input.depth = m_input.swap = 0;
    // A plain assignment, so flags left from an earlier fill, such as CI_FLAG_3D, are dropped
    // together with the 3D values cleared above.
    m_input.flags = CI_FLAGS_PROBED;
    // hasVideo() and hasAudio() read the record, so these lines must follow the copying and
    // clamping of the probe result. The indexes hold stream ids, not array positions, and -1
    // stands for no stream.
    m_input.videoIdx = hasVideo() ? media.videoId : -1;
    m_input.audioIdx = hasAudio() ? media.audio[0].id : -1;
    m_input.subIdx = -1;
    m_input.reserved = 0;
    m_input.hasExtAudio = 0;
    m_input.extCount = 0;
    return true;
}

// Needs a filled record, because hasVideo() decides first: a source without video gets the audio
// picture even if a thumbnail was passed. Without a model the stock pictures become empty images.
void FfMediaInputItem::fillThumbnails(const QImage& thumbnail, bool usable)
{
    if (!hasVideo()) {
        setThumbnail(m_model ? m_model->imgThumbAudioImage() : QImage());
        setDecorationThumbnail(m_model ? m_model->imgThumbAudioImageSmall() : QImage());
    } else if (usable) {
        setThumbnail(thumbnail);
        setDecorationThumbnail(thumbnail);
    } else {
        setThumbnail(m_model ? m_model->imgThumbVideoImage() : QImage());
        setDecorationThumbnail(m_model ? m_model->imgThumbVideoImageSmall() : QImage());
    }
}

bool FfMediaInputItem::initFromFileInfo(const QString& path, AVFileMediaInfo* info, QImage thumbnail,
                                        bool useThumbnail)
{
    if (!info || !fillRecord(path, *info))
        return false;
    fillThumbnails(thumbnail, useThumbnail && !thumbnail.isNull());
    return true;
}

// Works like initFromFileInfo(), then attaches separate audio entries. They must be added after
// fillRecord(), which resets hasExtAudio and extCount. Entries beyond CI_MAX_EXT_AUDIO are
// ignored.
bool FfMediaInputItem::initFromMXFFileInfo(const QString& path, AVFileMediaInfo* info,
                                           QList<CIExtAudio>& extAudio, QImage thumbnail, bool useThumbnail)
{
    if (!info || !fillRecord(path, *info))
        return false;
    const int count = qMin(extAudio.size(), int(CI_MAX_EXT_AUDIO));
    for (int i = 0; i < count; ++i) {
        m_input.extAudio[i] = extAudio.at(i);
        // fillRecord() clamps the counts of the main file only, so each attached entry needs the
        // same treatment.
        AVFileMediaInfo& media = m_input.extAudio[i].mediaInfo;
        media.audioCount = qBound(0, media.audioCount, int(AV_MAX_AUDIO_STREAMS));
        media.subtitleCount = qBound(0, media.subtitleCount, int(AV_MAX_SUBTITLE_STREAMS));
    }
    m_input.hasExtAudio = count > 0 ? 1 : 0;
    m_input.extCount = count;
    // With external audio, audioIdx changes meaning: it is a position in extAudio instead of a
    // stream id. Three entries give the valid values 0 to 2.
    if (count > 0)
        m_input.audioIdx = 0;
    fillThumbnails(thumbnail, useThumbnail && !thumbnail.isNull());
    return true;
}

// Copies the profile's 3D settings into the record. A profile passed in wins over the index, which
// is looked up in the model only when the pointer is null; if neither gives a profile, the record
// keeps its settings.
bool FfMediaInputItem::onSetProfileIndex(const QModelIndex& index, const FfProfileItem* profile)
{
    if (!profile && m_model)
        profile = m_model->profileByModelIndex(index);
    if (!profile)
        return false;
    if (profile->a3d_output > 0) {
        m_input.flags |= CI_FLAG_3D;
        m_input.out3D = profile->a3d_output;
        m_input.depth = profile->a3d_depth;
        m_input.swap = profile->a3d_switch_LR ? 1 : 0;
    } else {
        // Flag and values are cleared together, so a switch from a 3D to a flat profile leaves no
        // old depth or swap behind.
        m_input.flags &= ~CI_FLAG_3D;
        m_input.out3D = m_input.depth = m_input.swap = 0;
    }
    return true;
}

bool FfMediaInputItem::isDVDSourceItem() const
{
    return m_path.startsWith(QLatin1String("udvd:"));
}

// Blu-ray sources come under two prefixes, which name() labels differently: "ubd:" as a playlist
// and "ubf:" as an m2ts file.
bool FfMediaInputItem::isBDSourceItem() const
{
    return m_path.startsWith(QLatin1String("ubd:")) || m_path.startsWith(QLatin1String("ubf:"));
}

bool FfMediaInputItem::hasVideo() const
{
    return m_input.mediaInfo.videoCount != 0;
}

bool FfMediaInputItem::hasAudio() const
{
    return audioStreamCount() != 0;
}

int FfMediaInputItem::itemType() const
{
    return TypeMediaInput;
}

QString FfMediaInputItem::name() const
{
    // The base class is named explicitly to fetch the stored name; a plain name() call would
    // recurse without end.
    const QString stored = FfVideoModelItem::name();
    if (!stored.isEmpty())
        return stored;
    // The part after the last slash, or the whole path if there is none. For a DVD, "udvd:/d/3:5"
    // gives the tail "3:5" and the name "Chapter_3_5", while "udvd:/d/3" gives "Title_3".
    const QString tail = m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
    if (m_path.startsWith(QLatin1String("udvd:"))) {
        const int colon = tail.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            return tr("Chapter_%1_%2").arg(tail.left(colon), tail.mid(colon + 1));
        return tr("Title_%1").arg(tail);
    }
    if (m_path.startsWith(QLatin1String("ubd:")))
        return tr("Playlist_%1").arg(tail);
    if (m_path.startsWith(QLatin1String("ubf:")))
        return tr("m2ts_%1").arg(tail);
    // Drops the last suffix only, so "a.b.mp4" becomes "a.b".
    return QFileInfo(m_path).completeBaseName();
}

// Answers the view one column and role at a time. Combinations not handled fall through to the
// invalid QVariant at the end, which a Qt view treats as nothing to show.
QVariant FfMediaInputItem::data(const QString& key, int role) const
{
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const AVFileMediaInfo& media = m_input.mediaInfo;
    if (key == QLatin1String(ffvideo_column_name)) {
        switch (role) {
        case Qt::DisplayRole:
            return name();
        case Qt::DecorationRole:
            return decorationThumbnail();
        case Qt::ToolTipRole:
            // A disc address means little to a user, so disc sources show their name where files
            // show the path.
            return isDVDSourceItem() || isBDSourceItem() ? name() : m_path;
        case Qt::TextAlignmentRole:
            return left;
        }
    } else if (key == QLatin1String(ffvideo_column_resolution)) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const QString text = ColumnText::resolution(media.width, media.height);
            // An empty text is turned into an invalid value, so that no empty tooltip or cell text
            // is supplied.
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        if (role == Qt::TextAlignmentRole)
            return left;
    } else if (key == QLatin1String(ffvideo_column_duration)) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return ColumnText::duration(media.duration);
        if (role == Qt::TextAlignmentRole)
            return right;
    } else if (key == QLatin1String(ffvideo_column_trimmed_length)) {
        const double seconds = effectiveLength(m_input);
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return ColumnText::duration(seconds);
        if (role == Qt::TextAlignmentRole)
            return right;
        // The unformatted seconds, for callers that need to calculate or compare instead of
        // parsing the displayed text.
        if (role == Qt::UserRole)
            return seconds;
    } else if (key == QLatin1String(ffvideo_column_filepath)) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return m_path;
        if (role == Qt::TextAlignmentRole)
            return left;
    }
    return QVariant();
}

bool FfMediaInputItem::setData(const QString&, const QVariant&, int)
{
    // Cells cannot be edited through the model interface; the record changes through methods such
    // as updateInputData() and setAudioTrack().
    return false;
}

Qt::ItemFlags FfMediaInputItem::flags(const QString&) const
{
    return Qt::NoItemFlags;
}

int FfMediaInputItem::audioStreamCount() const
{
    // Clamped again although fillRecord() did so, because input() gives out a writable pointer and
    // copy() takes over another item's record whole.
    return qBound(0, m_input.mediaInfo.audioCount, int(AV_MAX_AUDIO_STREAMS));
}

// Returns the first stream with this id, or null. The pointer leads into m_input, so it is good
// only while the record is not refilled.
const AVAudioInfo* FfMediaInputItem::audioStreamById(int id) const
{
    for (int i = 0; i < audioStreamCount(); ++i) {
        if (m_input.mediaInfo.audio[i].id == id)
            return &m_input.mediaInfo.audio[i];
    }
    return nullptr;
}

bool FfMediaInputItem::usesExtAudio() const
{
    return m_input.hasExtAudio != 0;
}

const AVAudioInfo* FfMediaInputItem::firstStreamOfExtAudio(int index) const
{
    const int count = qBound(0, m_input.extCount, int(CI_MAX_EXT_AUDIO));
    // An audioIdx of -1 means no explicit choice and falls back to the first entry. Other values
    // outside the range give null, as does an entry without audio streams.
    if (index == -1)
        index = 0;
    if (index < 0 || index >= count)
        return nullptr;
    const AVFileMediaInfo& media = m_input.extAudio[index].mediaInfo;
    return media.audioCount > 0 ? &media.audio[0] : nullptr;
}

// Sums up the source for SourceRules. The exact stream is the one audioIdx names; the chosen one
// falls back to the first stream. With stream ids 1 and 2 and audioIdx -1, the codec comes from
// stream 1, but chosenChannels keeps its default because nothing was picked exactly.
SourceRules::Source FfMediaInputItem::ruleSource() const
{
    SourceRules::Source source;
    source.hasVideo = hasVideo();
    source.hasAudioStream = hasAudio();
    const AVAudioInfo* exact = nullptr;
    const AVAudioInfo* chosen = nullptr;
    if (usesExtAudio()) {
        // Audio to take is counted among the external entries here, while hasAudioStream still
        // describes the main file, so the two can differ.
        source.hasAudioToTake = m_input.extCount > 0;
        exact = chosen = firstStreamOfExtAudio(m_input.audioIdx);
    } else {
        source.hasAudioToTake = hasAudio();
        exact = audioStreamById(m_input.audioIdx);
        chosen = exact ? exact : (hasAudio() ? &m_input.mediaInfo.audio[0] : nullptr);
    }
    if (chosen)
        source.chosenCodec = RecordText::read(chosen->codec);
    if (exact)
        source.chosenChannels = exact->channels;
    return source;
}

// Most refusals have one wording for a chosen profile and another for an existing output, selected
// by forOutput. tr() finds translations by the exact source text, so a changed sentence loses its
// translation until the catalogue is updated.
QString FfMediaInputItem::refusalText(SourceRules::Refusal refusal, bool forOutput) const
{
    QString text;
    switch (refusal) {
    case SourceRules::None:
        return QString();
    case SourceRules::PspNeedsVideoAndAudio:
        text = forOutput ? tr("\"%1\" doesn't have a video stream or audio stream, so it can't be converted "
                              "with PSP/PS3 mp4 profiles.")
                         : tr("\"%1\" doesn't have a video stream or audio stream, so it cann't be converted "
                              "with PSP/PS3 mp4 profiles.");
        break;
    case SourceRules::WmaproOneChannel:
        text = forOutput
                   ? tr("For \"%1\", its current audio stream codec is wmapro_dmo and its channel is 5.1 "
                        "Channels, you cannot specify 1 Channel with the profile output audio. Please "
                        "click Settings and make sure the Channel is not 1 Channel.")
                   : tr("For \"%1\", its current audio stream codec is wmapro_dmo and its channel is 5.1 "
                        "Channels, you cannot specify 1 Channel with the profile output audio.Please "
                        "click \"Settings\" button and make sure the \"Channels\" option is not 1 "
                        "Channel.");
        break;
    case SourceRules::DvNeedsVideo:
        text = tr("The file \"%1\" doesn't have video stream, DV Profile needs video stream exsiting, so it "
                  "can't be converted.");
        break;
    case SourceRules::AudioOutputNeedsAudio:
        text = forOutput
                   ? tr("\"%1\" doesn't have a audio stream, so it can't be converted with a audio output "
                        "profile.")
                   : tr("\"%1\" doesn't have a audio stream, so it cann't be converted with a audio "
                        "output profile.");
        break;
    case SourceRules::ChannelsDiffer:
        text = forOutput
                   ? tr("For \"%1\". make sure your selected audio track input has the same channels when "
                        "using 5.1 channels or higher audio output.")
                   : tr("For \"%1\". Make sure your selected audio track input has the same channels when "
                        "using 5.1 channels or higher audio output.");
        break;
    }
    return text.arg(name());
}

// Selects the first track with exactly this channel count and leaves the selection alone if there
// is none. External audio is stored by position, embedded audio by stream id, as audioIdx
// requires.
void FfMediaInputItem::pickAudioWithChannels(int channels)
{
    if (usesExtAudio()) {
        const int count = qBound(0, m_input.extCount, int(CI_MAX_EXT_AUDIO));
        for (int i = 0; i < count; ++i) {
            const AVAudioInfo* first = firstStreamOfExtAudio(i);
            if (first && first->channels == channels) {
                m_input.audioIdx = i;
                return;
            }
        }
        return;
    }
    for (int i = 0; i < audioStreamCount(); ++i) {
        if (m_input.mediaInfo.audio[i].channels == channels) {
            m_input.audioIdx = m_input.mediaInfo.audio[i].id;
            return;
        }
    }
}

// Tests a profile before it is applied. A null profile returns false without touching why, so
// callers that show the reason should set it beforehand.
bool FfMediaInputItem::isProfileUsable(const FfProfileItem* profile, bool autoMatch, bool showMessage,
                                       QString& why)
{
    if (!profile)
        return false;
    SourceRules::Target target;
    target.formatExt = profile->format_ext;
    target.formatName = profile->format_name;
    target.audioOnly = profile->audio_format != 0;
    target.channels = profile->channel;
    const SourceRules::Refusal refusal = SourceRules::check(ruleSource(), target, !autoMatch);
    if (refusal == SourceRules::None) {
        // Despite being a check, this may change audioIdx: with autoMatch and a 6-channel profile,
        // the first 6-channel track is selected. Profiles of one or two channels leave the track
        // as it is.
        if (autoMatch && target.channels >= 3)
            pickAudioWithChannels(target.channels);
        return true;
    }
    why = refusalText(refusal, false);
    if (showMessage)
        uxMessageBox::critical(nullptr, tr("Profile"), why, QDialogButtonBox::Ok);
    return false;
}

bool FfMediaInputItem::checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage,
                                            QString& why)
{
    return isProfileUsable(profile, autoMatch, showMessage, why);
}

// Tests the output's own record, which may have been edited since its profile was chosen, and has
// no automatic track matching. An item that is not an output, or has no record, gives false with
// why unchanged.
bool FfMediaInputItem::isOutputConvertable(FfVideoModelItem* output, QString& why)
{
    auto* outputItem = qobject_cast<FfMediaOutputItem*>(output);
    const COOutput* record = outputItem ? outputItem->output(0, false) : nullptr;
    if (!record)
        return false;
    SourceRules::Target target;
    target.formatExt = outputItem->formatExt();
    target.formatName = QString::fromLocal8Bit(RecordText::read(record->format));
    target.audioOnly = record->outputControl == CO_AUDIO_ONLY;
    target.channels = record->channels;
    const SourceRules::Refusal refusal = SourceRules::check(ruleSource(), target, true);
    if (refusal == SourceRules::None)
        return true;
    why = refusalText(refusal, true);
    return false;
}

bool FfMediaInputItem::startsAfterItsFile(QString& why) const
{
    // The piece is cut only under the trim flag, as the engine's command line cuts it.
    const double start = m_input.startOffset + m_input.trimStart;
    // For a piece of a larger file the probed duration covers the piece alone, so the file's
    // length is preferred when known.
    const double end = m_fileDuration > 0 ? m_fileDuration : m_input.mediaInfo.duration;
    // With a 100 s file, an offset of 90 and a trim start of 15 give 105, which is refused;
    // exactly 100 is refused too. The negated comparisons also let an unknown length or a NaN pass
    // as not provably late.
    if (!(m_input.flags & CI_FLAG_TRIM) || !(start > 0) || !(end > 0) || start < end)
        return false;
    why = tr("\"%1\" starts at %2 s, after the end of its file at %3 s, so it can't be converted.")
              .arg(name(), QString::number(start, 'f', 2), QString::number(end, 'f', 2));
    return true;
}

bool FfMediaInputItem::areOutputsConvertable(const FfMediaOutputItemContainer* outputs,
                                             const QString& noProfile, QString& why)
{
    for (FfMediaOutputItem* output : OutputRows::converted(outputs)) {
        // The profile is tested first, so an output without one reports noProfile and not a stream
        // problem. The first failure ends the loop and why describes that output; an empty list
        // counts as convertible.
        if (!hasUsableProfile(output ? output->profileIndex() : QModelIndex(), why, noProfile) ||
            !isOutputConvertable(output, why))
            return false;
    }
    return true;
}

bool FfMediaInputItem::onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile,
                                               bool autoMatch, bool quiet, QString& why)
{
    if (!output || !profile || !isProfileUsable(profile, autoMatch, !quiet, why))
        return false;
    // The watermark's pixel position depends on the output frame, so a new profile size requires
    // placing it again from the stored ratios. An audio-only profile has no frame to use, hence
    // the source size.
    if (hasVideo() && m_input.wmFile) {
        const bool audioOnly = profile->audio_format != 0;
        const int width = audioOnly ? m_input.mediaInfo.width : profile->width;
        const int height = audioOnly ? m_input.mediaInfo.height : profile->height;
        placeWatermark(width, height, m_watermarkHelper);
    }
    return true;
}

void FfMediaInputItem::placeWatermark(int width, int height, const FfWatermarkHelper& watermark)
{
    m_input.wmX = int(width * watermark.xRatio);
    m_input.wmY = int(height * watermark.yRatio);
    m_input.wmW = int(width * watermark.widthRatio);
    m_input.wmH = int(height * watermark.heightRatio);
}

// The id follows audioIdx: a position with external audio, otherwise a stream id. Choosing the
// current track again returns false because nothing changes, and -1 deselects audio.
bool FfMediaInputItem::setAudioTrack(int id)
{
    if (id == m_input.audioIdx)
        return false;
    if (id == -1) {
        m_input.audioIdx = -1;
        return true;
    }
    const AVAudioInfo* chosen = usesExtAudio() ? firstStreamOfExtAudio(id) : audioStreamById(id);
    // External entries are judged by range and not by the stream found, because an entry without
    // audio streams yields null yet is still a valid position.
    if (usesExtAudio() && (id < 0 || id >= qBound(0, m_input.extCount, int(CI_MAX_EXT_AUDIO))))
        return false;
    if (!usesExtAudio() && !chosen)
        return false;
    m_input.audioIdx = id;
    const COOutput* record = m_parentItem ? m_parentItem->output(0, false) : nullptr;
    if (!record)
        return false;
    // An output of up to two channels accepts any track; above that the counts must be equal, so a
    // 6-channel output needs a 6-channel track.
    if (record->channels <= 2 || (chosen && record->channels == chosen->channels))
        return true;
    uxMessageBox::critical(nullptr, tr("Warning"),
                           tr("Your current audio output is 5.1 channels or higher, conversion can't be "
                              "performed."),
                           QDialogButtonBox::Ok);
    return false;
}

// Returns true only when the selection really changed. An id the source does not have leaves the
// current subtitle in place.
bool FfMediaInputItem::setSubtitleTrack(int id)
{
    if (id == m_input.subIdx)
        return false;
    if (id == -1) {
        m_input.subIdx = -1;
        return true;
    }
    const AVFileMediaInfo& media = m_input.mediaInfo;
    const int count = qBound(0, media.subtitleCount, int(AV_MAX_SUBTITLE_STREAMS));
    for (int i = 0; i < count; ++i) {
        if (media.subtitle[i].id == id) {
            m_input.subIdx = id;
            return true;
        }
    }
    return false;
}

// Frames per second times 1000, cut to a whole number: 30000/1001 gives 29970. A zero denominator
// or a value outside the int range gives 0, the latter because converting such a double to int is
// undefined.
int FfMediaInputItem::getKeepOriginalFrameRateValue()
{
    const AVFileMediaInfo& media = m_input.mediaInfo;
    if (media.fpsDen == 0)
        return 0;
    const double value = media.fpsNum * 1000.0 / media.fpsDen;
    return value > 0 && value < 2147483647.0 ? int(value) : 0;
}

// Hands out the address of the member map itself, so changes made through it affect this item and
// the pointer dies with it. copy() uses this to read the other item's streams.
void FfMediaInputItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out)
{
    if (out)
        *out = &m_audioStreams;
}

void FfMediaInputItem::getSubtitleEx(QMap<int, CI_Subtitle>** out)
{
    if (out)
        *out = &m_subtitleStreams;
}

// Returns the number of records, always 1, even when nothing is written for a null buffer or no
// capacity. The copy's wmFile still points into this item's watermark helper, so the item must
// outlive its use.
int FfMediaInputItem::inputList(CIInput* out, int capacity)
{
    if (out && capacity > 0) {
        std::memcpy(static_cast<void*>(out), &m_input, sizeof(m_input));
        // Only the outgoing copy is changed. For a 200 s track of a 3600 s file it says 3600,
        // while m_input keeps 200 for the columns and sums.
        if (m_fileDuration > out->mediaInfo.duration)
            out->mediaInfo.duration = m_fileDuration;
    }
    return 1;
}

// The flags of the incoming record say which groups of settings to take; groups without their flag
// stay as they are. The helpers needed are checked before anything is written, so a refused call
// changes nothing.
bool FfMediaInputItem::updateInputData(const CIInput* input, const FfCropHelper* crop,
                                       const FfWatermarkHelper* watermark)
{
    if (!input || ((input->flags & CI_FLAG_CROP) && !crop) ||
        ((input->flags & CI_FLAG_WATERMARK) && !watermark))
        return false;
    if (input->flags & CI_FLAG_3D) {
        // The flag here means that 3D settings are supplied, not that 3D is on: an out3D of 0
        // switches it off.
        if (input->out3D != 0)
            m_input.flags |= CI_FLAG_3D;
        else
            m_input.flags &= ~CI_FLAG_3D;
        m_input.out3D = input->out3D;
        m_input.depth = input->depth;
        m_input.swap = input->swap;
    }
    if ((input->flags & CI_FLAG_CROP) && hasVideo()) {
        m_input.crop = input->crop;
        m_input.zoom = input->zoom;
        m_cropHelper = *crop;
    }
    if (input->flags & CI_FLAG_EFFECT) {
        // A source without video has no picture to adjust and takes the volume alone.
        if (hasVideo()) {
            m_input.effect.brightness = input->effect.brightness;
            m_input.effect.contrast = input->effect.contrast;
            m_input.effect.hue = input->effect.hue;
            m_input.effect.saturation = input->effect.saturation;
            m_input.effect.deinterlace = input->effect.deinterlace;
        }
        m_input.effect.volume = input->effect.volume;
    }
    if ((input->flags & CI_FLAG_WATERMARK) && hasVideo()) {
        // Cleared first, so that a disabled watermark or one without a usable file ends up as null
        // instead of keeping the previous pointer.
        m_input.wmFile = nullptr;
        m_input.wmX = input->wmX;
        m_input.wmY = input->wmY;
        m_input.wmW = input->wmW;
        m_input.wmH = input->wmH;
        m_input.wmTrans = input->wmTrans;
        m_watermarkHelper.takeSettings(*watermark);
        // The pointer is taken only after the helper has settled its file, since it refers to the
        // buffer of fileBytes and is invalid once those bytes change.
        if (watermark->enabled && m_watermarkHelper.chooseFileInUse())
            m_input.wmFile = m_watermarkHelper.fileBytes.constData();
        m_watermarkHelper.takeRatios(*watermark);
    }
    return true;
}

// Applies one watermark to this source at its own scale: the pixel position comes from the ratios
// and the given frame size, and only the transparency is read from the incoming record. If either
// dimension is 0, the source's own size is used.
bool FfMediaInputItem::procApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark,
                                              int width, int height)
{
    if (!input || !watermark || !hasVideo())
        return false;
    if (width == 0 || height == 0) {
        width = m_input.mediaInfo.width;
        height = m_input.mediaInfo.height;
    }
    placeWatermark(width, height, *watermark);
    m_input.wmFile = nullptr;
    m_input.wmTrans = input->wmTrans;
    m_watermarkHelper.takeSettings(*watermark);
    if (watermark->enabled) {
        if (m_watermarkHelper.chooseFileInUse())
            m_input.wmFile = m_watermarkHelper.fileBytes.constData();
        m_watermarkHelper.takeRatios(*watermark);
    }
    return true;
}

// Makes this item an independent duplicate of another. It fails before any change if the other
// item lacks its record or a helper.
bool FfMediaInputItem::copy(FfVideoModelItem* other)
{
    if (!other)
        return false;
    const CIInput* input = other->input();
    const FfCropHelper* crop = other->ffCropHelper();
    const FfWatermarkHelper* watermark = other->ffWatermarkHelper();
    if (!input || !crop || !watermark)
        return false;
    // name() may be derived from the path; storing the result fixes that name in the copy.
    if (!other->name().isEmpty())
        setName(other->name());
    m_path = QString::fromUtf8(RecordText::read(input->file)).remove(QStringLiteral("ufile:"));
    // Copies the other item's wmFile pointer as well. It has to be redirected to this item's own
    // bytes below, or it would dangle once the other item is gone.
    std::memcpy(static_cast<void*>(&m_input), input, sizeof(m_input));
    m_cropHelper = *crop;
    if (m_input.wmFile) {
        m_watermarkHelper.enabled = true;
        m_watermarkHelper.textMode = watermark->textMode;
        m_watermarkHelper.font = watermark->font;
        m_watermarkHelper.color = watermark->color;
        m_watermarkHelper.text = watermark->text;
        // Must come before fileBytes is built, because in text mode those bytes are the path of
        // this item's own duplicate file.
        m_watermarkHelper.copyTextWatermarkFile(watermark);
        m_watermarkHelper.pictureFile = watermark->pictureFile;
        m_watermarkHelper.fileBytes = m_watermarkHelper.textMode ? m_watermarkHelper.textFile.toUtf8()
                                                                 : m_watermarkHelper.pictureFile.toUtf8();
        m_watermarkHelper.takeRatios(*watermark);
        m_input.wmFile = m_watermarkHelper.fileBytes.constData();
    }
    m_fileDuration = fileDurationOf(other);
    m_thumbnail = other->thumbnail();
    if (other->isDecorationThumbnailValid())
        m_decorationThumbnail = other->decorationThumbnail();
    // Starting from null covers items whose getters leave the pointer unset; their copies get
    // empty maps.
    QMap<int, CI_AudioInfo>* audio = nullptr;
    QMap<int, CI_Subtitle>* subtitles = nullptr;
    other->getAudioInputsEx(&audio);
    other->getSubtitleEx(&subtitles);
    m_audioStreams = audio ? *audio : QMap<int, CI_AudioInfo>();
    m_subtitleStreams = subtitles ? *subtitles : QMap<int, CI_Subtitle>();
    return true;
}

QString FfMediaInputItem::snapshotPath(const QDateTime& when) const
{
    uxSettings* settings = uxSettings::instance();
    const QString folder = settings->snapshotDir() + QLatin1Char('/');
    const QString stamp = when.toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString suffix = settings->snapshotFormat().toLower();
    // Two snapshots within one second must not overwrite each other.
    QString path;
    int n = 0;
    // The counter rises until a free name is found. The link test is needed because exists()
    // follows links and reports a broken one as absent, and saving would then write through it.
    do
        path = folder + OutputNaming::snapshotFileName(name(), stamp, suffix, n++);
    while (QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    return path;
}

// The path is reported before saving is tried, so savedPath is filled in even when the result is
// SnapshotFailed.
FfVideoModelItem::SnapshotResult FfMediaInputItem::saveSnapshotPicture(QImage picture, bool asThumbnail,
                                                                       QString* savedPath)
{
    const QString path = snapshotPath(QDateTime::currentDateTime());
    if (savedPath)
        *savedPath = path;
    // Held in a variable so that the pointer passed to save() stays valid during the call.
    const QByteArray format = uxSettings::instance()->snapshotFormat().toLocal8Bit();
    if (picture.isNull() || !picture.save(path, format.constData()))
        return SnapshotFailed;
    // The thumbnails are read back from the saved file, so this can only follow a successful save.
    if (asThumbnail) {
        setThumbnailByFile(path);
        setDecorationThumbnailByFile(path);
    }
    return SnapshotSaved;
}
