#pragma once

#include "FfVideoItemDelegate.h"

// The Operation column of list mode: a column of row buttons (profile
// settings, delete, move up, move down) whose clicks become the view's
// row requests.
class FfVideoItemOperationDelegate : public FfVideoItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoItemOperationDelegate(QObject* parent = nullptr);
    ~FfVideoItemOperationDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // An absent button's rectangle stays invalid.
    void calcOperatorsRect(const QModelIndex& index, const QRect& cellRect, QRect& profileRect,
                           QRect& deleteRect, QRect& upRect, QRect& downRect) const;
};
