#pragma once

#include "uxWellArray.h"

#include <QPoint>
#include <QRgb>

// A well over a colour table that the caller owns (rows x columns entries,
// down the columns): cells show their colour, can be dragged out, and take
// dropped colours.
class uxColorWell : public uxWellArray
{
    Q_OBJECT
public:
    uxColorWell(int rows, int columns, QRgb* values, QWidget* parent = nullptr);

protected:
    void paintCellContents(QPainter* painter, int row, int column, const QRect& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QRgb* m_values;
    bool m_mousePressed = false;
    QPoint m_pressPos;
    int m_oldSelectedRow = -1;
    int m_oldSelectedColumn = -1;
    int m_pressRow = -1;
    int m_pressColumn = -1;
};
