/*
 * Draws a tree row as a small picture beside its text, without a check box, at a row height that
 * follows the screen zoom. paint lets the base fill a style option from the index, alters it and
 * hands it to the style, so selection and colours stay the style's own.
 */
#include "FfVideoEditItemDelegate.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QPainter>

FfVideoEditItemDelegate::FfVideoEditItemDelegate(QWidget* paintWidget, QObject* parent)
    : QStyledItemDelegate(parent), m_paintWidget(paintWidget)
{
}

void FfVideoEditItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const auto* model = qobject_cast<const FfVideoModel*>(index.model());
    // With another model type, such as a proxy, the row is drawn without a picture.
    FfVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    QStyle* style = m_paintWidget ? m_paintWidget->style() : QApplication::style();
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    if (item) {
        const double zoom = uxSrcMgr::getZoomDPI();
        // Stretched to a fixed box: at zoom 1.5 it is 42 x 31, inside a row 36 high.
        const QImage picture = item->decorationThumbnail().scaled(
            int(28 * zoom), int(21 * zoom), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        opt.icon = QIcon(QPixmap::fromImage(picture));
        opt.decorationSize = picture.size();
        opt.features |= QStyleOptionViewItem::HasDecoration;
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_paintWidget);
}

QSize FfVideoEditItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), int(24 * uxSrcMgr::getZoomDPI()));
}

bool FfVideoEditItemDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                          const QModelIndex&)
{
    // Skips the base handler, which would toggle a checkable row.
    return false;
}
