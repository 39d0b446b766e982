/*
 * Shows one colour in a sunken frame and acts as both source and target of colour drags. A press
 * records its position, and a move that goes far enough from it starts the drag. A valid dropped
 * colour replaces the shown one and is announced through colorDropped.
 */
#include "uxColorShowLabel.h"

#include "ColorDrag.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
const QSize kDragPicture(30, 20);
} // namespace

uxColorShowLabel::uxColorShowLabel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAcceptDrops(true);
}

void uxColorShowLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.fillRect(contentsRect() & event->rect(), m_color);
}

void uxColorShowLabel::mousePressEvent(QMouseEvent* event)
{
    m_mousePressed = true;
    m_pressPos = event->pos();
}

void uxColorShowLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_mousePressed || (m_pressPos - event->pos()).manhattanLength() <= QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so that later moves cannot start a second drag for the same
    // press.
    m_mousePressed = false;
    ColorDrag::start(this, m_color, kDragPicture);
}

void uxColorShowLabel::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_mousePressed = false;
}

void uxColorShowLabel::dragEnterEvent(QDragEnterEvent* event)
{
    if (ColorDrag::colorOf(event->mimeData()).isValid())
        event->accept();
    else
        event->ignore();
}

void uxColorShowLabel::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_UNUSED(event)
}

void uxColorShowLabel::dropEvent(QDropEvent* event)
{
    const QColor color = ColorDrag::colorOf(event->mimeData());
    if (!color.isValid()) {
        event->ignore();
        return;
    }
    // Going through rgb() drops any transparency, so a half-transparent red is stored as opaque
    // red.
    m_color = QColor(color.rgb());
    repaint();
    emit colorDropped(color.rgb());
    event->accept();
}
