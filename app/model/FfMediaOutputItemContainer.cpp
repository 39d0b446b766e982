/*
 * Groups the outputs of an entry under a row of their own, which the entry shows only while there
 * are at least two. Removing an output may therefore take away the group's row instead of the
 * output's, and moves are flagged so that they do not set this off.
 */
#include "FfMediaOutputItemContainer.h"

FfMediaOutputItemContainer::FfMediaOutputItemContainer(FfVideoModel* model, QObject* parent)
    : FfVideoModelItemContainer(model, parent)
{
}

FfMediaOutputItemContainer::~FfMediaOutputItemContainer() = default;

QString FfMediaOutputItemContainer::name() const
{
    return tr("Outputs");
}

int FfMediaOutputItemContainer::itemType() const
{
    return TypeMediaOutputContainer;
}

QVariant FfMediaOutputItemContainer::data(const QString& key, int role) const
{
    if (key != QLatin1String(ffvideo_column_name))
        return QVariant();
    if (role == Qt::DisplayRole)
        return name();
    if (role == Qt::CheckStateRole)
        return int(checkState());
    return QVariant();
}

bool FfMediaOutputItemContainer::setData(const QString& key, const QVariant& value, int role)
{
    if (key != QLatin1String(ffvideo_column_name) || role != Qt::CheckStateRole)
        return false;
    setCheckState(Qt::CheckState(value.toInt()));
    return true;
}

Qt::ItemFlags FfMediaOutputItemContainer::flags(const QString& key) const
{
    // With the automatic third state, the box can show that the outputs differ.
    if (key == QLatin1String(ffvideo_column_name))
        return Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
    return Qt::NoItemFlags;
}

bool FfMediaOutputItemContainer::removeItemWithUpdate(FfVideoModelItem* output)
{
    // The last output stays, so an entry is not left without one. An unknown output is refused
    // too.
    if (itemIndex(output) < 0 || itemCount() == 1)
        return false;
    // The ordinary removal serves while outputs remain grouped, say from 3 to 2, and during a
    // move, where the number of outputs does not really fall.
    if (m_moving || itemCount() != 2 || !parentItem())
        return FfVideoModelItemContainer::removeItemWithUpdate(output);
    const int row = parentItem()->itemIndex(this);
    // From 2 to 1 the parent stops showing this container, so the view is told that the
    // container's row goes. Qt needs the announcement before the change and the end call after it.
    modelBeginRemoveRows(parentItem(), row, row);
    removeItem(output);
    modelEndRemoveRows();
    return true;
}

template <typename Move> int FfMediaOutputItemContainer::whileMoving(Move move)
{
    // Calls must not be nested: the inner one would clear the flag while the outer move is still
    // running.
    m_moving = true;
    const int row = move();
    m_moving = false;
    return row;
}

int FfMediaOutputItemContainer::moveItemTopWithUpdate(FfVideoModelItem* child)
{
    return whileMoving([&] { return FfVideoModelItemContainer::moveItemTopWithUpdate(child); });
}

int FfMediaOutputItemContainer::moveItemUpWithUpdate(FfVideoModelItem* child)
{
    return whileMoving([&] { return FfVideoModelItemContainer::moveItemUpWithUpdate(child); });
}

int FfMediaOutputItemContainer::moveItemDownWithUpdate(FfVideoModelItem* child)
{
    return whileMoving([&] { return FfVideoModelItemContainer::moveItemDownWithUpdate(child); });
}

int FfMediaOutputItemContainer::moveItemBottomWithUpdate(FfVideoModelItem* child)
{
    return whileMoving([&] { return FfVideoModelItemContainer::moveItemBottomWithUpdate(child); });
}
