#pragma once

#include <QStringList>

class QTableWidget;

// The two-column table of files and reasons that the add result and the
// missing-outputs dialogs share.
namespace FailedFilesTable {

// One row per name with the reason of the same position; each cell also
// shows its text as tool tip.
void fill(QTableWidget* table, const QStringList& fileNames, const QStringList& reasons,
          const QStringList& headerLabels);

// Room in the row header for the digits of the row count.
void setVerticalHeaderWidth(QTableWidget* table, int rows);

} // namespace FailedFilesTable
