#pragma once

#include <QStyledItemDelegate>

class FfVideoModel;
class FfVideoModelItem;
class FfVideoView;
class QStyle;

// The base of the media list's column delegates: it ties a delegate to the
// view it serves, whose skin and mode decide how cells look.
class FfVideoItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoItemDelegate(QObject* parent = nullptr);

    FfVideoView* ffVideoView() const { return m_view; }
    void setFfVideoView(FfVideoView* view) { m_view = view; }

    FfVideoModelItem* itemDelegated(const QModelIndex& index) const;

protected:
    // The view's model, null without a view.
    FfVideoModel* viewModel() const;
    bool isListMode() const;
    QStyle* viewStyle() const;
    // The list-mode shift of a row's content: itemOffsetY for top-level
    // rows, subItemOffsetY for child rows.
    int rowOffsetY(const QModelIndex& index) const;
    // The cell as the view paints it: the last visible row of an open group
    // gives its bottom strip to the group's closing picture.
    QRect paintedCellRect(const QRect& rect, const QModelIndex& index) const;
    // The cursor in the view's viewport.
    QPoint cursorInViewport() const;
    // The skin's text colour for the cell's state, in list or report mode.
    QColor textColour(const QStyleOptionViewItem& option, bool listMode) const;
    // Each text shortened in the middle to the width, the non-empty ones
    // drawn one per line, left-aligned and vertically centred.
    static void drawTextLines(QPainter* painter, const QRect& rect, const QStringList& texts);

private:
    FfVideoView* m_view = nullptr;
};
