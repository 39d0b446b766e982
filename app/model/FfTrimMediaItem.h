/*
 * Declares a media entry that stands for the stretch between a start and an end of a source, which
 * may be a plain media entry, another segment or a whole clip. An object is constructed without a
 * cut and then given one by one of the init methods, whose bool result tells whether that worked.
 * The overrides let a segment answer for its outputs, flags and conversion in its own way.
 */
#pragma once

#include "FfMediaItem.h"

// Only pointers to the clip are used here, so its full definition is not needed.
class FfTrimItem;

// One segment of a clip: a media entry whose input record carries the cut.
// While its clip is merged it shows no output of its own.
class FfTrimMediaItem : public FfMediaItem
{
    Q_OBJECT
public:
    // parent is the clip the segment belongs to.
    FfTrimMediaItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfTrimMediaItem() override;

    bool initByMediaItem(FfVideoModelItem* media, double start, double end, const QModelIndex& profileIndex);
    bool initByTrimMediaItem(FfTrimMediaItem* old, double start, double end, bool copyOutput,
                             const QModelIndex& profileIndex);
    bool initByTrimItem(FfTrimItem* clip, double start, double end, const QModelIndex& profileIndex);
    bool setOutputNameWithoutCheck(const QString& name);
    static QString buildOutputName(const QString& address);

    FfTrimItem* trimItem() const { return m_trimItem; }

    int itemType() const override;
    QModelIndex profileIndex() const override;
    bool setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck, bool quiet,
                         QString& why) override;
    void onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark) override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const override;
    void collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const override;
    bool isConvertExecutable(QString& why) override;
    bool prepareConvert(const QString& outputFolder, QWidget* parent) override;
    double calcConvertTime() override;

private:
    bool isMerged() const;
    bool takeCut(FfVideoModelItem* source, double start, double end);

    // What trimItem() hands out. It has no initializer here, so the constructor has to set it
    // before anything reads it.
    FfTrimItem* m_trimItem;
};
