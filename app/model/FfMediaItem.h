/*
 * Presents a source and its outputs to the list as one FfVideoModelItem. The list works through
 * the overridden interface, while inputItem() and outputContainer() give direct access to the two
 * halves. Both halves are created in the constructor and deleted in the destructor, so the two
 * pointers stay the same for the entry's whole life.
 */
#pragma once

#include "FfVideoModelItem.h"

// Forward declarations are enough here because the members are pointers; the destructor, which
// deletes through them, needs the full types and so sits in the source file.
class FfMediaInputItem;
class FfMediaOutputItem;
class FfMediaOutputItemContainer;

// An entry with one source and one or more outputs. It holds no media data
// itself: source questions go to the input item, output ones to the outputs.
class FfMediaItem : public FfVideoModelItem
{
    Q_OBJECT
public:
    FfMediaItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfMediaItem() override;

    // The entry keeps ownership of what these two return; callers must not delete it or hold it
    // longer than the entry.
    FfMediaInputItem* inputItem() const { return m_inputItem; }
    FfMediaOutputItemContainer* outputContainer() const { return m_outputContainer; }
    FfMediaOutputItem* outputItem(int n) const;
    bool addOutput();

    // Counts visible child rows, 0 or 1, and not outputs; outputItemCount() gives the number of
    // outputs.
    int itemCount() const override;
    FfVideoModelItem* item(int row) const override;
    int itemIndex(const FfVideoModelItem* child) const override;
    void onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state) override;
    int itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    QString name() const override;
    void setName(const QString& name) override;
    QImage decorationThumbnail() const override;
    void setDecorationThumbnail(const QImage& picture) override;
    void setDecorationThumbnailByFile(const QString& path) override;
    QImage thumbnail() const override;
    void setThumbnail(const QImage& picture) override;
    void setThumbnailByFile(const QString& path) override;
    QModelIndex profileIndex() const override;
    bool checkProfileUsablity(FfProfileItem* profile, bool autoMatch, bool showMessage,
                              QString& why) override;
    // On false, neither the output nor the input item has taken on the profile. The reason is left
    // in why where the refusing step gives one.
    bool setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck, bool quiet,
                         QString& why) override;
    CIInput* input() override;
    FfCropHelper* ffCropHelper() override;
    FfWatermarkHelper* ffWatermarkHelper() override;
    bool updateInputData(const CIInput* input, const FfCropHelper* crop,
                         const FfWatermarkHelper* watermark) override;
    void onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark) override;
    int inputList(CIInput* out, int capacity) override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    // Called by an output about to change its profile, not after the change; the result decides
    // whether it goes ahead.
    bool onPrevOutputItemChanged(FfVideoModelItem* output, const FfProfileItem* profile, bool autoMatch,
                                 bool quiet, QString& why) override;
    int getKeepOriginalFrameRateValue() override;
    SnapshotResult saveSnapshotPicture(QImage picture, bool asThumbnail, QString* path = nullptr) override;
    bool setAudioTrack(int id) override;
    bool setSubtitleTrack(int id) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    void getAudioInputsEx(QMap<int, CI_AudioInfo>** out) override;
    void getSubtitleEx(QMap<int, CI_Subtitle>** out) override;
    bool isContainDVDItem() override;
    bool isContainBDItem() override;
    // The asker is the item that wants the name, so that its own present name does not count as a
    // clash.
    bool checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const override;
    void collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const override;
    bool isConvertExecutable(QString& why) override;
    bool prepareConvert(const QString& outputFolder, QWidget* parent) override;
    double calcConvertTime() override;

protected:
    FfMediaInputItem* m_inputItem;
    FfMediaOutputItemContainer* m_outputContainer;

private:
    int outputItemCount() const;
    // May be null, and callers have to test for it.
    FfMediaOutputItem* singleOutput() const;
};
