/*
 * Paints a row's output details in list mode and provides the editor for its output name. In
 * report mode painting is left to Qt. When editing, Qt creates the line edit, fills it through
 * setEditorData, places it, and hands its text to setModelData. The name rules come from
 * ListPaintRules and apply twice, while typing and on commit.
 */
#include "FfVideoItemOutputDelegate.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoView.h"
#include "ListPaintRules.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

FfVideoItemOutputDelegate::FfVideoItemOutputDelegate(QObject* parent) : FfVideoItemDelegate(parent)
{
}

void FfVideoItemOutputDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    FfVideoView* view = ffVideoView();
    FfVideoModelItem* item = itemDelegated(index);
    if (!isListMode() || !viewModel() || !item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    const int dy = rowOffsetY(index);
    QPixmap separator = view->imgItemSeperatorLine();
    // Hover wins over selection, so a selected row under the cursor shows the hovered line.
    if (option.state & QStyle::State_MouseOver)
        separator = view->imgItemSeperatorLineH();
    else if (option.state & QStyle::State_Selected)
        separator = view->imgItemSeperatorLineS();
    const int margin = viewModel()->isItemFirstLevelItem(index) ? view->itemSeperatorMargin()
                                                                : view->subItemSeperatorMargin();
    // Both corners of the rectangle are inclusive, hence the - 1: a 2-pixel picture at left 100
    // covers x 100 and 101. The margins shorten the line at top and bottom, and the picture is
    // stretched to that height.
    const QRect line(QPoint(cell.left(), cell.top() + margin),
                     QPoint(cell.left() + separator.width() - 1, cell.bottom() - margin));
    if (!separator.isNull())
        painter->drawPixmap(line.translated(0, dy), separator, separator.rect());

    // The 10 pixels on the left keep the text clear of the separator line, which starts at the
    // cell's left edge.
    const QRect text = QRect(QPoint(cell.left() + 10, cell.top()), QPoint(cell.right() - 5, cell.bottom()))
                           .translated(0, dy);
    const QString name = item->data(FfVideoModelItem::ffvideo_column_output, Qt::DisplayRole).toString();
    QString size;
    // An item may have no output; the size then stays empty and drawTextLines leaves its line out.
    // Otherwise it reads like 1920*1080.
    if (const COOutput* output = item->output(0, false))
        size = QStringLiteral("%1*%2").arg(output->width).arg(output->height);
    const QString length =
        item->data(FfVideoModelItem::ffvideo_column_trimmed_length, Qt::DisplayRole).toString();

    painter->save();
    painter->setPen(textColour(option, true));
    drawTextLines(painter, text, {name, size, length});
    painter->restore();
}

QWidget* FfVideoItemOutputDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                                 const QModelIndex& /*index*/) const
{
    return new QLineEdit(parent);
}

// Loads the name from the edit role and restricts further typing to the permitted pattern. The
// editor is the validator's parent, so both are deleted together.
void FfVideoItemOutputDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    edit->setText(index.data(Qt::EditRole).toString());
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(ListPaintRules::outputNamePattern()), edit));
}

// Stores the name as outputNameToCommit returns it, not the raw text. If the text is refused, the
// model keeps its old name.
void FfVideoItemOutputDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                             const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    QString name;
    // The validator only filters typing; the text is checked again here.
    if (edit && model && ListPaintRules::outputNameToCommit(edit->text(), name))
        model->setData(index, name, Qt::EditRole);
}

// Centres the editor at its natural height instead of filling the tall row. In a cell from y 0 to
// 75 the centre is 37, so a 20-pixel editor starts at 27; list mode then adds the row's shift, as
// for the painted text.
void FfVideoItemOutputDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    const int height = editor->sizeHint().height();
    QRect rect(option.rect.left(), option.rect.center().y() - height / 2, option.rect.width(), height);
    if (isListMode())
        rect.translate(0, rowOffsetY(index));
    editor->setGeometry(rect);
}
