#pragma once

#include "FfVideoItemDelegate.h"

// The File Name column: check box, thumbnail with its play or pause button,
// and the name (in list mode also the resolution and original length). It
// also gives the rows their heights in both view modes.
class FfVideoItemInputDelegate : public FfVideoItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoItemInputDelegate(QObject* parent = nullptr);
    ~FfVideoItemInputDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QRect checkBoxIndicatorRect(const QStyleOptionViewItem& option, int& checkWidth,
                                const QModelIndex& index) const;
    void drawCheckIndicator(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                            Qt::CheckState state) const;
    QRect thumbnailRect(const QModelIndex& index, const QRect& cellRect, int checkWidth, int& slotWidth,
                        QRect& buttonRect) const;
    void drawThumbnail(QPainter* painter, const QStyleOptionViewItem& option, const QRect& thumbRect,
                       const QRect& buttonRect, const QModelIndex& index) const;

    void procVideoViewModeChanged(const QModelIndex& parent);
    void procVideoViewModeChangedRecursive(const QModelIndex& parent, FfVideoModel* model, FfVideoView* view);
    void procVideoViewItemSizeChanged(const QModelIndex& index);

private:
    bool toggleCheckState(QAbstractItemModel* model, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const;
    // Check box and thumbnail with its button; the width they take.
    int drawCheckAndThumbnail(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const;
};
