#pragma once

#include "FfProfileModelItem.h"

struct CIInput;
struct COOutput;

// One output profile. The fields carry the names of the profile_item columns,
// except the two icon file names: a field "icon" would hide the picture
// accessors of the base.
class FfProfileItem : public FfProfileModelItem
{
    Q_OBJECT
public:
    explicit FfProfileItem(QObject* parent = nullptr);
    FfProfileItem(const FfProfileItem* other, QObject* parent);

    // Copies everything but the id, the stored name and the model.
    bool copy(const FfProfileItem* other);

    int profileID() const { return id; }
    void setProfileID(int profileId) { id = profileId; }

    int itemType() const override { return ProfileType; }
    int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int preferredHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
    QPixmap showIcon() const override { return iconLarge(); }
    int contentWidth(const QFont& font) const override;

    // Overlays the record with an item's current output and 3D settings.
    bool adjustByOutput(const CIInput* input, const COOutput* output);

    bool isCUDASupportVideoCodec(const QString& codec) const;
    bool isATISupportVideoCodec(const QString& codec) const;

    int id = -1;
    QString icon_file;
    QString icon_large_file;
    QString format_ext;
    QString format_name;
    int audio_format = 0;
    int a3d_output = 0;
    int a3d_depth = 0;
    bool a3d_switch_LR = false;
    QString video_codec_name;
    int width = 0;
    int height = 0;
    int keep_ori_frame_rate = 0;
    int frame_rate = 0; // frames per second x 1000
    int video_bitrate = 0;
    int display_ratio_width = 0;
    int display_ratio_height = 0;
    QString audio_codec_name;
    int sample_rate = 0;
    int audio_bitrate = 0;
    int channel = 0;
    QString extra_param;
    QString video_codecs;
    QString resolutions;
    QString frame_rates;
    QString video_bitrates;
    QString audio_codecs;
    QString sample_rates;
    QString audio_bitrates;
    QString channels;
};
