/*
 * Keeps an ordered list of child nodes in a tree and passes check states, edits and output records
 * between a node and its rows. The plain insert and remove calls change the list and report to the
 * model through noteChildren; the WithUpdate calls wrap them in begin and end row signals and then
 * recompute the check state. States travel down through setCheckState and up through
 * onItemCheckStateChanged or updateCheckState, with m_pushingState keeping the two directions
 * apart. Children still listed are deleted with the container, while one taken out by removeItem
 * stays alive and is the caller's to keep or delete.
 */
#include "FfVideoModelItemContainer.h"

#include "FfVideoModel.h"

FfVideoModelItemContainer::FfVideoModelItemContainer(FfVideoModel* model, QObject* parent)
    : FfVideoModelItem(model, parent)
{
}

FfVideoModelItemContainer::~FfVideoModelItemContainer()
{
    removeAll(true);
}

int FfVideoModelItemContainer::itemCount() const
{
    return m_items.size();
}

FfVideoModelItem* FfVideoModelItemContainer::item(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

int FfVideoModelItemContainer::itemIndex(const FfVideoModelItem* child) const
{
    return m_items.indexOf(const_cast<FfVideoModelItem*>(child));
}

void FfVideoModelItemContainer::setItemIndex(FfVideoModelItem* child, int row)
{
    // Moves within the list only, with no row signals to the model. The row is the final one:
    // moving A to 2 in [A, B, C] gives [B, C, A].
    const int from = m_items.indexOf(child);
    if (from < 0 || from == row || row < 0 || row >= m_items.size())
        return;
    m_items.move(from, row);
}

void FfVideoModelItemContainer::onItemCheckStateChanged(FfVideoModelItem*, Qt::CheckState state)
{
    // While setCheckState hands a state down, reports from rows are ignored. Without this,
    // checking three unchecked rows would find the first checked and the others not, and set the
    // container partial halfway through.
    if (m_pushingState)
        return;
    if (state == Qt::PartiallyChecked) {
        setCheckState(Qt::PartiallyChecked);
        return;
    }
    Qt::CheckState result = state;
    for (FfVideoModelItem* child : qAsConst(m_items)) {
        if (child->checkState() != state) {
            result = Qt::PartiallyChecked;
            break;
        }
    }
    setCheckState(result);
}

void FfVideoModelItemContainer::appendItem(FfVideoModelItem* child)
{
    insertItem(m_items.size(), child);
}

void FfVideoModelItemContainer::appendItem(const QList<FfVideoModelItem*>& children)
{
    insertItem(m_items.size(), children);
}

void FfVideoModelItemContainer::insertItem(int row, FfVideoModelItem* child)
{
    insertItem(row, QList<FfVideoModelItem*>{child});
}

void FfVideoModelItemContainer::insertItem(int row, const QList<FfVideoModelItem*>& children)
{
    // An out-of-range row is clamped, so a negative one inserts at the front. Nulls are skipped
    // and row advances only for real children: {X, null, Y} at row 1 of [A, B] gives [A, X, Y, B].
    row = qBound(0, row, m_items.size());
    QList<FfVideoModelItem*> inserted;
    for (FfVideoModelItem* child : children) {
        if (!child)
            continue;
        m_items.insert(row++, child);
        child->setParentItem(this);
        inserted << child;
    }
    noteChildren(inserted, true);
}

void FfVideoModelItemContainer::removeItem(int row)
{
    if (row >= 0 && row < m_items.size())
        noteChildren({m_items.takeAt(row)}, false);
}

void FfVideoModelItemContainer::removeItem(FfVideoModelItem* child)
{
    if (m_items.removeOne(child))
        noteChildren({child}, false);
}

void FfVideoModelItemContainer::removeAll(bool deleteItems)
{
    // The copy lets the list be empty before the model hears of the change, and the model hears of
    // it while the children still exist. Deleting comes last for that reason.
    const QList<FfVideoModelItem*> children = m_items;
    m_items.clear();
    noteChildren(children, false);
    if (deleteItems)
        qDeleteAll(children);
}

void FfVideoModelItemContainer::noteChildren(const QList<FfVideoModelItem*>& children, bool added)
{
    if (m_model && !children.isEmpty())
        m_model->noteChildrenChanged(this, children, added);
}

int FfVideoModelItemContainer::itemType() const
{
    return TypeContainer;
}

void FfVideoModelItemContainer::setCheckState(Qt::CheckState state)
{
    if (state == checkState())
        return;
    // A partial state sums up mixed rows and is not pushed down; Checked and Unchecked are given
    // to each row. The container's own state is set after the rows.
    if (state != Qt::PartiallyChecked) {
        m_pushingState = true;
        for (FfVideoModelItem* child : qAsConst(m_items))
            child->setCheckState(state);
        m_pushingState = false;
    }
    FfVideoModelItem::setCheckState(state);
}

void FfVideoModelItemContainer::onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
    for (FfVideoModelItem* child : qAsConst(m_items))
        child->onApplyWatermark2All(input, watermark);
}

QVariant FfVideoModelItemContainer::data(const QString&, int) const
{
    return QVariant();
}

bool FfVideoModelItemContainer::setData(const QString&, const QVariant&, int)
{
    return false;
}

Qt::ItemFlags FfVideoModelItemContainer::flags(const QString&) const
{
    return Qt::NoItemFlags;
}

bool FfVideoModelItemContainer::checkOutputFileNameUsablity(FfVideoModelItem* asker,
                                                            const QString& fileName) const
{
    for (FfVideoModelItem* child : m_items) {
        if (child != asker && !child->checkOutputFileNameUsablity(asker, fileName))
            return false;
    }
    return true;
}

void FfVideoModelItemContainer::collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const
{
    for (FfVideoModelItem* child : m_items)
        child->collectOutputItems(outputs);
}

bool FfVideoModelItemContainer::addItemWithUpdate(FfVideoModelItem* child, int row)
{
    return addItemsWithUpdate(QList<FfVideoModelItem*>{child}, row);
}

bool FfVideoModelItemContainer::addItemsWithUpdate(QList<FfVideoModelItem*> children, int row)
{
    // Nulls go first because the announced range is counted from the list: three children at row 2
    // announce rows 2 to 4, and insertItem must then add just as many.
    children.removeAll(nullptr);
    if (children.isEmpty())
        return false;
    if (row == -1)
        row = itemCount();
    // Unlike insertItem, this refuses a row out of range instead of clamping it, since the rows
    // announced have to be the rows filled.
    if (row < 0 || row > itemCount())
        return false;
    modelBeginInsertRows(this, row, row + children.size() - 1);
    insertItem(row, children);
    modelEndInsertRows();
    updateCheckState();
    return true;
}

bool FfVideoModelItemContainer::removeItemWithUpdate(FfVideoModelItem* child)
{
    const int row = itemIndex(child);
    if (row < 0)
        return false;
    modelBeginRemoveRows(this, row, row);
    removeItem(child);
    modelEndRemoveRows();
    updateCheckState();
    return true;
}

int FfVideoModelItemContainer::moveItemWithUpdate(FfVideoModelItem* child, int row)
{
    if (!removeItemWithUpdate(child))
        return -1;
    // The row counts in the list without child: moving A of [A, B, C] to 1 first leaves [B, C] and
    // then gives [B, A, C]. For -1 the end is taken after the removal.
    if (row == -1)
        row = itemCount();
    if (!addItemWithUpdate(child, row))
        return -1;
    return row;
}

int FfVideoModelItemContainer::moveItemTopWithUpdate(FfVideoModelItem* child)
{
    const int row = itemIndex(child);
    if (row <= 0)
        return -1;
    return moveItemWithUpdate(child, 0);
}

int FfVideoModelItemContainer::moveItemUpWithUpdate(FfVideoModelItem* child)
{
    const int row = itemIndex(child);
    if (row <= 0)
        return -1;
    return moveItemWithUpdate(child, row - 1);
}

int FfVideoModelItemContainer::moveItemDownWithUpdate(FfVideoModelItem* child)
{
    const int row = itemIndex(child);
    if (row < 0 || row >= itemCount() - 1)
        return -1;
    return moveItemWithUpdate(child, row + 1);
}

int FfVideoModelItemContainer::moveItemBottomWithUpdate(FfVideoModelItem* child)
{
    const int row = itemIndex(child);
    if (row < 0 || row >= itemCount() - 1)
        return -1;
    return moveItemWithUpdate(child, -1);
}

int FfVideoModelItemContainer::rowInputList(CIInput* out, int capacity) const
{
    const int n = m_items.size();
    // A call with no buffer, or one too small, copies nothing and tells the caller how many
    // records to provide.
    if (!out || capacity < n)
        return n;
    // Each row hands its record as it would alone.
    for (int i = 0; i < n; ++i) {
        if (m_items.at(i)->inputList(out + i, 1) != 1)
            out[i] = *m_items.at(i)->input();
    }
    return n;
}

bool FfVideoModelItemContainer::updateRowsInputData(const CIInput* input, const FfCropHelper* crop,
                                                    const FfWatermarkHelper* watermark)
{
    for (FfVideoModelItem* row : qAsConst(m_items)) {
        if (!row->updateInputData(input, crop, watermark))
            return false;
    }
    return true;
}

void FfVideoModelItemContainer::updateCheckState()
{
    // An emptied container keeps its last state, as no row is left to give one.
    if (m_items.isEmpty())
        return;
    const Qt::CheckState first = m_items.first()->checkState();
    Qt::CheckState result = first;
    if (first != Qt::PartiallyChecked) {
        for (FfVideoModelItem* child : qAsConst(m_items)) {
            if (child->checkState() != first) {
                result = Qt::PartiallyChecked;
                break;
            }
        }
    }
    setCheckState(result);
}
