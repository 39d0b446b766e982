#pragma once

#include <QAbstractListModel>

class FfProfileModel;

// The profiles of one group of the catalogue as a flat list; each row keeps
// the internal id of the catalogue's index at the same row.
class FfProfileItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FfProfileItemModel(QObject* parent = nullptr);

    void setSourceModel(FfProfileModel* model);
    FfProfileModel* sourceModel() const { return m_sourceModel; }
    QModelIndex groupIndex() const { return m_groupIndex; }
    void setGroupIndex(const QModelIndex& group);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;

private:
    FfProfileModel* m_sourceModel = nullptr;
    // A plain index: the catalogue's indexes are computed from their ids and
    // stay good across its resets.
    QModelIndex m_groupIndex;
};
