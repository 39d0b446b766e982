/*
 * Builds, fills and places the spin box for a row number and writes the result back through
 * setData. What a changed number does to the order of the rows is left to the model.
 */
#include "FfVideoIndexDelegate.h"

#include <QSpinBox>

FfVideoIndexDelegate::FfVideoIndexDelegate(QObject* parent) : FfVideoItemDelegate(parent)
{
}

QWidget* FfVideoIndexDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                            const QModelIndex& index) const
{
    if (!itemDelegated(index))
        return nullptr;
    auto* spin = new QSpinBox(parent);
    spin->setMinimum(0);
    // Positions count from 0: five siblings allow 0 to 4. qMax keeps the upper limit from falling
    // below the lower one.
    spin->setMaximum(qMax(0, index.model()->rowCount(index.parent()) - 1));
    return spin;
}

void FfVideoIndexDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(index.data(Qt::EditRole).toInt());
}

void FfVideoIndexDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (!spin || !model)
        return;
    // Takes in text still being typed; without it value() could return the previous number.
    spin->interpretText();
    model->setData(index, spin->value(), Qt::EditRole);
}

void FfVideoIndexDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& /*index*/) const
{
    // Keeps the editor at its natural height, centred on the row.
    const int height = editor->sizeHint().height();
    editor->setGeometry(option.rect.left(), option.rect.center().y() - height / 2, option.rect.width(),
                        height);
}
