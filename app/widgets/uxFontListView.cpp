/*
 * Wraps a string list model so that the font dialog can work with row numbers and texts. A change
 * of the current row, by the user or through setCurrentItem(), ends in currentChanged(), which
 * emits highlighted.
 */
#include "uxFontListView.h"

#include <QStringListModel>

uxFontListView::uxFontListView(QWidget* parent)
    : QListView(parent), m_pModel(new QStringListModel(parent ? static_cast<QObject*>(parent) : this))
{
    setModel(m_pModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void uxFontListView::setList(const QStringList& list)
{
    m_pModel->setStringList(list);
}

int uxFontListView::count() const
{
    return m_pModel->rowCount();
}

QString uxFontListView::text(int row) const
{
    return m_pModel->data(m_pModel->index(row, 0), Qt::DisplayRole).toString();
}

QString uxFontListView::currentText() const
{
    // The row is -1 when nothing is current, for example right after setList().
    const int row = currentIndex().row();
    return row < 0 ? QString() : text(row);
}

void uxFontListView::setCurrentItem(int row)
{
    setCurrentIndex(m_pModel->index(row, 0));
}

int uxFontListView::currentItem() const
{
    return currentIndex().row();
}

void uxFontListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // Losing the current row is not reported.
    if (current.isValid())
        emit highlighted(current.row());
}
