#include "FailedFilesTable.h"

#include <QHeaderView>
#include <QTableWidget>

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
    for (int row = 0; row < rows; ++row) {
        auto* name = new QTableWidgetItem(fileNames.at(row));
        name->setData(Qt::ToolTipRole, fileNames.at(row));
        auto* why = new QTableWidgetItem(reasons.at(row));
        why->setData(Qt::ToolTipRole, reasons.at(row));
        table->setItem(row, 0, name);
        table->setItem(row, 1, why);
    }
    setVerticalHeaderWidth(table, rows);
}

void setVerticalHeaderWidth(QTableWidget* table, int rows)
{
    int digits = 1;
    for (int n = rows / 10; n > 0; n /= 10)
        ++digits;
    table->verticalHeader()->setMinimumWidth(digits * 10 + 8);
}

} // namespace FailedFilesTable
