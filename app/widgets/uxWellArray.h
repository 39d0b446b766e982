/*
 * Declares a cell grid whose size is fixed at construction and whose painting and cell changes can
 * be overridden. Mouse and keyboard handlers go through the virtual setCurrent() and
 * setSelected(), so an override sees user input as well as direct calls. In both, -1 stands for no
 * cell.
 */
#pragma once

#include <QBrush>
#include <QVector>
#include <QWidget>

// A grid of cells driven by mouse and keyboard: one current cell (the focus)
// and one selected cell. Positions outside the grid address no cell.
class uxWellArray : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int selectedColumn READ selectedColumn)
    Q_PROPERTY(int selectedRow READ selectedRow)
public:
    uxWellArray(int rows, int columns, QWidget* parent = nullptr);
    ~uxWellArray() override;

    int numRows() const { return m_rows; }
    int numCols() const { return m_columns; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    int currentRow() const { return m_currentRow; }
    int currentColumn() const { return m_currentColumn; }
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    QRect cellGeometry(int row, int column) const;
    QSize sizeHint() const override;

    virtual void setCurrent(int row, int column);
    virtual void setSelected(int row, int column);
    virtual void setCellBrush(int row, int column, const QBrush& brush);
    // Returns a default brush for a position outside the grid or before any brush was set.
    QBrush cellBrush(int row, int column) const;

signals:
    // Carries a position inside the grid.
    void selected(int row, int column);

protected:
    // Draws frame and focus rectangle, then calls paintCellContents() with the area inside the
    // frame; override the latter to change just the contents.
    virtual void paintCell(QPainter* painter, int row, int column, const QRect& rect);
    virtual void paintCellContents(QPainter* painter, int row, int column, const QRect& rect);

    bool inGrid(int row, int column) const;
    // Row and column of the cell under pos; false (both -1) outside the grid.
    bool cellAt(const QPoint& pos, int& row, int& column) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateCell(int row, int column);

    int m_rows;
    int m_columns;
    int m_cellWidth = 28;
    int m_cellHeight = 24;
    // Starts on the first cell, so the keyboard works without a prior click.
    int m_currentRow = 0;
    int m_currentColumn = 0;
    // Nothing is selected at first.
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
    // Either empty or exactly rows times columns long.
    QVector<QBrush> m_brushes;
};
