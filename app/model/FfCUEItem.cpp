/*
 * Presents a CUE sheet as a checkable parent row whose content sits in the name column. The
 * destructor takes the entry out of the model's incoming items, so that the model is not left with
 * a reservation for a deleted sheet.
 */
#include "FfCUEItem.h"

#include "FfVideoModel.h"

FfCUEItem::FfCUEItem(FfVideoModel* model, QObject* parent) : FfVideoModelItemContainer(model, parent)
{
}

FfCUEItem::~FfCUEItem()
{
    // The loader reserves the tracks' output names through the sheet's entry.
    if (m_model)
        m_model->removeIncomingItem(this);
}

int FfCUEItem::itemType() const
{
    return TypeCUE;
}

QVariant FfCUEItem::data(const QString& key, int role) const
{
    if (key != QLatin1String(ffvideo_column_name))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return name();
    case Qt::DecorationRole:
        return decorationThumbnail();
    case Qt::CheckStateRole:
        // Passed as an int, the form in which setData reads the state back.
        return int(checkState());
    }
    return QVariant();
}

bool FfCUEItem::setData(const QString& key, const QVariant& value, int role)
{
    // The tick is the only thing that can be edited; other requests return false and change
    // nothing.
    if (key != QLatin1String(ffvideo_column_name) || role != Qt::CheckStateRole)
        return false;
    setCheckState(Qt::CheckState(value.toInt()));
    return true;
}

Qt::ItemFlags FfCUEItem::flags(const QString& key) const
{
    if (key != QLatin1String(ffvideo_column_name))
        return Qt::NoItemFlags;
    return Qt::ItemIsUserCheckable | Qt::ItemIsTristate;
}
