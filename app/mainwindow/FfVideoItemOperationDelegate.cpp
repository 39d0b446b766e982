/*
 * Paints a row's buttons in list mode and turns left clicks on them into requests to the view.
 * Painting and click handling both get their rectangles from calcOperatorsRect, and both ask the
 * model whether the row may move, so picture and behaviour agree. The row itself is not changed
 * here: the view receives the index and carries out the request. In report mode the cell is
 * painted as an ordinary item.
 */
#include "FfVideoItemOperationDelegate.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoView.h"
#include "ListPaintRules.h"
#include "uxSrcMgr.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The layout measures the normal pictures. Hovered and disabled pictures are drawn into the same
// rectangles, so a button keeps its place and size when its state changes.
QSize zoomedSize(const QPixmap& picture)
{
    const double z = uxSrcMgr::getZoomDPI();
    return QSize(ListPaintRules::zoomed(picture.width(), z), ListPaintRules::zoomed(picture.height(), z));
}

// Asks the item about its profile column, not the column being painted. The answer decides both
// the settings button's layout and whether its click is accepted.
bool hasEditableProfile(const FfVideoModelItem* item)
{
    return item->flags(FfVideoModelItem::ffvideo_column_profile) & Qt::ItemIsEditable;
}

} // namespace

FfVideoItemOperationDelegate::FfVideoItemOperationDelegate(QObject* parent) : FfVideoItemDelegate(parent)
{
}

FfVideoItemOperationDelegate::~FfVideoItemOperationDelegate() = default;

// Collects what the row permits and lets ListPaintRules place the buttons. Without a view, model
// or item the four rectangles are left untouched, so callers must pass in empty ones.
void FfVideoItemOperationDelegate::calcOperatorsRect(const QModelIndex& index, const QRect& cellRect,
                                                     QRect& profileRect, QRect& deleteRect, QRect& upRect,
                                                     QRect& downRect) const
{
    FfVideoView* view = ffVideoView();
    FfVideoModel* model = viewModel();
    FfVideoModelItem* item = itemDelegated(index);
    if (!view || !model || !item)
        return;
    const ListPaintRules::OperationButtons buttons = ListPaintRules::operationButtons(
        cellRect, isListMode() ? rowOffsetY(index) : 0, zoomedSize(view->imgProfileSettingImage()),
        hasEditableProfile(item), zoomedSize(view->imgDeleteImage()), model->isRemoveCanPerformed({index}),
        zoomedSize(view->imgMoveUpImage()), zoomedSize(view->imgMoveDownImage()),
        model->isMoveCanPerformed(index));
    profileRect = buttons.profile;
    deleteRect = buttons.remove;
    upRect = buttons.up;
    downRect = buttons.down;
}

void FfVideoItemOperationDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    FfVideoView* view = ffVideoView();
    FfVideoModel* model = viewModel();
    // The model is null without a view, so this test also covers the view used below.
    if (!model || !isListMode()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Hover and selection are removed so that the standard painting adds no highlight of its own
    // behind the buttons.
    QStyleOptionViewItem plain(option);
    plain.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected);
    QStyledItemDelegate::paint(painter, plain, index);

    QRect profile, remove, up, down;
    calcOperatorsRect(index, option.rect, profile, remove, up, down);
    const QPoint mouse = cursorInViewport();
    const bool movable = model->isMoveCanPerformed(index);
    // Skips an absent button, whose rectangle is invalid, as well as a skin without that picture.
    auto draw = [painter](const QRect& at, const QPixmap& picture) {
        if (at.isValid() && !picture.isNull())
            painter->drawPixmap(at, picture, picture.rect());
    };
    draw(profile, profile.contains(mouse) ? view->imgProfileSettingImageH() : view->imgProfileSettingImage());
    draw(remove, remove.contains(mouse) ? view->imgDeleteImageH() : view->imgDeleteImage());
    // The first child cannot move up and the last cannot move down, so they show the disabled
    // picture, without a hover variant. An only child has both arrows disabled.
    if (!movable || model->isItemFirstChild(index))
        draw(up, view->imgMoveUpImageD());
    else
        draw(up, up.contains(mouse) ? view->imgMoveUpImageH() : view->imgMoveUpImage());
    if (!movable || model->isItemLastChild(index))
        draw(down, view->imgMoveDownImageD());
    else
        draw(down, down.contains(mouse) ? view->imgMoveDownImageH() : view->imgMoveDownImage());
}

// Presses, moves and other events go to Qt's handling; left releases and double clicks are matched
// against the buttons here.
bool FfVideoItemOperationDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                               const QStyleOptionViewItem& option, const QModelIndex& index)
{
    FfVideoView* view = ffVideoView();
    FfVideoModel* listModel = viewModel();
    FfVideoModelItem* item = itemDelegated(index);
    if (!view || !listModel || !item)
        return false;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // The rectangles are laid out in the cell as painted, so a group's last row is hit where its
    // buttons appear.
    opt.rect = paintedCellRect(opt.rect, index);

    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, opt, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    QRect profile, remove, up, down;
    calcOperatorsRect(index, opt.rect, profile, remove, up, down);
    const bool release = event->type() == QEvent::MouseButtonRelease;
    const bool movable = listModel->isMoveCanPerformed(index);
    // Each entry pairs a rectangle with its permission and the view method to call. The arrow
    // conditions repeat those in paint, so a button drawn as disabled also refuses its click.
    const struct
    {
        QRect rect;
        bool allowed;
        void (FfVideoView::*trigger)(const QModelIndex&);
    } buttons[] = {
        {profile, hasEditableProfile(item), &FfVideoView::triggerItemProfileSetting},
        {remove, listModel->isRemoveCanPerformed({index}), &FfVideoView::triggerItemDelete},
        {up, movable && !listModel->isItemFirstChild(index), &FfVideoView::triggerItemMoveUp},
        {down, movable && !listModel->isItemLastChild(index), &FfVideoView::triggerItemMoveDown},
    };
    // The first rectangle holding the cursor decides. An absent button's rectangle contains no
    // point, so it is passed over.
    for (const auto& button : buttons) {
        if (!button.rect.contains(mouse->pos()))
            continue;
        // A double click on a button is taken and does nothing.
        if (!release)
            return true;
        // A release on a disabled button stops here and is reported as not handled.
        if (!button.allowed)
            return false;
        (view->*button.trigger)(index);
        // Return at once after the request: it may delete or move the row, which can leave the
        // index and item stale.
        return true;
    }
    return false;
}
