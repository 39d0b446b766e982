#pragma once

#include "FfVideoItemDelegate.h"

// An Index column: edits an entry's position among its siblings with a
// spin box.
class FfVideoIndexDelegate : public FfVideoItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoIndexDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
