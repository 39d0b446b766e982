#pragma once

#include <QStyledItemDelegate>

// Rows of the advanced editor's list: the entry's small picture and its name,
// never edited or ticked here.
class FfVideoEditItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FfVideoEditItemDelegate(QWidget* paintWidget, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QWidget* m_paintWidget;
};
