/*
 * Declares an entry with two sets of children: the joined inputs in the base class's m_items, and
 * the outputs in a container of its own. It is filled through create and then used through the
 * virtual methods, which route each request to one set or the other. Row numbers cover both sets,
 * so code that wants only the inputs must count with inputCount.
 */
#pragma once

#include "FfVideoModelItemContainer.h"

class FfMediaOutputItemContainer;

// An entry that joins copies of several sources, in order, into one output.
// Its rows are the joined inputs, then the outputs' row when there are two
// or more outputs.
class FfMergedItem : public FfVideoModelItemContainer
{
    Q_OBJECT
public:
    FfMergedItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfMergedItem() override;

    // Joins copies of the items' inputs (a merged entry's inputs, a clip's
    // segments); true when two or more were joined.
    bool create(const QList<FfVideoModelItem*>& items, const QModelIndex& profileIndex);
    // The second output is what makes the outputs' row appear, so row counts read earlier are out
    // of date after it.
    bool addOutput();
    FfMediaOutputItemContainer* outputContainer() const { return m_outputContainer; }
    int inputCount() const;
    // position is written only when an item is returned, so test the result before using it.
    FfVideoModelItem* firstVideoSourceItem(int& position) const;
    bool isAllInputAudioSource() const;

    int itemCount() const override;
    FfVideoModelItem* item(int row) const override;
    int itemIndex(const FfVideoModelItem* child) const override;
    void onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state) override;
    int itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    QModelIndex profileIndex() const override;
    bool checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage,
                              QString& why) override;
    // On false the inputs have not been told of the new profile.
    bool setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck, bool quiet,
                         QString& why) override;
    // Several inputs have no one record, crop or watermark to hand out, so these three return
    // null; the records are read through inputList.
    CIInput* input() override { return nullptr; }
    FfCropHelper* ffCropHelper() override { return nullptr; }
    FfWatermarkHelper* ffWatermarkHelper() override { return nullptr; }
    bool updateInputData(const CIInput* input, const FfCropHelper* crop,
                         const FfWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark) override;
    int inputList(CIInput* out, int capacity) override;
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
    // Does nothing, because the inputs have no ticks to sum up; the outputs' tick arrives through
    // onItemCheckStateChanged.
    void updateCheckState() override {}

private:
    // Must go on appending FfMediaInputItem objects, as the walks over m_items cast to that type
    // unchecked.
    void joinCopyOf(FfVideoModelItem* source);

    // Owned: made in the constructor, deleted in the destructor and never replaced in between.
    FfMediaOutputItemContainer* m_outputContainer;
};
