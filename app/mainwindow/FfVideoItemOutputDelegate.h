#pragma once

#include "FfVideoItemDelegate.h"

// The Output Name column: in list mode the output name, frame size and
// trimmed length beside the skin's separator line; edited in a line edit
// that refuses names no file system or engine command can take.
class FfVideoItemOutputDelegate : public FfVideoItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoItemOutputDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
