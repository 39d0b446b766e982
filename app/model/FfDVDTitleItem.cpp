/*
 * Extends a media item with an optional last row that holds the title's chapters. Row counts,
 * lookups, name checks and output collection first ask the base class, then add what the container
 * contributes. Ticks travel both ways between title and container, while m_chapterContainer alone
 * decides whether the extra row exists.
 */
#include "FfDVDTitleItem.h"

#include "DiscEntries.h"
#include "FfDVDChapterItemContainer.h"
#include "FfVideoModel.h"

FfDVDTitleItem::FfDVDTitleItem(FfVideoModel* model, QObject* parent) : FfMediaItem(model, parent)
{
}

FfDVDTitleItem::~FfDVDTitleItem()
{
    // The container is a Qt child of the title's own parent, not of the title, so it would outlive
    // the title without this. Its destructor takes it off that parent's list, which prevents a
    // second delete.
    delete m_chapterContainer;
}

FfVideoModelItem* FfDVDTitleItem::createChapterContainer()
{
    // Created once; later calls return the same container.
    if (!m_chapterContainer) {
        m_chapterContainer = new FfDVDChapterItemContainer(m_model, QObject::parent());
        m_chapterContainer->setParentItem(this);
        if (m_model)
            m_model->noteOutputsChanged(this);
    }
    return m_chapterContainer;
}

FfVideoModelItem* FfDVDTitleItem::getChapterContainer() const
{
    return m_chapterContainer;
}

bool FfDVDTitleItem::removeChapterContainer(FfVideoModelItem* container)
{
    if (!container || container != m_chapterContainer)
        return false;
    // The container is the last row: two outputs and the container make three rows, so its index
    // is 2. It is computed before the pointer is cleared, because clearing it lowers itemCount to
    // 2. The clearing sits between the begin and end calls, so the model sees the row vanish
    // inside the announced change.
    const int last = itemCount() - 1;
    modelBeginRemoveRows(this, last, last);
    m_chapterContainer = nullptr;
    modelEndRemoveRows();
    if (m_model)
        m_model->noteOutputsChanged(this);
    return true;
}

int FfDVDTitleItem::itemCount() const
{
    return FfMediaItem::itemCount() + (m_chapterContainer ? 1 : 0);
}

FfVideoModelItem* FfDVDTitleItem::item(int row) const
{
    if (row < 0 || row >= itemCount())
        return nullptr;
    if (m_chapterContainer && row == itemCount() - 1)
        return m_chapterContainer;
    return FfMediaItem::item(row);
}

int FfDVDTitleItem::itemIndex(const FfVideoModelItem* child) const
{
    if (child && child == m_chapterContainer)
        return itemCount() - 1;
    return FfMediaItem::itemIndex(child);
}

void FfDVDTitleItem::onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state)
{
    if (child && child == m_chapterContainer)
        setCheckState(state);
}

int FfDVDTitleItem::itemType() const
{
    return TypeDVDTitle;
}

void FfDVDTitleItem::setCheckState(Qt::CheckState state)
{
    if (state == checkState())
        return;
    // A partial state describes a mix of ticked and unticked chapters, so it is not pushed down; a
    // full tick or a clear is.
    if (m_chapterContainer && state != Qt::PartiallyChecked)
        m_chapterContainer->setCheckState(state);
    FfMediaItem::setCheckState(state);
}

void FfDVDTitleItem::onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
    FfMediaItem::onApplyWatermark2All(input, watermark);
    if (m_chapterContainer)
        m_chapterContainer->onApplyWatermark2All(input, watermark);
}

bool FfDVDTitleItem::isContainDVDItem()
{
    return true;
}

bool FfDVDTitleItem::checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const
{
    // A name must pass both the base check and the chapters' check; a refusal by the first skips
    // the second.
    if (!FfMediaItem::checkOutputFileNameUsablity(asker, fileName))
        return false;
    return !m_chapterContainer || m_chapterContainer->checkOutputFileNameUsablity(asker, fileName);
}

void FfDVDTitleItem::collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const
{
    FfMediaItem::collectOutputItems(outputs);
    if (m_chapterContainer)
        m_chapterContainer->collectOutputItems(outputs);
}

bool FfDVDTitleItem::initFromFileInfo(const QString& prefix, const QString& address,
                                      const QModelIndex& profileIndex, AVFileMediaInfo* info,
                                      QImage thumbnail, bool useThumbnail)
{
    return DiscEntries::init(this, prefix, address, profileIndex, info, thumbnail, useThumbnail);
}
