/*
 * Shows one group of the catalogue as a list by forwarding each question to the catalogue under
 * the stored group index. Row numbers are the same on both sides, so no mapping table is kept. The
 * list stays empty until both the source model and a valid group index are set.
 */
#include "FfProfileItemModel.h"

#include "FfProfileModel.h"

FfProfileItemModel::FfProfileItemModel(QObject* parent) : QAbstractListModel(parent)
{
}

void FfProfileItemModel::setSourceModel(FfProfileModel* model)
{
    // Otherwise the former catalogue would go on resetting this list.
    if (m_sourceModel)
        disconnect(m_sourceModel, nullptr, this, nullptr);
    m_sourceModel = model;
    if (!model)
        return;
    // The shown group's rows change when profiles are added, removed or
    // chosen; the list follows.
    auto follow = [this]() {
        // Resets whichever group the signal was about, as the changed parent is not looked at.
        beginResetModel();
        endResetModel();
    };
    connect(model, &QAbstractItemModel::modelReset, this, follow);
    connect(model, &QAbstractItemModel::rowsInserted, this, follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, follow);
}

void FfProfileItemModel::setGroupIndex(const QModelIndex& group)
{
    beginResetModel();
    m_groupIndex = group;
    endResetModel();
}

int FfProfileItemModel::rowCount(const QModelIndex& parent) const
{
    if (!m_sourceModel || parent.isValid() || !m_groupIndex.isValid())
        return 0;
    return m_sourceModel->rowCount(m_groupIndex);
}

int FfProfileItemModel::columnCount(const QModelIndex&) const
{
    if (!m_sourceModel)
        return 0;
    return m_sourceModel->columnCount(m_groupIndex);
}

QVariant FfProfileItemModel::data(const QModelIndex& index, int role) const
{
    if (!m_sourceModel || !m_groupIndex.isValid())
        return QVariant();
    return m_sourceModel->data(m_sourceModel->index(index.row(), index.column(), m_groupIndex), role);
}

QModelIndex FfProfileItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_sourceModel || parent.isValid() || !m_groupIndex.isValid())
        return QModelIndex();
    const QModelIndex source = m_sourceModel->index(row, column, m_groupIndex);
    // A row past the group's end has no catalogue index and gets none here.
    if (!source.isValid())
        return QModelIndex();
    // Passing the id on lets the delegate find the item from this list's index without a proxy
    // mapping.
    return createIndex(row, column, source.internalId());
}
