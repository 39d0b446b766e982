#pragma once

#include "FfMediaItem.h"

class FfDVDChapterItemContainer;

// One title of a DVD. Its rows: the outputs (when there are two or more),
// then the "Chapters" row when the title has chapters to list. The title's
// tick follows its chapters, not its outputs.
class FfDVDTitleItem : public FfMediaItem
{
    Q_OBJECT
public:
    FfDVDTitleItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfDVDTitleItem() override;

    FfVideoModelItem* createChapterContainer();
    FfVideoModelItem* getChapterContainer() const;
    // Forgets the container without deleting it; the caller owns it then.
    bool removeChapterContainer(FfVideoModelItem* container);

    int itemCount() const override;
    FfVideoModelItem* item(int row) const override;
    int itemIndex(const FfVideoModelItem* child) const override;
    void onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state) override;
    int itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    void onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark) override;
    bool isContainDVDItem() override;
    bool checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const override;
    void collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const override;

    // False when the address does not fit the input record.
    bool initFromFileInfo(const QString& prefix, const QString& address, const QModelIndex& profileIndex,
                          AVFileMediaInfo* info, QImage thumbnail, bool useThumbnail);

private:
    FfDVDChapterItemContainer* m_chapterContainer = nullptr;
};
