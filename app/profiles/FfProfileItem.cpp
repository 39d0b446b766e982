/*
 * Copies a profile record, overlays it with current output settings, and measures and paints its
 * row. The row methods share one layout: large icon, a gap of 10, then the bold name above the
 * description, with the flag pictures at the right end of the name line. contentWidth and
 * paintItem repeat the same flag tests and the same gaps, so a change in one belongs in the other.
 * Without a catalogue model the row has no flags.
 */
#include "FfProfileItem.h"

#include "FfProfileModel.h"
#include "ff_records.h"
#include "uxSrcMgr.h"

#include <QPainter>
#include <QStyleOptionViewItem>

#include <cstring>

namespace {

const char kAcceleratedCodec[] = "libx264";

QString fieldText(const char* field, size_t size)
{
    // strnlen stops at the field's size, so a field filled to its last byte without a terminating
    // zero is still read within its bounds.
    return QString::fromLocal8Bit(field, int(strnlen(field, size)));
}

} // namespace

FfProfileItem::FfProfileItem(QObject* parent) : FfProfileModelItem(parent)
{
}

FfProfileItem::FfProfileItem(const FfProfileItem* other, QObject* parent) : FfProfileModelItem(parent)
{
    copy(other);
}

bool FfProfileItem::copy(const FfProfileItem* other)
{
    if (!other)
        return false;
    // The fields are carried over one by one, so a field added to the class must be added here
    // too.
    copyItemData(other);
    icon_file = other->icon_file;
    icon_large_file = other->icon_large_file;
    format_ext = other->format_ext;
    format_name = other->format_name;
    audio_format = other->audio_format;
    a3d_output = other->a3d_output;
    a3d_depth = other->a3d_depth;
    a3d_switch_LR = other->a3d_switch_LR;
    video_codec_name = other->video_codec_name;
    width = other->width;
    height = other->height;
    keep_ori_frame_rate = other->keep_ori_frame_rate;
    frame_rate = other->frame_rate;
    video_bitrate = other->video_bitrate;
    display_ratio_width = other->display_ratio_width;
    display_ratio_height = other->display_ratio_height;
    audio_codec_name = other->audio_codec_name;
    sample_rate = other->sample_rate;
    audio_bitrate = other->audio_bitrate;
    channel = other->channel;
    extra_param = other->extra_param;
    video_codecs = other->video_codecs;
    resolutions = other->resolutions;
    frame_rates = other->frame_rates;
    video_bitrates = other->video_bitrates;
    audio_codecs = other->audio_codecs;
    sample_rates = other->sample_rates;
    audio_bitrates = other->audio_bitrates;
    channels = other->channels;
    return true;
}

// Each half is skipped when its pointer is null and keeps its old values. A given record
// overwrites its fields even with zeros or empty text.
bool FfProfileItem::adjustByOutput(const CIInput* input, const COOutput* output)
{
    if (output) {
        video_codec_name = fieldText(output->vcodec, sizeof(output->vcodec));
        audio_codec_name = fieldText(output->acodec, sizeof(output->acodec));
        width = output->width;
        height = output->height;
        frame_rate = output->fps;
        video_bitrate = output->vbitrate;
        display_ratio_width = output->ratioW;
        display_ratio_height = output->ratioH;
        sample_rate = output->samplerate;
        channel = output->channels;
        audio_bitrate = output->abitrate;
    }
    if (input) {
        a3d_output = input->out3D;
        a3d_depth = input->depth;
        a3d_switch_LR = input->swap != 0;
    }
    return true;
}

bool FfProfileItem::isCUDASupportVideoCodec(const QString& codec) const
{
    // Outer blanks are ignored but case counts: " libx264 " matches, "LIBX264" does not.
    return codec.trimmed() == QLatin1String(kAcceleratedCodec);
}

bool FfProfileItem::isATISupportVideoCodec(const QString& codec) const
{
    // Profile ids that are refused whatever the codec. The test reads this profile's own id, not
    // only the codec passed in.
    static const int kExcluded[] = {37, 213, 265, 269, 270, 287};
    for (int excluded : kExcluded) {
        if (id == excluded)
            return false;
    }
    return codec.trimmed() == QLatin1String(kAcceleratedCodec);
}

int FfProfileItem::preferredWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The delegate takes only the height from the item, so this zero does not narrow the row.
    return 0;
}

int FfProfileItem::preferredHeight(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const double zoom = uxSrcMgr::getZoomDPI();
    if (iconLarge().isNull())
        return int(40 * zoom);
    // Only the margin is scaled: a picture 48 high at zoom 1.5 gives 12 + 48 = 60.
    return int(8 * zoom) + iconLarge().height();
}

int FfProfileItem::contentWidth(const QFont& font) const
{
    const FfProfileModel* catalogue = model();
    int flagsWidth = 0;
    if (catalogue && catalogue->cudaShow() && isCUDASupportVideoCodec(video_codec_name))
        flagsWidth += catalogue->cudaIcon().width();
    if (catalogue && catalogue->atiShow() && isATISupportVideoCodec(video_codec_name))
        flagsWidth += catalogue->atiIcon().width();
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    // The name is measured in bold, as it is painted. With an icon 48 wide, a name of 100 and one
    // flag of 20, the name line needs 100 + 20 + 4 = 124 and the row 48 + 10 + 124 = 182, unless
    // the description is wider.
    const int nameWidth = QFontMetrics(bold).horizontalAdvance(name()) + (flagsWidth ? flagsWidth + 4 : 0);
    return iconLarge().width() + 10 + qMax(nameWidth, QFontMetrics(font).horizontalAdvance(description()));
}

void FfProfileItem::paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    painter->save();
    const FfProfileModel* catalogue = model();
    const bool showCuda = catalogue && catalogue->cudaShow() && isCUDASupportVideoCodec(video_codec_name);
    const bool showAti = catalogue && catalogue->atiShow() && isATISupportVideoCodec(video_codec_name);
    const QPixmap cuda = catalogue ? catalogue->cudaIcon() : QPixmap();
    const QPixmap ati = catalogue ? catalogue->atiIcon() : QPixmap();

    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    painter->setFont(font);

    const QRect row = option.rect;
    const int textLeft = iconLarge().width() + 10;
    QRect nameRect = row;
    nameRect.setLeft(textLeft);
    nameRect.setBottom((row.top() + row.bottom()) / 2);
    // Keeps the name clear of the flags. With a right edge of 299 and two flags 20 wide, the name
    // ends at 255, the CUDA flag starts at 257 and the ATI flag at 277.
    if (showCuda || showAti)
        nameRect.setRight(row.right() - (showCuda ? cuda.width() : 0) - (showAti ? ati.width() : 0) - 4);
    painter->drawText(nameRect, int(option.displayAlignment),
                      painter->fontMetrics().elidedText(name(), option.textElideMode,
                                                        nameRect.right() - nameRect.left() + 1));

    // The weight goes back before the description is elided, because painter->fontMetrics()
    // follows the font that is set.
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    QRect descriptionRect = row;
    descriptionRect.setLeft(textLeft);
    descriptionRect.setTop((row.top() + row.bottom()) / 2);
    painter->drawText(
        descriptionRect, int(option.displayAlignment),
        painter->fontMetrics().elidedText(description(), option.textElideMode,
                                          descriptionRect.right() - descriptionRect.left() + 1));

    // Flags are centred on the name line, the upper half of the row, not on the whole row.
    const int flagCentre = nameRect.center().y();
    if (showCuda) {
        const int left = row.right() - cuda.width() - 2 - (showAti ? ati.width() : 0);
        painter->drawPixmap(left, flagCentre - cuda.height() / 2, cuda);
    }
    if (showAti)
        painter->drawPixmap(row.right() - ati.width() - 2, flagCentre - ati.height() / 2, ati);
    painter->restore();
}
