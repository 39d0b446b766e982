/*
 * Builds what the list's tests run on: profiles held in a small catalogue, probe results filled in
 * by hand, and file entries and clips made from them. A profile is added first and its index is
 * handed to the entries; the test model later turns that index back into the profile through the
 * catalogue. The make functions return an item outside the list, and the append functions make one
 * and put it in.
 */
#include "ModelTestSupport.h"

#include "FfTrimItem.h"
#include "FfTrimMediaItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItem.h"
#include "QFFPreviewWrapper.h"

#include <gtest/gtest.h>

#include <cstring>

TestCatalogue::TestCatalogue() = default;

// The catalogue owns its profiles. Slots emptied by remove hold null, which deleting passes over.
TestCatalogue::~TestCatalogue()
{
    qDeleteAll(m_profiles);
}

// Adds one profile and one row together, so a row number is also the profile's position in the
// list. Appending moves no earlier row, so indexes returned before stay valid.
QModelIndex TestCatalogue::add(const Spec& spec)
{
    auto* p = new FfProfileItem();
    p->setNativeName(spec.name);
    p->setProfileID(spec.id);
    p->format_ext = spec.ext;
    p->format_name = spec.format;
    p->video_codec_name = spec.vcodec;
    p->audio_codec_name = spec.acodec;
    p->audio_format = spec.audioFormat;
    p->channel = spec.channels;
    p->width = spec.width;
    p->height = spec.height;
    p->frame_rate = spec.frameRate;
    p->a3d_output = spec.a3dOutput;
    p->extra_param = spec.extra;
    // Shared by all profiles of the catalogue, as a spec has no fields for them.
    p->sample_rate = 44100;
    p->audio_bitrate = 128000;
    p->video_bitrate = 800000;
    m_profiles << p;
    m_rows.appendRow(new QStandardItem(spec.name));
    return m_rows.index(m_rows.rowCount() - 1, 0);
}

// Comparing models turns away both another model's index and the invalid index, whose model is
// null. A removed profile gives null as well, through its emptied slot.
FfProfileItem* TestCatalogue::profile(const QModelIndex& index) const
{
    if (index.model() != &m_rows || index.row() < 0 || index.row() >= m_profiles.size())
        return nullptr;
    return m_profiles.at(index.row());
}

void TestCatalogue::remove(const QModelIndex& index)
{
    // Covers a foreign index and a second removal of the same profile.
    if (!profile(index))
        return;
    delete m_profiles.at(index.row());
    // The slot is emptied, not taken out, so later profiles keep their numbers: after removing row
    // 0 of three, row 2 still leads to the third profile.
    m_profiles[index.row()] = nullptr;
}

// Two invalid indexes compare equal, so the validity check keeps "no profile" from matching
// itself.
bool TestVideoModel::isSameProfile(const QModelIndex& a, const QModelIndex& b) const
{
    return a.isValid() && a == b;
}

FfProfileItem* TestVideoModel::profileByModelIndex(const QModelIndex& index) const
{
    return m_catalogue->profile(index);
}

// Reads the row and not the profile, so the name is still there after the profile has been
// removed.
QVariant TestVideoModel::profileData(const QModelIndex& index, int role) const
{
    return index.data(role);
}

// The closing null marks the end, since the array is passed on without a count.
const char* TestVideoModel::allColumns[] = {FfVideoModelItem::ffvideo_column_index,
                                            FfVideoModelItem::ffvideo_column_name,
                                            FfVideoModelItem::ffvideo_column_resolution,
                                            FfVideoModelItem::ffvideo_column_duration,
                                            FfVideoModelItem::ffvideo_column_trimmed_length,
                                            FfVideoModelItem::ffvideo_column_profile,
                                            FfVideoModelItem::ffvideo_column_status,
                                            FfVideoModelItem::ffvideo_column_output,
                                            FfVideoModelItem::ffvideo_column_estimated_size,
                                            FfVideoModelItem::ffvideo_column_filepath,
                                            FfVideoModelItem::ffvideo_column_operation,
                                            FfVideoModelItem::ffvideo_column_3dflags,
                                            nullptr};

// The spec must not ask for more audio or subtitle streams than the record's arrays can hold.
std::unique_ptr<AVFileMediaInfo> makeInfo(const InfoSpec& spec)
{
    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo);
    // Everything not set below then reads as zero: without video, videoCount stays 0 and so says
    // that there is no such stream.
    std::memset(info.get(), 0, sizeof *info);
    info->duration = spec.duration;
    if (spec.video) {
        info->videoCount = 1;
        info->videoId = 0;
        info->width = spec.width;
        info->height = spec.height;
        info->fpsNum = spec.fpsNum;
        info->fpsDen = spec.fpsDen;
    }
    info->audioCount = spec.audioChannels.size();
    for (int i = 0; i < spec.audioChannels.size(); ++i) {
        // The video stream has id 0, so audio starts at 1: two tracks get ids 1 and 2.
        info->audio[i].id = i + 1;
        info->audio[i].index = i + 1;
        info->audio[i].channels = spec.audioChannels.at(i);
        // Tracks without a named codec are taken as aac, so a spec may list channel counts alone.
        const QByteArray codec = spec.audioCodecs.value(i, "aac").toLatin1();
        // Copies at most one byte less than the field holds; the last byte is still zero from the
        // memset and ends the string.
        std::strncpy(info->audio[i].codec, codec.constData(), sizeof info->audio[i].codec - 1);
    }
    info->subtitleCount = spec.subtitles;
    // Starting at 10 keeps these ids apart from those of up to nine audio tracks.
    for (int i = 0; i < spec.subtitles; ++i)
        info->subtitle[i].id = 10 + i;
    return info;
}

FfVideoItem* probedEntry(FfVideoModel* model, const QString& path, const QModelIndex& profile,
                         FfVideoItem* entry)
{
    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo);
    QImage thumbnail;
    bool got = false;
    // A failed probe is recorded but does not stop the function, so the caller gets an entry in
    // either case.
    EXPECT_TRUE(QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info.get(), QSize(160, 120), thumbnail, got))
        << path.toStdString();
    if (!entry)
        entry = new FfVideoItem(model);
    EXPECT_TRUE(entry->initFromFileInfo(path, profile, info.get(), thumbnail, got)) << path.toStdString();
    return entry;
}

FfVideoItem* makeEntry(FfVideoModel* model, const QString& path, const QModelIndex& profile,
                       const InfoSpec& spec)
{
    auto* item = new FfVideoItem(model, nullptr);
    auto info = makeInfo(spec);
    // The record is freed when this function returns; the empty image and false stand for a
    // missing thumbnail.
    item->initFromFileInfo(path, profile, info.get(), QImage(), false);
    return item;
}

FfVideoItem* appendEntry(FfVideoModel* model, const QString& path, const QModelIndex& profile,
                         const InfoSpec& spec)
{
    FfVideoItem* entry = makeEntry(model, path, profile, spec);
    model->appendItems({entry});
    return entry;
}

// Each cut gives a start and an end, not a length. With no cuts the clip has no segments.
FfTrimItem* makeClip(FfVideoModel* model, FfVideoModelItem* source, bool merged, const Cuts& cuts,
                     const QModelIndex& profile)
{
    auto* clip = new FfTrimItem(model, model);
    clip->initByMediaItem(source, merged, profile);
    for (const auto& cut : cuts) {
        auto* segment = new FfTrimMediaItem(model, clip);
        // The segment is set up before it joins the clip, so the clip never receives an unfinished
        // one.
        segment->initByMediaItem(source, cut.first, cut.second, profile);
        clip->appendItem(segment);
    }
    return clip;
}

FfTrimItem* appendClip(FfVideoModel* model, FfVideoModelItem* source, bool merged, const Cuts& cuts,
                       const QModelIndex& profile)
{
    FfTrimItem* clip = makeClip(model, source, merged, cuts, profile);
    model->appendTrimItem(clip);
    return clip;
}
