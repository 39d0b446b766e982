/*
 * Loads the pictures a skin names for the list and paints the list's rows with them. The setters
 * turn a value into pixmaps in m_skinPictures, one entry per picture list, and copy the two view
 * backgrounds on into images. drawRow picks an entry by the row's place in the tree and a picture
 * by the row's state, paints that background first, then lets the delegates paint the cells over
 * it. For column 0 it also calls drawBranches, which adds the expand mark. In ReportMode both hand
 * the work to QTreeView instead.
 */
#include "FfVideoView.h"

#include "FfVideoModel.h"
#include "ListPaintRules.h"

#include <QHeaderView>
#include <QPainter>

namespace {

// How many pictures each skin picture list holds, and how many "*"-joined
// parts its value needs before any of them is loaded.
struct PictureFamily
{
    int pictures;
    int minParts;
    bool exact;
};

// Indexed by SkinPictureList, so the rows must stay in the order of that enum. A row background
// needs three parts but has room for four pictures; drawRow tests the fourth slot for null before
// a state may use it.
const PictureFamily kFamilies[FfVideoView::SkinPictureListCount] = {
    {1, 1, false}, {1, 1, false},                                              // view background, tile
    {4, 3, false}, {4, 3, false}, {4, 3, false}, {4, 3, false}, {4, 3, false}, // row backgrounds
    {3, 3, true},  {3, 3, true},                                               // branches
    {3, 3, false},                                                             // separator
    {2, 2, false}, {2, 2, false}, {2, 2, false}, {2, 2, false},                // play, pause
    {2, 2, false}, {2, 2, false},                                              // profile settings, delete
    {3, 3, false}, {3, 3, false},                                              // move up, move down
};

// Open top-level items, first sub-items and other sub-items have lists of their own; any other
// kind falls back to the plain item background.
FfVideoView::SkinPictureList backgroundList(ListPaintRules::RowBackground kind)
{
    switch (kind) {
    case ListPaintRules::OpenItemTopBackground:
        return FfVideoView::SkinOpenItemBgTop;
    case ListPaintRules::FirstSubItemBackground:
        return FfVideoView::SkinFirstSubItemBg;
    case ListPaintRules::SubItemBackground:
        return FfVideoView::SkinSubItemBg;
    default:
        return FfVideoView::SkinItemBg;
    }
}

} // namespace

// Keeps the raw value beside the pictures. An empty part, or one that fails to load, leaves its
// slot untouched, so a picture loaded there earlier stays in use.
void FfVideoView::setSkinPictureList(SkinPictureList which, const QString& value)
{
    SkinPicture& skin = m_skinPictures[which];
    skin.value = value;
    const PictureFamily& family = kFamilies[which];
    // A single picture is named by the whole value, "*" and all.
    const QStringList plan =
        family.pictures == 1
            ? QStringList{value}
            : ListPaintRules::pictureListPlan(value, family.pictures, family.minParts, family.exact);
    for (int i = 0; i < plan.size(); ++i) {
        QPixmap picture;
        if (!plan[i].isEmpty() && picture.load(plan[i]))
            skin.pictures[i] = picture;
    }
}

// The image is taken from slot 0 after loading, so it follows the same rule: when the new value
// does not load, the earlier picture is copied again, or a null image if there was none.
void FfVideoView::setViewBgImage(const QString& value)
{
    setSkinPictureList(SkinViewBg, value);
    m_viewBgPicture = m_skinPictures[SkinViewBg].pictures[0].toImage();
}

void FfVideoView::setViewBgBrush(const QString& value)
{
    setSkinPictureList(SkinViewBrush, value);
    m_viewBgTile = m_skinPictures[SkinViewBrush].pictures[0].toImage();
}

// The path is stored even when no image can be read from it; the mark then keeps its earlier
// image, so path and image can differ.
void FfVideoView::setOutputMarkPath(OutputMarkKind kind, const QString& path)
{
    m_outputMarks[kind].path = path;
    const QImage image(path);
    if (!image.isNull())
        m_outputMarks[kind].image = image;
}

void FfVideoView::imageBorderWriteHelper(QRect* border, const QString& value)
{
    ListPaintRules::parseBorder(value, *border);
}

QString FfVideoView::imageBorderReadHelper(const QRect* border) const
{
    return ListPaintRules::formatBorder(*border);
}

// The bottom value of the closing picture's border doubles as the height in pixels of the strip
// that drawRow sets aside under an open group.
int FfVideoView::openItemBottomHeight() const
{
    return m_skinPictures[SkinOpenItemBgBottom].border.bottom();
}

// The border cuts the picture into pieces, and each is scaled from its source rectangle to its
// target rectangle, so a small picture can fill a row of any size. Without a picture the row's
// background is left as it is.
void FfVideoView::paintItemBackground(QPainter* painter, const QRect& target, const QPixmap& picture,
                                      const QRect& border) const
{
    if (picture.isNull())
        return;
    for (const ListPaintRules::NinePatchPiece& piece :
         ListPaintRules::ninePatchPieces(picture.size(), border, target)) {
        // QPainter reads a non-positive size as "the rest of the picture";
        // such a piece is empty here and must draw nothing.
        if (piece.source.width() <= 0 || piece.source.height() <= 0 || piece.target.width() <= 0 ||
            piece.target.height() <= 0)
            continue;
        painter->drawPixmap(QRectF(piece.target), picture, QRectF(piece.source));
    }
}

// The column is ignored, so one hovered cell lights its whole row, but only when the view selects
// by rows. With nothing hovered, hover is invalid and its row is -1, which matches no real row.
bool FfVideoView::isHoverRow(const QModelIndex& index, const QModelIndex& hover) const
{
    return selectionBehavior() == QAbstractItemView::SelectRows && hover.parent() == index.parent() &&
           hover.row() == index.row();
}

QStyleOptionViewItem FfVideoView::viewOptions() const
{
    // Qt drops the active state whenever the list lacks keyboard focus; the
    // selection should look inactive only when the whole window is.
    QStyleOptionViewItem option = QTreeView::viewOptions();
    option.state.setFlag(QStyle::State_Active, isActiveWindow());
    return option;
}

void FfVideoView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    FfVideoModel* model = ffVideoModel();
    // The steps below ask the model for the item's level, so without a model the stock painting
    // has to do.
    if (viewMode() == ReportMode || !model) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    const QPoint offset = dirtyRegionOffset();
    const int y = option.rect.top() + offset.y();
    int height = option.rect.height();
    const QModelIndex hover = hoverIndex();
    const bool hoverRow = isHoverRow(index, hover);
    const bool selected = isItemSelected(index);
    const bool topLevel = model->isItemFirstLevelItem(index);

    const SkinPicture& background = m_skinPictures[backgroundList(ListPaintRules::rowBackground(
        topLevel, isExpanded(index), model->isItemSecondLevelItem(index), model->isItemFirstChild(index)))];
    // The last argument tells whether this list came with a fourth picture, so that a state
    // needing it is chosen only when it is there.
    const int state = ListPaintRules::rowPictureState(selected, option.state & QStyle::State_Active, hoverRow,
                                                      !background.pictures[3].isNull());
    // The last visible item of a group gives up the bottom of its row to the closing picture.
    // Top-level items never do.
    if (!topLevel && isItemVisibleGroupLastItem(index)) {
        const int strip = openItemBottomHeight();
        QRect upper = option.rect;
        upper.setBottom(upper.bottom() - strip);
        paintItemBackground(painter, upper, background.pictures[state], background.border);
        const SkinPicture& closing = m_skinPictures[SkinOpenItemBgBottom];
        // QRect counts both corners as inside, hence the + 1. For a row from 100 to 139 and a
        // strip of 6, the upper part ends at 133 and the strip covers 134 to 139, with no gap or
        // overlap.
        const QRect lower(QPoint(option.rect.left(), option.rect.bottom() - strip + 1),
                          option.rect.bottomRight());
        paintItemBackground(painter, lower, closing.pictures[0], closing.border);
        // Cells and branch marks are laid out in the remaining height, so they are centred above
        // the strip and do not cover it.
        height -= strip;
    } else {
        paintItemBackground(painter, option.rect, background.pictures[state], background.border);
    }

    const QHeaderView* head = header();
    // Logical column numbers in the order they appear on screen. Neighbours in this list are
    // neighbours on screen, even after columns were moved or hidden.
    QVector<int> shown;
    for (int visual = 0; visual < head->count(); ++visual) {
        const int logical = head->logicalIndex(visual);
        if (!head->isSectionHidden(logical))
            shown << logical;
    }
    for (int i = 0; i < shown.size(); ++i) {
        const int column = shown[i];
        const int x = columnViewportPosition(column) + offset.x();
        const int width = head->sectionSize(column);
        const QModelIndex cell = model->index(index.row(), column, index.parent());
        if (!cell.isValid())
            continue;
        // One option object serves all the cells, so its state starts afresh here; otherwise a
        // disabled or selected cell would pass its flags on to the next.
        opt.state = option.state;
        // The -1 stands for "no neighbour on this side" and marks the first and last shown
        // columns.
        opt.viewItemPosition =
            static_cast<QStyleOptionViewItem::ViewItemPosition>(ListPaintRules::viewItemPosition(
                head->count(), column, i > 0 ? shown[i - 1] : -1, i + 1 < shown.size() ? shown[i + 1] : -1));
        if (selectionModel() && selectionModel()->isSelected(cell))
            opt.state |= QStyle::State_Selected;
        if (hoverRow || cell == hover)
            opt.state |= QStyle::State_MouseOver;
        else
            opt.state &= ~QStyle::State_MouseOver;
        if (option.state & QStyle::State_Enabled) {
            if (!(model->flags(cell) & Qt::ItemIsEnabled)) {
                opt.state &= ~QStyle::State_Enabled;
                opt.palette.setCurrentColorGroup(QPalette::Disabled);
            } else {
                // Set for enabled cells too, since a disabled cell before this one may have left
                // the palette in the Disabled group.
                opt.palette.setCurrentColorGroup(opt.state & QStyle::State_Active ? QPalette::Active
                                                                                  : QPalette::Inactive);
            }
        }
        // Logical column 0 carries the tree's indentation, wherever the user has moved it.
        if (column != 0) {
            opt.rect = QRect(x, y, width, height);
        } else {
            const int indent = levelForIndex(index) * indentation();
            const bool rtl = isRightToLeft();
            const QRect branch =
                rtl ? QRect(x + width - indent, y, indent, height) : QRect(x, y, indent, height);
            const bool clip = width < indent;
            if (clip) {
                painter->save();
                painter->setClipRect(QRect(x, y, width, height), Qt::ReplaceClip);
            }
            // The cell gets what the branch area leaves. With a level of 2, an indentation of 20
            // and a column of 200, the branch takes 40 pixels and the cell 160, starting at x +
            // 40, or at x when the layout runs right to left.
            opt.rect =
                rtl ? QRect(x, y, width - indent, height) : QRect(x + indent, y, width - indent, height);
            drawBranches(painter, branch, index);
            if (clip)
                painter->restore();
        }
        painter->save();
        // Confines the delegate to its own cell; the restore below brings back the clip that was
        // in force before.
        painter->setClipRect(opt.rect, Qt::ReplaceClip);
        itemDelegate(cell)->paint(painter, opt, cell);
        painter->restore();
    }
}

void FfVideoView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    FfVideoModel* model = ffVideoModel();
    if (viewMode() == ReportMode) {
        QTreeView::drawBranches(painter, rect, index);
        return;
    }
    // Only items with children get a mark.
    if (!model || model->rowCount(index) == 0)
        return;
    const bool hoverRow = isHoverRow(index, hoverIndex());
    const bool selected = isItemSelected(index);
    const int indent = indentation();
    // The mark belongs in the innermost level, next to the item's text. For a rect from 0 to 39
    // and an indentation of 20, the box starts at 39 - 20 + 1 = 20; right to left it is the first
    // 20 pixels instead.
    const QRect box = isRightToLeft() ? QRect(rect.left(), rect.top(), indent, rect.height())
                                      : QRect(rect.right() - indent + 1, rect.top(), indent, rect.height());
    const SkinPicture& branch = m_skinPictures[isExpanded(index) ? SkinBranchOpen : SkinBranchClose];
    // Selection wins over hover, so a selected row under the mouse still shows picture 2.
    const QPixmap& picture = branch.pictures[selected ? 2 : hoverRow ? 1 : 0];
    if (picture.isNull())
        return;
    const int dy = model->isItemFirstLevelItem(index) ? m_itemOffsetY : m_subItemOffsetY;
    painter->save();
    painter->setClipRect(box, Qt::ReplaceClip);
    // Centred in the box, then shifted down by dy: a picture 12 wide in a box of 20 starts 4
    // pixels in.
    painter->drawPixmap(box.left() + (box.width() - picture.width()) / 2,
                        rect.top() + (rect.height() - picture.height()) / 2 + dy, picture);
    painter->restore();
}
