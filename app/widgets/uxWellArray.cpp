/*
 * Draws a grid of fixed-size cells and lets the user pick one. A press or an arrow key moves the
 * current cell through setCurrent(); a release or the space key passes it to setSelected(), which
 * emits selected() and closes a surrounding menu. Both setters repaint just the old and the new
 * cell. Geometry and hit testing come from the same helper with the same cell size and layout
 * direction, so that clicks match what is painted.
 */
#include "uxWellArray.h"

#include "ColorGeometry.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

namespace {
// Gap in pixels between a cell's edge and its sunken frame; the focus rectangle uses the full
// cell.
constexpr int kCellInset = 3;
constexpr int kMaxHintWidth = 640;
constexpr int kMaxHintHeight = 480;
} // namespace

// Negative counts become 0, which gives an empty grid where no position is valid.
uxWellArray::uxWellArray(int rows, int columns, QWidget* parent)
    : QWidget(parent), m_rows(qMax(0, rows)), m_columns(qMax(0, columns))
{
    setFocusPolicy(Qt::StrongFocus);
}

uxWellArray::~uxWellArray() = default;

QSize uxWellArray::sizeHint() const
{
    ensurePolished();
    // 8 columns and 6 rows give 224x144; 30 columns would need 840 and are cut to 640.
    return QSize(m_columns * m_cellWidth, m_rows * m_cellHeight)
        .boundedTo(QSize(kMaxHintWidth, kMaxHintHeight));
}

bool uxWellArray::inGrid(int row, int column) const
{
    return ColorGeometry::inGrid(row, column, m_rows, m_columns);
}

bool uxWellArray::cellAt(const QPoint& pos, int& row, int& column) const
{
    const ColorGeometry::Cell cell =
        ColorGeometry::cellAt(pos, QSize(m_cellWidth, m_cellHeight), m_rows, m_columns, isRightToLeft());
    row = cell.row;
    column = cell.column;
    return cell.isValid();
}

QRect uxWellArray::cellGeometry(int row, int column) const
{
    // The null rectangle lets updateCell() skip positions such as -1, -1 that stand for no cell.
    if (!inGrid(row, column))
        return QRect();
    return ColorGeometry::cellRect(row, column, QSize(m_cellWidth, m_cellHeight), m_columns, isRightToLeft());
}

void uxWellArray::updateCell(int row, int column)
{
    const QRect r = cellGeometry(row, column);
    if (!r.isNull())
        update(r);
}

void uxWellArray::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const QRect r = cellGeometry(row, column);
            // Cells outside the damaged area are skipped, which makes the single-cell updates
            // cheap.
            if (r.intersects(dirty))
                paintCell(&painter, row, column, r);
        }
    }
}

void uxWellArray::paintCell(QPainter* painter, int row, int column, const QRect& rect)
{
    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QStyleOptionFrame frame;
    frame.lineWidth = frameWidth;
    frame.midLineWidth = 1;
    // A 28x24 cell leaves a frame of 22x18; with a frame width of 1 the contents get 20x16.
    frame.rect = rect.adjusted(kCellInset, kCellInset, -kCellInset, -kCellInset);
    frame.palette = palette();
    frame.state = QStyle::State_Enabled | QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, painter, this);

    if (row == m_currentRow && column == m_currentColumn && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.palette = palette();
        focus.rect = rect;
        focus.state = QStyle::State_None | QStyle::State_KeyboardFocusChange;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    paintCellContents(painter, row, column,
                      frame.rect.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth));
}

void uxWellArray::paintCellContents(QPainter* painter, int row, int column, const QRect& rect)
{
    // Once one brush has been set, all cells are filled from the table, and a cell without a brush
    // of its own stays unfilled. Before that each cell is a white box with a cross.
    if (!m_brushes.isEmpty()) {
        painter->fillRect(rect, cellBrush(row, column));
        return;
    }
    painter->fillRect(rect, Qt::white);
    painter->setPen(Qt::black);
    painter->drawLine(rect.topLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomLeft());
}

void uxWellArray::mousePressEvent(QMouseEvent* event)
{
    int row = -1;
    int column = -1;
    if (cellAt(event->pos(), row, column))
        setCurrent(row, column);
}

// Selects the current cell, not the one under the cursor: a press on row 1, column 1 released over
// row 2, column 3 selects row 1, column 1.
void uxWellArray::mouseReleaseEvent(QMouseEvent* event)
{
    int row = -1;
    int column = -1;
    // A release beyond the cells selects nothing, as a press there made nothing current.
    if (cellAt(event->pos(), row, column))
        setSelected(m_currentRow, m_currentColumn);
}

void uxWellArray::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // The arrows stop at the edges of the grid and do not wrap around.
        if (m_currentColumn > 0)
            setCurrent(m_currentRow, m_currentColumn - 1);
        break;
    case Qt::Key_Right:
        if (m_currentColumn < m_columns - 1)
            setCurrent(m_currentRow, m_currentColumn + 1);
        break;
    case Qt::Key_Up:
        if (m_currentRow > 0)
            setCurrent(m_currentRow - 1, m_currentColumn);
        break;
    case Qt::Key_Down:
        if (m_currentRow < m_rows - 1)
            setCurrent(m_currentRow + 1, m_currentColumn);
        break;
    case Qt::Key_Space:
        // With no current cell this passes -1, -1 and so clears the selection.
        setSelected(m_currentRow, m_currentColumn);
        break;
    default:
        // Ignored keys travel on to the parent widget, which can then act on them.
        event->ignore();
        return;
    }
}

void uxWellArray::focusInEvent(QFocusEvent* event)
{
    Q_UNUSED(event)
    updateCell(m_currentRow, m_currentColumn);
}

void uxWellArray::focusOutEvent(QFocusEvent* event)
{
    Q_UNUSED(event)
    updateCell(m_currentRow, m_currentColumn);
}

void uxWellArray::setCurrent(int row, int column)
{
    // A negative row or column means no current cell and is normalised to -1 for both; a position
    // past the end is ignored.
    if (row < 0 || column < 0)
        row = column = -1;
    else if (!inGrid(row, column))
        return;
    if (row == m_currentRow && column == m_currentColumn)
        return;
    // The old position is kept so that its focus rectangle can be erased after the change.
    const int oldRow = m_currentRow;
    const int oldColumn = m_currentColumn;
    m_currentRow = row;
    m_currentColumn = column;
    updateCell(oldRow, oldColumn);
    updateCell(row, column);
}

// Unlike setCurrent() there is no early return for an unchanged cell: picking the selected cell
// again emits the signal and closes the menu once more.
void uxWellArray::setSelected(int row, int column)
{
    if (row < 0 || column < 0)
        row = column = -1;
    else if (!inGrid(row, column))
        return;
    const int oldRow = m_selectedRow;
    const int oldColumn = m_selectedColumn;
    m_selectedRow = row;
    m_selectedColumn = column;
    updateCell(oldRow, oldColumn);
    updateCell(row, column);
    // Clearing the selection is not announced.
    if (row >= 0)
        emit selected(row, column);
    if (isVisible() && qobject_cast<QMenu*>(parentWidget()))
        parentWidget()->close();
}

void uxWellArray::setCellBrush(int row, int column, const QBrush& brush)
{
    // The table is created on first use with one default brush per cell.
    if (m_brushes.isEmpty())
        m_brushes.resize(m_rows * m_columns);
    if (inGrid(row, column))
        m_brushes[row * m_columns + column] = brush;
}

QBrush uxWellArray::cellBrush(int row, int column) const
{
    if (m_brushes.isEmpty() || !inGrid(row, column))
        return QBrush();
    return m_brushes.at(row * m_columns + column);
}
