#include "FailedFilesTable.h"

#include "TextFitting.h"

#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Reasons wrap at their blanks, and inside a long path as the message boxes
// break it, and are read whole; only the names, in the other column, are
// elided. The item keeps the reason as written for export and assistive tools.
class WrappedReasonDelegate : public QStyledItemDelegate
{
public:
    explicit WrappedReasonDelegate(QTableWidget* table) : QStyledItemDelegate(table), m_table(table) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::WrapText;
        option->textElideMode = Qt::ElideNone;
        option->text = TextFitting::breakable(option->text);
    }

    // Qt measures a cell as one line unless the whole view wraps: as high
    // as the reason needs at its column's width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem within = option;
        within.rect = QRect(0, 0, m_table->columnWidth(index.column()), qMax(1, option.rect.height()));
        return QStyledItemDelegate::sizeHint(within, index);
    }

private:
    QTableWidget* m_table;
};

} // namespace

namespace FailedFilesTable {

void fill(QTableWidget* table, const QStringList& fileNames, const QStringList& reasons,
          const QStringList& headerLabels)
{
    const int rows = qMin(fileNames.size(), reasons.size());
    table->setRowCount(rows);
    table->setColumnCount(2);
    table->setColumnWidth(0, 200);
    table->setHorizontalHeaderLabels(headerLabels);
    table->horizontalHeader()->setStretchLastSection(true);
    // A path cut at its end hides the file's name; the middle matters least.
    // Wrapped at its spaces, a path would show only its first line.
    table->setTextElideMode(Qt::ElideMiddle);
    table->setWordWrap(false);
    // A reason narrowed by the divider can grow taller than the list; scrolled
    // by whole rows, the end of a single row could never be reached.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    if (!dynamic_cast<WrappedReasonDelegate*>(table->itemDelegateForColumn(1))) {
        table->setItemDelegateForColumn(1, new WrappedReasonDelegate(table));
        // A divider dragged by hand changes the reason's width: its lines
        // wrap anew and the rows take their new heights. Queued: the header
        // tells of the reason's column stretched over the rest of the row
        // before that column has its new width.
        QObject::connect(
            table->horizontalHeader(), &QHeaderView::sectionResized, table,
            [table] { table->resizeRowsToContents(); }, Qt::QueuedConnection);
    }
    for (int row = 0; row < rows; ++row) {
        auto* name = new QTableWidgetItem(fileNames.at(row));
        name->setData(Qt::ToolTipRole, fileNames.at(row));
        auto* why = new QTableWidgetItem(reasons.at(row));
        why->setData(Qt::ToolTipRole, reasons.at(row));
        table->setItem(row, 0, name);
        table->setItem(row, 1, why);
    }
    setVerticalHeaderWidth(table, rows);
    fitColumns(table);
}

void setVerticalHeaderWidth(QTableWidget* table, int rows)
{
    int digits = 1;
    for (int n = rows / 10; n > 0; n /= 10)
        ++digits;
    table->verticalHeader()->setMinimumWidth(digits * 10 + 8);
}

int widestText(const QTableWidget* table, int column)
{
    const QFontMetrics metrics = table->fontMetrics();
    const int padding =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 8;
    int widest = table->horizontalHeader()->sectionSizeHint(column);
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QTableWidgetItem* item = table->item(row, column))
            widest = qMax(widest, metrics.horizontalAdvance(item->text()) + padding);
    }
    return widest;
}

void fitWidth(QWidget* dialog, QTableWidget* table)
{
    int whole = 2 * table->frameWidth() + table->verticalHeader()->width() +
                table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table->columnCount(); ++column)
        whole += widestText(table, column);
    const QScreen* screen = dialog->screen();
    const int most = screen ? screen->availableGeometry().width() * 4 / 5 : 1024;
    const int wanted = dialog->width() - table->width() + whole;
    dialog->resize(qBound(dialog->minimumWidth(), wanted, qMax(dialog->minimumWidth(), most)),
                   dialog->height());
    fitColumns(table);
}

void fitColumns(QTableWidget* table)
{
    if (table->columnCount() < 2)
        return;
    // The reason reads whole up to half the row; the name has the rest.
    const int room = table->viewport()->width();
    const int reason = qMin(widestText(table, 1), room / 2);
    table->setColumnWidth(0, qMin(widestText(table, 0), qMax(200, room - reason)));
    table->resizeRowsToContents();
}

} // namespace FailedFilesTable
