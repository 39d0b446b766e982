/*
 * Draws and handles the cell holding a row's check box, thumbnail and name, and sizes the rows.
 * Painting and mouse handling share two geometry methods, checkBoxIndicatorRect and thumbnailRect,
 * so a click lands on what was drawn. The first yields the check box's width, which the second
 * needs as the thumbnail's left offset, so they run in that order. Clicks on the box go to the
 * model as a new check state, while clicks on the play button go to the view. When the view mode
 * changes, the rows' size hints are announced again.
 */
#include "FfVideoItemInputDelegate.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoView.h"
#include "ListPaintRules.h"
#include "uxSrcMgr.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using ListPaintRules::zoomed;

FfVideoItemInputDelegate::FfVideoItemInputDelegate(QObject* parent) : FfVideoItemDelegate(parent)
{
}

FfVideoItemInputDelegate::~FfVideoItemInputDelegate() = default;

// Asks the style for the box, so its place follows the current skin. checkWidth is the horizontal
// room the box takes, with the style's focus margin on both sides and 2 more pixels: a 13-pixel
// box with a margin of 2 takes 13 + 4 + 2 = 19. The list-mode shift moves the box but leaves that
// width alone.
QRect FfVideoItemInputDelegate::checkBoxIndicatorRect(const QStyleOptionViewItem& option, int& checkWidth,
                                                      const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    // The style lays out a check box just for options carrying this feature, and the caller's
    // option may lack it.
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = viewStyle();
    QWidget* widget = ffVideoView();
    QRect rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
    checkWidth = rect.width() + 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, widget) + 2;
    if (isListMode())
        rect.translate(0, rowOffsetY(index));
    return rect;
}

// Translates the check state into the style's flags: partial becomes State_NoChange, checked
// State_On, and the rest State_Off. An invalid rectangle draws nothing.
void FfVideoItemInputDelegate::drawCheckIndicator(QPainter* painter, const QStyleOptionViewItem& option,
                                                  const QRect& rect, Qt::CheckState state) const
{
    if (!rect.isValid())
        return;
    QStyleOptionViewItem opt(option);
    opt.rect = rect;
    // Without focus in the state, the box is not drawn as if it had the keyboard focus itself.
    opt.state &= ~QStyle::State_HasFocus;
    switch (state) {
    case Qt::PartiallyChecked:
        opt.state |= QStyle::State_NoChange;
        break;
    case Qt::Checked:
        opt.state |= QStyle::State_On;
        break;
    default:
        opt.state |= QStyle::State_Off;
        break;
    }
    viewStyle()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, painter, ffVideoView());
}

// Centres the thumbnail and its button in a slot right of the check box. slotWidth tells the
// caller how far the text must move. Without an item, picture or view the slot is 0 and buttonRect
// is left untouched, so callers pass in an empty rectangle, which no click can hit.
QRect FfVideoItemInputDelegate::thumbnailRect(const QModelIndex& index, const QRect& cellRect, int checkWidth,
                                              int& slotWidth, QRect& buttonRect) const
{
    const int left = cellRect.left() + checkWidth;
    FfVideoModelItem* item = itemDelegated(index);
    if (!item || item->thumbnail().isNull() || !ffVideoView()) {
        slotWidth = 0;
        return QRect();
    }
    FfVideoView* view = ffVideoView();
    const double z = uxSrcMgr::getZoomDPI();
    QSize thumb;
    QSize button;
    int slot = 0;
    if (isListMode()) {
        const bool top = viewModel() && viewModel()->isItemFirstLevelItem(index);
        // Top-level rows get a larger 4:3 picture than child rows. The slot adds 10 pixels that do
        // not scale with the zoom: 80 * 1 + 10 = 90 at zoom 1, and 80 * 1.5 + 10 = 130 at zoom
        // 1.5. drawThumbnail scales the picture to these same sizes, so change both together.
        thumb = top ? QSize(zoomed(80, z), zoomed(60, z)) : QSize(zoomed(64, z), zoomed(48, z));
        slot = top ? static_cast<int>(80 * z + 10) : static_cast<int>(64 * z + 10);
        const QPixmap play = view->imgListItemPlayImage();
        button = QSize(zoomed(play.width(), z), zoomed(play.height(), z));
    } else {
        // Report mode takes the size of the ready-made decoration picture, so drawThumbnail can
        // paint it without stretching.
        thumb = item->decorationThumbnail().size();
        slot = thumb.width() + 10;
        const QPixmap play = view->imgReportItemPlayImage();
        button = QSize(zoomed(play.width(), z), zoomed(play.height(), z));
    }
    const QRect slotRect(left, cellRect.top(), slot, cellRect.height());
    QRect thumbRect(QPoint(0, 0), thumb);
    // Centring splits the 10 spare pixels. With left 20 and a slot of 90, the slot covers x 20 to
    // 109 and an 80-pixel picture covers 25 to 104, 5 pixels clear on each side.
    thumbRect.moveCenter(slotRect.center());
    buttonRect = QRect(QPoint(0, 0), button);
    buttonRect.moveCenter(slotRect.center());
    if (isListMode()) {
        const int dy = rowOffsetY(index);
        thumbRect.translate(0, dy);
        buttonRect.translate(0, dy);
    }
    slotWidth = slot;
    return thumbRect;
}

// Draws the picture first and the button over it. The rectangles must come from thumbnailRect for
// the same index, as nothing is positioned here.
void FfVideoItemInputDelegate::drawThumbnail(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QRect& thumbRect, const QRect& buttonRect,
                                             const QModelIndex& index) const
{
    FfVideoModelItem* item = itemDelegated(index);
    FfVideoView* view = ffVideoView();
    if (!thumbRect.isValid() || !item || item->thumbnail().isNull() || !view)
        return;
    const QPoint mouse = cursorInViewport();
    bool highlighted = option.state & (QStyle::State_MouseOver | QStyle::State_Selected);
    bool overButton = false;
    // The cursor is checked directly as well as through the option's state, since the hovered
    // button picture depends on where in the cell the cursor is.
    if (thumbRect.contains(mouse)) {
        highlighted = true;
        overButton = buttonRect.contains(mouse);
    }

    const bool list = isListMode();
    QImage picture;
    if (list) {
        const double z = uxSrcMgr::getZoomDPI();
        const bool top = viewModel() && viewModel()->isItemFirstLevelItem(index);
        const QSize size = top ? QSize(zoomed(80, z), zoomed(60, z)) : QSize(zoomed(64, z), zoomed(48, z));
        // The aspect ratio is ignored on purpose of geometry: the result must fill the fixed
        // rectangle exactly, whatever shape the source has.
        picture = item->thumbnail().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        picture = item->decorationThumbnail();
    }

    QPixmap button;
    // A playing row shows its pause button even when not highlighted, so it can be stopped at any
    // time. In other play states the play button appears just for a hovered or selected row.
    if (item->playState() == FfVideoModelItem::PlayPlaying) {
        if (list)
            button = overButton ? view->imgListItemPauseImageH() : view->imgListItemPauseImage();
        else
            button = overButton ? view->imgReportItemPauseImageH() : view->imgReportItemPauseImage();
    } else if (highlighted) {
        if (list)
            button = overButton ? view->imgListItemPlayImageH() : view->imgListItemPlayImage();
        else
            button = overButton ? view->imgReportItemPlayImageH() : view->imgReportItemPlayImage();
    }

    painter->drawImage(thumbRect, picture, picture.rect());
    // An item without an input gets no button, matching editorEvent, which ignores button clicks
    // on such an item.
    if (item->input() && !button.isNull())
        painter->drawPixmap(buttonRect, button, button.rect());
}

// Draws the row's left part and returns where the text may begin, relative to the cell. The view
// model and item are used unchecked, so paint tests both before calling.
int FfVideoItemInputDelegate::drawCheckAndThumbnail(QPainter* painter, const QStyleOptionViewItem& option,
                                                    const QModelIndex& index) const
{
    FfVideoModelItem* item = itemDelegated(index);
    int checkWidth = 0;
    const QRect check = checkBoxIndicatorRect(option, checkWidth, index);
    // The box is drawn just for rows the model marks as checkable or tristate, but its width
    // counts in the result either way, which keeps the names aligned.
    if (viewModel()->flags(index) & (Qt::ItemIsAutoTristate | Qt::ItemIsUserCheckable))
        drawCheckIndicator(
            painter, option, check,
            static_cast<Qt::CheckState>(
                item->data(FfVideoModelItem::ffvideo_column_name, Qt::CheckStateRole).toInt()));
    int slotWidth = 0;
    QRect button;
    const QRect thumb = thumbnailRect(index, option.rect, checkWidth, slotWidth, button);
    if (slotWidth != 0)
        drawThumbnail(painter, option, thumb, button, index);
    return checkWidth + slotWidth;
}

// Both modes draw the check box and thumbnail first, because the width they take decides where the
// text starts. Without a model or item the cell falls back to Qt's standard painting.
void FfVideoItemInputDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    FfVideoModelItem* item = itemDelegated(index);
    if (!viewModel() || !item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    const QString name = item->data(FfVideoModelItem::ffvideo_column_name, Qt::DisplayRole).toString();
    if (isListMode()) {
        // The view has painted the row's skinned background already.
        const int taken = drawCheckAndThumbnail(painter, option, index);
        // The text keeps 5 pixels clear on either side. With 19 pixels for the box and a slot of
        // 90, it starts 114 pixels into the cell. The shift matches the one already applied to the
        // box and thumbnail.
        const QRect text =
            QRect(QPoint(cell.left() + taken + 5, cell.top()), QPoint(cell.right() - 5, cell.bottom()))
                .translated(0, rowOffsetY(index));
        painter->save();
        painter->setPen(textColour(option, true));
        drawTextLines(painter, text,
                      {name,
                       item->data(FfVideoModelItem::ffvideo_column_resolution, Qt::DisplayRole).toString(),
                       item->data(FfVideoModelItem::ffvideo_column_duration, Qt::DisplayRole).toString()});
        painter->restore();
        return;
    }

    painter->save();
    painter->setClipRect(cell, Qt::ReplaceClip);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Check mark, icon and text are emptied so the style paints just the item's background and
    // state; this class then draws its own content on top.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.icon = QIcon();
    opt.text = QString();
    viewStyle()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, ffVideoView());
    const int taken = drawCheckAndThumbnail(painter, option, index);
    painter->setPen(textColour(option, false));
    drawTextLines(painter, QRect(QPoint(cell.left() + taken, cell.top()), cell.bottomRight()), {name});
    painter->restore();
}

// Keeps Qt's width and replaces the height, which depends on the mode and the row's place: 40 in
// report mode, 76 for a top-level row and 58 for a child row in list mode, each scaled by the
// zoom.
QSize FfVideoItemInputDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const double z = uxSrcMgr::getZoomDPI();
    FfVideoModel* model = viewModel();
    if (!model || !isListMode()) {
        size.setHeight(zoomed(40, z));
    } else if (model->isItemFirstLevelItem(index)) {
        size.setHeight(zoomed(76, z));
    } else if (ffVideoView()->isItemVisibleGroupLastItem(index)) {
        // The last visible row of a group is taller by the strip that paintedCellRect cuts off
        // again, so its content keeps a child row's room. The strip's height is added unscaled: a
        // strip of 12 at zoom 1.5 gives 12 + 87 = 99.
        size.setHeight(static_cast<int>(ffVideoView()->openItemBottomHeight() + 58 * z));
    } else {
        size.setHeight(zoomed(58, z));
    }
    return size;
}

// Returns true when the model accepts the new state. The row must be checkable and enabled, and
// the view's option enabled too.
bool FfVideoItemInputDelegate::toggleCheckState(QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) ||
        !(option.state & QStyle::State_Enabled))
        return false;
    const QVariant value = index.data(Qt::CheckStateRole);
    if (!value.isValid())
        return false;
    // A checked box becomes unchecked; a partial one becomes checked, just like an unchecked one.
    const Qt::CheckState next =
        static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    return model->setData(index, next, Qt::CheckStateRole);
}

// Returning true reports the event as handled. Left clicks are taken wherever they fall in the
// cell, apart from a toggle that is refused.
bool FfVideoItemInputDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!viewModel())
        return false;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Clicks must be tested against the cell as painted; with the full rectangle, the centred box
    // and button of a group's last row would sit lower than drawn.
    opt.rect = paintedCellRect(opt.rect, index);

    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        int checkWidth = 0;
        const QRect check = checkBoxIndicatorRect(opt, checkWidth, index);
        int slotWidth = 0;
        QRect button;
        thumbnailRect(index, opt.rect, checkWidth, slotWidth, button);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (check.contains(mouse->pos())) {
            // A double click also delivers two releases, and each of those toggles the box. The
            // double-click event itself is just consumed, or it would toggle a third time.
            if (event->type() == QEvent::MouseButtonDblClick)
                return true;
            return toggleCheckState(model, option, index);
        }
        FfVideoModelItem* item = itemDelegated(index);
        // Playing starts on release, so the double-click event does not trigger it once more.
        if (event->type() == QEvent::MouseButtonRelease && button.contains(mouse->pos()) && item &&
            item->input())
            ffVideoView()->triggerItemPlayEvent(index);
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select)
            return toggleCheckState(model, option, index);
        return false;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, opt, index);
    }
}

// The view's row heights depend on its mode, so a mode change must announce new size hints for the
// rows below parent. An invalid parent covers the whole model.
void FfVideoItemInputDelegate::procVideoViewModeChanged(const QModelIndex& parent)
{
    if (ffVideoView() && viewModel())
        procVideoViewModeChangedRecursive(parent, viewModel(), ffVideoView());
}

void FfVideoItemInputDelegate::procVideoViewModeChangedRecursive(const QModelIndex& parent,
                                                                 FfVideoModel* model, FfVideoView* view)
{
    // Column 0 stands for the row, and the parent itself is not announced. A row without children
    // ends the recursion.
    for (int i = 0; i < model->rowCount(parent); ++i) {
        const QModelIndex child = model->index(i, 0, parent);
        emit sizeHintChanged(child);
        procVideoViewModeChangedRecursive(child, model, view);
    }
}

// Announces one row, without its children, for when a single height has changed.
void FfVideoItemInputDelegate::procVideoViewItemSizeChanged(const QModelIndex& index)
{
    emit sizeHintChanged(index);
}
