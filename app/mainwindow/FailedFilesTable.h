#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

// The two-column table of files and reasons that the add result and the
// missing-outputs dialogs share.
namespace FailedFilesTable {

// One row per name with the reason of the same position; each cell also
// shows its text as tool tip.
void fill(QTableWidget* table, const QStringList& fileNames, const QStringList& reasons,
          const QStringList& headerLabels);

// Room in the row header for the digits of the row count.
void setVerticalHeaderWidth(QTableWidget* table, int rows);

// Widens the laid-out dialog so that names and reasons read whole, up to
// most of the screen; beyond that names are elided in the middle, whole on
// hover. Dialogs call it when first shown.
void fitWidth(QWidget* dialog, QTableWidget* table);

// Names as wide as they need, leaving the reason up to half the table; for
// every resize of the table.
void fitColumns(QTableWidget* table);

} // namespace FailedFilesTable
