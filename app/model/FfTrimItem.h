/*
 * Declares a clip that holds a copy of its source, the segments as rows, and an output that counts
 * only when the clip is merged. After construction one of the two init methods must succeed before
 * segments are cut from sourceItem or names are built. Nothing declared here renames segments when
 * they are added, so updateTrimMediaItemNames has to be called after that; the remove and move
 * overrides do it themselves.
 */
#pragma once

#include "FfVideoModelItemContainer.h"

class FfMediaInputItem;
class FfMediaOutputItemContainer;

// One source cut into segments (the rows), converted either one file per
// segment or joined into the clip's own single output.
class FfTrimItem : public FfVideoModelItemContainer
{
    Q_OBJECT
public:
    FfTrimItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfTrimItem() override;

    // False means the source was null or could not be copied; the mode and the names are then
    // unchanged.
    bool initByMediaItem(FfVideoModelItem* media, bool merged, const QModelIndex& profileIndex);
    // profileIndex matters only when copyOutput is false.
    bool initByTrimItem(FfTrimItem* old, bool merged, bool copyOutput, const QModelIndex& profileIndex);
    // Names every segment and its output after its row; the segment count.
    int updateTrimMediaItemNames();

    bool isMerged() const { return m_merged; }
    // The part shared by the segment names, without the "Clip-" prefix that the clip's own name
    // can have.
    QString segmentBaseName() const { return m_segmentBaseName; }
    // The clip keeps ownership; segments copy from this item and do not hold on to it.
    FfMediaInputItem* sourceItem() const { return m_inputItem; }
    CIInput* sourceInput() const;
    FfMediaOutputItemContainer* outputContainer() const { return m_outputContainer; }

    void onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state) override;
    int itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    QModelIndex profileIndex() const override;
    bool checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage,
                              QString& why) override;
    // Also returns true for an unmerged clip, where nothing is set, so the result alone does not
    // show that a profile was applied.
    bool setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck, bool quiet,
                         QString& why) override;
    // Null in both modes, as the clip does not present its source as an input of its own;
    // sourceInput gives that record.
    CIInput* input() override { return nullptr; }
    FfCropHelper* ffCropHelper() override { return nullptr; }
    FfWatermarkHelper* ffWatermarkHelper() override { return nullptr; }
    bool updateInputData(const CIInput* input, const FfCropHelper* crop,
                         const FfWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark) override;
    int inputList(CIInput* out, int capacity) override;
    // Zero for an unmerged clip even though the container holds an output, so the same work is not
    // listed for both clip and segments.
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    bool onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile, bool autoMatch,
                                 bool quiet, QString& why) override;
    int getKeepOriginalFrameRateValue() override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    void getAudioInputsEx(QMap<int, CI_AudioInfo>** out) override;
    void getSubtitleEx(QMap<int, CI_Subtitle>** out) override;
    bool isContainDVDItem() override;
    bool isContainBDItem() override;
    bool checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const override;
    void collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const override;
    bool isConvertExecutable(QString& why) override;
    bool prepareConvert(const QString& outputFolder, QWidget* parent) override;
    double calcConvertTime() override;
    // These five keep the base class's behaviour and result, then renumber the segments.
    bool removeItemWithUpdate(FfVideoModelItem* child) override;
    int moveItemTopWithUpdate(FfVideoModelItem* child) override;
    int moveItemUpWithUpdate(FfVideoModelItem* child) override;
    int moveItemDownWithUpdate(FfVideoModelItem* child) override;
    int moveItemBottomWithUpdate(FfVideoModelItem* child) override;
    void updateCheckState() override;

private:
    static QString sourceName(const FfVideoModelItem* media);
    // Defined in the source file and used only there, which is why the template needs no body
    // here.
    template <typename Step> int renamingAfter(Step step);

    // Both pointers are owned by the clip, made in its constructor and deleted in its destructor.
    FfMediaInputItem* m_inputItem;
    FfMediaOutputItemContainer* m_outputContainer;
    // Decides who answers for outputs. Segments read it through isMerged at each call and keep no
    // copy, so both sides switch together.
    bool m_merged = false;
    QString m_segmentBaseName;
};
