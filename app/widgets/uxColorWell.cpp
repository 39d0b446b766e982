/*
 * Draws a grid of cells from a colour table and lets colours be dragged out of cells and dropped
 * into them. Painting, dragging and dropping all find their entry through
 * ColorGeometry::tableIndex(), so they agree on which entry a cell stands for. A press remembers
 * its cell and the earlier selection, and a long enough move turns it into a drag. A drop writes
 * straight into the caller's table, which must therefore outlive the well.
 */
#include "uxColorWell.h"

#include "ColorDrag.h"
#include "ColorGeometry.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>

uxColorWell::uxColorWell(int rows, int columns, QRgb* values, QWidget* parent)
    : uxWellArray(rows, columns, parent), m_values(values)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void uxColorWell::paintCellContents(QPainter* painter, int row, int column, const QRect& rect)
{
    painter->fillRect(rect, QColor(m_values[ColorGeometry::tableIndex(row, column, numRows())]));
}

void uxColorWell::mousePressEvent(QMouseEvent* event)
{
    if (!cellAt(event->pos(), m_pressRow, m_pressColumn))
        return;
    // Read before the base class handles the press, so that the values are those from before it.
    m_oldSelectedRow = selectedRow();
    m_oldSelectedColumn = selectedColumn();
    uxWellArray::mousePressEvent(event);
    m_mousePressed = true;
    m_pressPos = event->pos();
}

void uxColorWell::mouseMoveEvent(QMouseEvent* event)
{
    uxWellArray::mouseMoveEvent(event);
    if (!m_mousePressed || (m_pressPos - event->pos()).manhattanLength() <= QApplication::startDragDistance())
        return;
    // The press has become a drag and not a choice, so the current cell goes back to the one
    // selected before the press.
    setCurrent(m_oldSelectedRow, m_oldSelectedColumn);
    const QColor color(m_values[ColorGeometry::tableIndex(m_pressRow, m_pressColumn, numRows())]);
    m_mousePressed = false;
    ColorDrag::start(this, color, QSize(cellWidth(), cellHeight()));
}

void uxColorWell::mouseReleaseEvent(QMouseEvent* event)
{
    // Once a drag has started the flag is clear, so the release that ends it does not reach the
    // base class.
    if (!m_mousePressed)
        return;
    uxWellArray::mouseReleaseEvent(event);
    m_mousePressed = false;
}

void uxColorWell::dragEnterEvent(QDragEnterEvent* event)
{
    if (ColorDrag::colorOf(event->mimeData()).isValid())
        event->accept();
    else
        event->ignore();
}

void uxColorWell::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_UNUSED(event)
    if (hasFocus() && parentWidget())
        parentWidget()->setFocus();
}

void uxColorWell::dragMoveEvent(QDragMoveEvent* event)
{
    int row = -1;
    int column = -1;
    // The current cell follows the pointer, showing where the colour would land; positions outside
    // the cells are refused.
    if (ColorDrag::colorOf(event->mimeData()).isValid() && cellAt(event->pos(), row, column)) {
        setCurrent(row, column);
        event->accept();
    } else {
        event->ignore();
    }
}

void uxColorWell::dropEvent(QDropEvent* event)
{
    const QColor color = ColorDrag::colorOf(event->mimeData());
    int row = -1;
    int column = -1;
    if (!color.isValid() || !cellAt(event->pos(), row, column)) {
        event->ignore();
        return;
    }
    // rgb() makes the stored entry opaque. No signal is sent here, so the owner of the table finds
    // the new colour by reading it.
    m_values[ColorGeometry::tableIndex(row, column, numRows())] = color.rgb();
    update();
    event->accept();
}
