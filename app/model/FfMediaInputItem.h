#pragma once

#include "FfCropHelper.h"
#include "FfVideoModelItem.h"
#include "FfWatermarkHelper.h"
#include "SourceRules.h"

#include <QList>

class FfMediaOutputItemContainer;

// The source of a list entry: its input record with the probe result, its
// stream maps and the crop and watermark settings beside the record.
class FfMediaInputItem : public FfVideoModelItem
{
    Q_OBJECT
public:
    FfMediaInputItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfMediaInputItem() override;

    // False, with the item unchanged, when the address does not fit the record.
    bool initFromFileInfo(const QString& path, AVFileMediaInfo* info, QImage thumbnail, bool useThumbnail);
    bool initFromMXFFileInfo(const QString& path, AVFileMediaInfo* info, QList<CIExtAudio>& extAudio,
                             QImage thumbnail, bool useThumbnail);
    bool onSetProfileIndex(const QModelIndex& index, const FfProfileItem* profile);

    QString path() const { return m_path; }
    bool isDVDSourceItem() const;
    bool isBDSourceItem() const;
    bool hasVideo() const;
    bool hasAudio() const;

    int itemType() const override;
    QString name() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

    bool isProfileUsable(const FfProfileItem* profile, bool autoMatch, bool showMessage, QString& why);
    bool checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage,
                              QString& why) override;
    bool isOutputConvertable(FfVideoModelItem* output, QString& why);
    // A piece that starts where its file has already ended (a trim or a CUE
    // track past the file's end) has nothing to convert; why says so.
    bool startsAfterItsFile(QString& why) const;
    // Whether every output that a run converts has a usable profile and suits
    // this source; noProfile is the reason for an output without one.
    bool areOutputsConvertable(const FfMediaOutputItemContainer* outputs, const QString& noProfile,
                               QString& why);
    bool onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile, bool autoMatch,
                                 bool quiet, QString& why) override;

    bool setAudioTrack(int id) override;
    bool setSubtitleTrack(int id) override;
    int getKeepOriginalFrameRateValue() override;

    CIInput* input() override { return &m_input; }
    FfCropHelper* ffCropHelper() override { return &m_cropHelper; }
    FfWatermarkHelper* ffWatermarkHelper() override { return &m_watermarkHelper; }
    void getAudioInputsEx(QMap<int, CI_AudioInfo>** out) override;
    void getSubtitleEx(QMap<int, CI_Subtitle>** out) override;
    // The engine takes the record's duration as the length of the file: a
    // source that is only a piece of its file (a CUE track) keeps the file's
    // length here and hands it over instead, so that the engine cuts the
    // piece's own length out of it.
    int inputList(CIInput* out, int capacity) override;
    void setFileDuration(double seconds) { m_fileDuration = seconds; }
    double fileDuration() const { return m_fileDuration; }

    bool updateInputData(const CIInput* input, const FfCropHelper* crop,
                         const FfWatermarkHelper* watermark) override;
    bool procApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark, int width,
                                int height);
    bool copy(FfVideoModelItem* other);
    SnapshotResult saveSnapshotPicture(QImage picture, bool asThumbnail, QString* path = nullptr) override;
    // Where a snapshot taken at `when` is saved: the first name not yet taken.
    QString snapshotPath(const QDateTime& when) const;

    static QString addressTooLongText();
    // The seconds converted: the cut, or the whole source when the cut is too short to mean one.
    static double effectiveLength(const CIInput& input);
    // An entry joining several parts: the seconds it converts, and its
    // Original Length and Duration cells, summed over the parts' records.
    static double joinedLength(const QList<FfVideoModelItem*>& parts);
    static QVariant joinedLengthData(const QList<FfVideoModelItem*>& parts, const QString& key, int role);

private:
    bool fillRecord(const QString& path, const AVFileMediaInfo& info);
    void fillThumbnails(const QImage& thumbnail, bool usable);
    int audioStreamCount() const;
    const AVAudioInfo* audioStreamById(int id) const;
    const AVAudioInfo* firstStreamOfExtAudio(int index) const;
    bool usesExtAudio() const;
    SourceRules::Source ruleSource() const;
    QString refusalText(SourceRules::Refusal refusal, bool forOutput) const;
    void pickAudioWithChannels(int channels);
    void placeWatermark(int width, int height, const FfWatermarkHelper& watermark);

    QString m_path;
    CIInput m_input;
    QMap<int, CI_AudioInfo> m_audioStreams;
    QMap<int, CI_Subtitle> m_subtitleStreams;
    FfCropHelper m_cropHelper;
    FfWatermarkHelper m_watermarkHelper;
    double m_fileDuration = 0;
};
