/*
 * Turns a view's index into a catalogue item and lets that item set the row height and draw the
 * text. The style first paints the row and its icon with the text emptied, then the item paints
 * over it. setProfileModel has to come first: without a model no item is found, paint draws
 * nothing and sizeHint keeps Qt's height.
 */
#include "FfProfileItemDelegate.h"

#include "FfProfileModel.h"
#include "FfProfileModelItem.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>

FfProfileItemDelegate::FfProfileItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

QModelIndex FfProfileItemDelegate::sourceIndex(const QModelIndex& index) const
{
    // A proxy's internal ids are its own; only the source index carries the catalogue's row id.
    // One proxy layer is unwrapped.
    if (auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        return proxy->mapToSource(index);
    return index;
}

FfProfileModelItem* FfProfileItemDelegate::itemOf(const QModelIndex& source) const
{
    if (!m_profileModel || !source.isValid())
        return nullptr;
    return m_profileModel->modelItemByModelIndexID(int(source.internalId()));
}

void FfProfileItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index,
                                            FfProfileModelItem* item) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->version >= 4 && item) {
        // Emptied so that the style does not draw the name beneath the item's own text.
        option->text.clear();
        const QPixmap picture = item->showIcon();
        option->icon = QIcon(picture);
        option->decorationSize = picture.size();
        if (!picture.isNull())
            option->features |= QStyleOptionViewItem::HasDecoration;
    }
}

QSize FfProfileItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QModelIndex source = sourceIndex(index);
    if (FfProfileModelItem* item = itemOf(source))
        size.setHeight(item->preferredHeight(option, source));
    return size;
}

void FfProfileItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QModelIndex source = sourceIndex(index);
    FfProfileModelItem* item = itemOf(source);
    if (!item)
        return;
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index, item);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);
    // Comes after the style's drawing, which would otherwise cover the text with the row
    // background.
    item->paintItem(painter, option, source);
}
