/*
 * Answers questions about an entry's outputs by walking the container that holds them, and adds
 * new outputs to it. The lookups take a null container for an empty one, whereas add needs both an
 * owner and a container. The cell functions all go through single, so reading, editing and the
 * editable flag work only while there is exactly one output.
 */
#include "OutputRows.h"

#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoModel.h"

namespace OutputRows {

namespace {

// A partially checked output does not count as ticked.
bool isTicked(const FfVideoModelItem* output)
{
    return output->data(FfVideoModelItem::ffvideo_column_name, Qt::CheckStateRole).toInt() == Qt::Checked;
}

} // namespace

int count(const FfMediaOutputItemContainer* outputs, bool checkedOnly)
{
    int result = 0;
    for (int i = 0; outputs && i < outputs->itemCount(); ++i) {
        if (!checkedOnly || isTicked(outputs->item(i)))
            ++result;
    }
    return result;
}

COOutput* record(const FfMediaOutputItemContainer* outputs, int n, bool checkedOnly)
{
    for (int i = 0; outputs && i < outputs->itemCount(); ++i) {
        FfVideoModelItem* child = outputs->item(i);
        if (checkedOnly && !isTicked(child))
            continue;
        // n counts only the outputs that pass the filter. With rows 0 and 2 ticked, n = 1 passes
        // over row 1 and returns the record of row 2.
        if (n-- == 0)
            return child->output(0, checkedOnly);
    }
    return nullptr;
}

FfMediaOutputItem* at(const FfMediaOutputItemContainer* outputs, int n)
{
    // A row that is not an FfMediaOutputItem gives null, so callers have to test the result.
    return outputs ? qobject_cast<FfMediaOutputItem*>(outputs->item(n)) : nullptr;
}

QList<FfMediaOutputItem*> converted(const FfMediaOutputItemContainer* outputs)
{
    QList<FfMediaOutputItem*> result;
    for (int i = 0; outputs && i < outputs->itemCount(); ++i) {
        if (isTicked(outputs->item(i)))
            result << at(outputs, i);
    }
    // The list therefore has at least one element, but that element is null for a null container;
    // check it before use.
    if (result.isEmpty())
        result << at(outputs, 0);
    return result;
}

FfMediaOutputItem* single(const FfMediaOutputItemContainer* outputs)
{
    return outputs && outputs->itemCount() == 1 ? at(outputs, 0) : nullptr;
}

bool add(FfVideoModelItem* owner, FfMediaOutputItemContainer* outputs, int containerRow)
{
    auto* output = new FfMediaOutputItem(owner->model(), owner->parent());
    output->setOutputChangeWatcher(owner);
    // The count is taken before the new output goes in, so 1 means this is the second. The
    // container then becomes a visible row of the owner, and the owner is announced as changed
    // because its cells no longer stand for a single output.
    if (outputs->itemCount() == 1) {
        owner->modelBeginInsertRows(owner, containerRow, containerRow);
        outputs->appendItem(output);
        owner->modelEndInsertRows();
        if (owner->model())
            owner->model()->itemChanged(owner);
    } else {
        // The new row's number is the old count: with three outputs present it is row 3. The
        // append has to stay between the begin and end calls, as Qt item models require.
        const int row = outputs->itemCount();
        owner->modelBeginInsertRows(outputs, row, row);
        outputs->appendItem(output);
        owner->modelEndInsertRows();
    }
    return true;
}

bool isOutputKey(const QString& key)
{
    return key == QLatin1String(FfVideoModelItem::ffvideo_column_profile) ||
           key == QLatin1String(FfVideoModelItem::ffvideo_column_status) ||
           key == QLatin1String(FfVideoModelItem::ffvideo_column_output);
}

QVariant data(const FfMediaOutputItemContainer* outputs, const QString& key, int role)
{
    FfMediaOutputItem* output = single(outputs);
    return output ? output->data(key, role) : QVariant();
}

bool setData(FfVideoModelItem* owner, const FfMediaOutputItemContainer* outputs, const QString& key,
             const QVariant& value, int role)
{
    FfMediaOutputItem* output = single(outputs);
    if (!output)
        return false;
    if (key == QLatin1String(FfVideoModelItem::ffvideo_column_profile))
        return output->setData(key, value, role);
    // The key is tested first, so a Status or any other key never reaches the output. A refused
    // value returns before the owner's row is announced.
    if (key != QLatin1String(FfVideoModelItem::ffvideo_column_output) || !output->setData(key, value, role))
        return false;
    if (owner->model())
        owner->model()->itemDataChanged(owner, FfVideoModelItem::ffvideo_column_output);
    return true;
}

Qt::ItemFlags flags(const FfMediaOutputItemContainer* outputs, const QString& key)
{
    // Status is an output key too, but it is left out here and so can be shown and not edited.
    const bool editable = key == QLatin1String(FfVideoModelItem::ffvideo_column_profile) ||
                          key == QLatin1String(FfVideoModelItem::ffvideo_column_output);
    return editable && single(outputs) ? Qt::ItemIsEditable : Qt::NoItemFlags;
}

} // namespace OutputRows
