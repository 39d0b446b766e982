/*
 * Checks the profile record and the rows painted for profiles and groups. The value tests load a
 * record through fill() or from an output record, then read single fields back to see what was
 * taken, what was kept and what stayed empty. The painting tests draw one row into a white
 * in-memory picture and search it for a marker colour with columnsOf(), so no window is needed.
 * Each test builds its own records and models and shares no state with the next.
 */
#include "FfProfileGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "TestEnv.h"
#include "ff_records.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every value is non-empty, non-zero or true, so a field that a copy forgets cannot pass by still
// holding its cleared state.
void fill(FfProfileItem& p)
{
    p.setProfileID(7);
    p.setNativeName("Source");
    p.setNativeDescription("About it");
    p.setFlags(5);
    p.icon_file = "s.png";
    p.icon_large_file = "s_l.png";
    p.format_ext = "mp4";
    p.format_name = "mp4";
    p.audio_format = 1;
    p.a3d_output = 2;
    p.a3d_depth = 3;
    p.a3d_switch_LR = true;
    p.video_codec_name = "libx264";
    p.width = 640;
    p.height = 480;
    p.keep_ori_frame_rate = 1;
    // Frame rates are in thousandths: 25000 is the entry labelled "25" in frame_rates below.
    p.frame_rate = 25000;
    p.video_bitrate = 900000;
    p.display_ratio_width = 4;
    p.display_ratio_height = 3;
    p.audio_codec_name = "aac";
    p.sample_rate = 48000;
    p.audio_bitrate = 128000;
    p.channel = 2;
    p.extra_param = "-preset fast";
    // The list fields hold a value and its label joined by "$"; a frame size has no separate
    // label.
    p.video_codecs = "libx264$H.264";
    p.resolutions = "640*480";
    p.frame_rates = "25000$25";
    p.video_bitrates = "900000$900k";
    p.audio_codecs = "aac$AAC";
    p.sample_rates = "48000$48k";
    p.audio_bitrates = "128000$128k";
    p.channels = "2$Stereo";
}

} // namespace

TEST(ProfileRecord, NewRecordIsEmpty)
{
    FfProfileItem p;
    EXPECT_EQ(p.profileID(), -1);
    EXPECT_EQ(p.itemType(), 2);
    EXPECT_TRUE(p.format_ext.isEmpty());
    EXPECT_EQ(p.width, 0);
    EXPECT_FALSE(p.a3d_switch_LR);
    EXPECT_EQ(p.model(), nullptr);
}

TEST(ProfileRecord, CopyingConstructorTakesValuesButNotIdNameOrModel)
{
    FfProfileModel model;
    FfProfileItem source;
    fill(source);
    source.setModel(&model);
    // The sides differ, so a picture that was turned or scaled on the way fails the size checks.
    QImage picture(16, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString file = TestEnv::newDir("profile-record-icon") + "/icon.png";
    ASSERT_TRUE(picture.save(file));
    source.setIcon(file);
    source.setIconLarge(file);

    // The source has id 7, the name "Source" and a model, yet the copy must start without all
    // three.
    FfProfileItem copy(&source, nullptr);
    EXPECT_EQ(copy.profileID(), -1);
    EXPECT_TRUE(copy.nativeName().isEmpty());
    EXPECT_EQ(copy.model(), nullptr);
    EXPECT_EQ(copy.nativeDescription(), "About it");
    EXPECT_EQ(copy.flags(), 5);
    EXPECT_EQ(copy.icon().size(), QSize(16, 8));
    EXPECT_EQ(copy.iconLarge().size(), QSize(16, 8));
    EXPECT_EQ(copy.icon_file, "s.png");
    EXPECT_EQ(copy.icon_large_file, "s_l.png");
    EXPECT_EQ(copy.audio_format, 1);
    EXPECT_EQ(copy.a3d_output, 2);
    EXPECT_EQ(copy.a3d_depth, 3);
    EXPECT_TRUE(copy.a3d_switch_LR);
    EXPECT_EQ(copy.video_codec_name, "libx264");
    EXPECT_EQ(copy.width, 640);
    EXPECT_EQ(copy.height, 480);
    EXPECT_EQ(copy.keep_ori_frame_rate, 1);
    EXPECT_EQ(copy.frame_rate, 25000);
    EXPECT_EQ(copy.video_bitrate, 900000);
    EXPECT_EQ(copy.display_ratio_width, 4);
    EXPECT_EQ(copy.display_ratio_height, 3);
    EXPECT_EQ(copy.audio_codec_name, "aac");
    EXPECT_EQ(copy.sample_rate, 48000);
    EXPECT_EQ(copy.audio_bitrate, 128000);
    EXPECT_EQ(copy.channel, 2);
    EXPECT_EQ(copy.extra_param, "-preset fast");
    EXPECT_EQ(copy.video_codecs, "libx264$H.264");
    EXPECT_EQ(copy.resolutions, "640*480");
    EXPECT_EQ(copy.frame_rates, "25000$25");
    EXPECT_EQ(copy.video_bitrates, "900000$900k");
    EXPECT_EQ(copy.audio_codecs, "aac$AAC");
    EXPECT_EQ(copy.sample_rates, "48000$48k");
    EXPECT_EQ(copy.audio_bitrates, "128000$128k");
    EXPECT_EQ(copy.channels, "2$Stereo");
    // A null source is refused with false, and the values taken earlier stay: the width is still
    // 640.
    EXPECT_FALSE(copy.copy(nullptr));
    EXPECT_EQ(copy.width, 640);
    QFile::remove(file);
}

// Runs both codec checks on one id and one codec name per row. Spaces around the name are ignored
// but case counts: " libx264 " passes where "LIBX264" fails. The id matters too: 213, 37 and 287
// take libx264 for CUDA but not for ATI, while 214 takes it for both.
TEST(ProfileRecord, AcceleratedCodecTests)
{
    struct Case
    {
        int id;
        const char* codec;
        bool cuda;
        bool ati;
    };
    const Case cases[] = {
        {1, "libx264", true, true},   {1, " libx264 ", true, true},   {1, "LIBX264", false, false},
        {1, "mpeg4", false, false},   {213, "libx264", true, false},  {214, "libx264", true, true},
        {37, "libx264", true, false}, {287, " libx264", true, false},
    };
    for (const Case& c : cases) {
        FfProfileItem p;
        p.setProfileID(c.id);
        EXPECT_EQ(p.isCUDASupportVideoCodec(c.codec), c.cuda) << c.id << " " << c.codec;
        EXPECT_EQ(p.isATISupportVideoCodec(c.codec), c.ati) << c.id << " " << c.codec;
    }
}

// Each value given here differs from the one fill() put in the same field, so an old value left in
// place cannot pass.
TEST(ProfileRecord, AdjustByOutputTakesOutputAndThreeDAndKeepsTheRest)
{
    FfProfileItem p;
    fill(p);
    COOutput out;
    // Gives the fields that are not set below a known zero value.
    std::memset(&out, 0, sizeof out);
    std::strcpy(out.vcodec, "mpeg4");
    std::strcpy(out.acodec, "libmp3lame");
    out.width = 320;
    out.height = 200;
    out.fps = 30000;
    out.vbitrate = 500000;
    out.ratioW = 16;
    out.ratioH = 9;
    out.samplerate = 22050;
    out.channels = 1;
    out.abitrate = 64000;
    CIInput in;
    std::memset(&in, 0, sizeof in);
    in.out3D = 4;
    in.depth = 9;
    // The record held true before, so this shows that a zero is carried over as well as a set
    // value.
    in.swap = 0;

    EXPECT_TRUE(p.adjustByOutput(&in, &out));
    EXPECT_EQ(p.video_codec_name, "mpeg4");
    EXPECT_EQ(p.audio_codec_name, "libmp3lame");
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 200);
    EXPECT_EQ(p.frame_rate, 30000);
    EXPECT_EQ(p.video_bitrate, 500000);
    EXPECT_EQ(p.display_ratio_width, 16);
    EXPECT_EQ(p.display_ratio_height, 9);
    EXPECT_EQ(p.sample_rate, 22050);
    EXPECT_EQ(p.channel, 1);
    EXPECT_EQ(p.audio_bitrate, 64000);
    EXPECT_EQ(p.a3d_output, 4);
    EXPECT_EQ(p.a3d_depth, 9);
    EXPECT_FALSE(p.a3d_switch_LR);
    // From here on the fields must still hold what fill() gave them: the container, the extra
    // options and the lists of choices are not replaced by an output's values.
    EXPECT_EQ(p.format_ext, "mp4");
    EXPECT_EQ(p.format_name, "mp4");
    EXPECT_EQ(p.audio_format, 1);
    EXPECT_EQ(p.keep_ori_frame_rate, 1);
    EXPECT_EQ(p.extra_param, "-preset fast");
    EXPECT_EQ(p.video_codecs, "libx264$H.264");
    EXPECT_EQ(p.channels, "2$Stereo");
}

TEST(ProfileRecord, AdjustByOutputReadsCodecFieldsWithinTheirSize)
{
    FfProfileItem p;
    COOutput out;
    // The codec fields are filled to their last byte with no terminating zero, so reading must
    // stop at the field's size. A read that ran on would return a longer string than the ones
    // compared below.
    std::memset(&out, 'x', sizeof out.vcodec + sizeof out.format + sizeof out.file);
    std::memset(out.vcodec, 'v', sizeof out.vcodec);
    std::memset(out.acodec, 'a', sizeof out.acodec);
    // The input record may be null; the codec names come from the output record alone.
    p.adjustByOutput(nullptr, &out);
    EXPECT_EQ(p.video_codec_name, QString(int(sizeof out.vcodec), 'v'));
    EXPECT_EQ(p.audio_codec_name, QString(int(sizeof out.acodec), 'a'));
}

TEST(ProfileRecord, RowHeightWithoutLargeIconIsForty)
{
    FfProfileItem p;
    EXPECT_EQ(p.preferredHeight(QStyleOptionViewItem(), QModelIndex()), 40);
    EXPECT_EQ(p.preferredWidth(QStyleOptionViewItem(), QModelIndex()), 0);
}

namespace {

// PNG keeps pixels exactly, so the painted picture can be found again by the very colour given
// here. The name makes both the folder and the file.
QString solidPicture(const QString& name, const QColor& colour)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = TestEnv::newDir("profile-record-" + name) + "/" + name + ".png";
    picture.save(path);
    return path;
}

// The columns of a row picture whose middle pixel has the colour.
QList<int> columnsOf(const QImage& row, const QColor& colour, int y)
{
    QList<int> columns;
    for (int x = 0; x < row.width(); ++x) {
        // The match is exact: a pixel blended with the background does not count.
        if (row.pixelColor(x, y) == colour)
            columns.append(x);
    }
    return columns;
}

// Both ends are included, so range(265, 280) gives 16 columns, the width of one flag picture. It
// is empty when from is above to.
QList<int> range(int from, int to)
{
    QList<int> r;
    for (int x = from; x <= to; ++x)
        r.append(x);
    return r;
}

} // namespace

TEST(ProfileRecord, AccelerationFlagsEndTwoPixelsBeforeTheRowsEdge)
{
    FfProfileModel model;
    model.setCUDAIcon(solidPicture("flag_cuda_test", Qt::green));
    model.setATIIcon(solidPicture("flag_ati_test", Qt::blue));
    FfProfileItem p(&model);
    p.setModel(&model);
    p.video_codec_name = "libx264";
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 40);
    // QRect::right() is the last column inside the rectangle, 299 here, not the width of 300.
    const int right = option.rect.right();
    auto paint = [&]() {
        QImage row(300, 40, QImage::Format_ARGB32);
        row.fill(Qt::white);
        QPainter painter(&row);
        p.paintItem(&painter, option, QModelIndex());
        return row;
    };
    // The flags are centred on the upper half of the row.
    const int y = 10;
    QImage row = paint();
    // With right at 299 the green flag covers columns 265 to 280 and the blue one 281 to 296, side
    // by side with no gap.
    EXPECT_EQ(columnsOf(row, Qt::green, y), range(right - 34, right - 19));
    EXPECT_EQ(columnsOf(row, Qt::blue, y), range(right - 18, right - 3));

    // Hiding the left flag must not shift the right one, which stays at 281 to 296.
    model.setCUDAShow(false);
    row = paint();
    EXPECT_TRUE(columnsOf(row, Qt::green, y).isEmpty());
    EXPECT_EQ(columnsOf(row, Qt::blue, y), range(right - 18, right - 3));

    model.setCUDAShow(true);
    // This id takes libx264 for CUDA only, so the green flag stands alone and moves into the
    // right-hand place.
    p.setProfileID(213);
    row = paint();
    EXPECT_EQ(columnsOf(row, Qt::green, y), range(right - 18, right - 3));
    EXPECT_TRUE(columnsOf(row, Qt::blue, y).isEmpty());
}

TEST(ProfileGroupRow, ANewGroupShowsItsBadgeInTheFlagColour)
{
    FfProfileModel model;
    // The badge's colour is set on the model, so the group needs setModel() before it is painted.
    model.setFlagColor(QColor(0, 200, 0));
    FfProfileGroup group(4, "A group with a name", nullptr);
    group.setModel(&model);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 24);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    auto badgePixels = [&]() {
        QImage row(300, 24, QImage::Format_ARGB32);
        row.fill(Qt::white);
        QPainter painter(&row);
        group.paintItem(&painter, option, QModelIndex());
        // Ends the drawing before the pixels are read.
        painter.end();
        int count = 0;
        for (int y = 0; y < row.height(); ++y)
            count += columnsOf(row, QColor(0, 200, 0), y).size();
        return count;
    };
    // Counting without the flag first shows that nothing else in the row has this colour. The
    // later check asks only for more than zero, as blended edge pixels are not counted.
    EXPECT_EQ(badgePixels(), 0);
    group.setFlags(1);
    EXPECT_GT(badgePixels(), 0);
    EXPECT_EQ(group.preferredHeight(option, QModelIndex()), 20);
}
