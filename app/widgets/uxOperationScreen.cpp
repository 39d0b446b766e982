/*
 * Draws a focus frame over a widget and lets the mouse move or resize it. The geometry lives in
 * m_zone, whose setters report whether anything changed; this class turns that into repaints,
 * cursors and the focusRectChanged signal. The owning widget has to pass its mouse and paint
 * events to the proc methods and paint. A drag runs from press through moves to release. The
 * signal carries m_zone.zone, while hit tests and drawing use m_zone.view.
 */
#include "uxOperationScreen.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

uxOperationScreen::uxOperationScreen(QWidget* widget, QObject* parent) : QObject(parent), m_widget(widget)
{
}

// Only schedules an update of the screen area; the drawing happens when the widget's paint event
// calls paint. Without a widget or with an empty area nothing is scheduled.
void uxOperationScreen::repaintScreen()
{
    if (m_widget && !m_zone.screen.isEmpty())
        m_widget->update(m_zone.screen);
}

void uxOperationScreen::setHalfScreen(bool half, bool topBottom)
{
    m_zone.setHalfScreen(half, topBottom);
}

void uxOperationScreen::setShowFocusZone(bool show)
{
    if (show == m_showFocusZone)
        return;
    m_showFocusZone = show;
    repaintScreen();
}

void uxOperationScreen::setMaskUnfocusZone(bool mask)
{
    if (mask == m_maskUnfocusZone)
        return;
    m_maskUnfocusZone = mask;
    repaintScreen();
}

void uxOperationScreen::setScreen(const QRect& screen)
{
    const QRect old = m_zone.screen;
    // The call stands first so that it always runs; the comparison only adds the case where the
    // rectangle differs although no change was reported.
    if (m_zone.setScreen(screen) || old != screen) {
        // The old area is updated too, or the frame and mask would stay visible where the new area
        // no longer covers them.
        if (m_widget && !old.isEmpty())
            m_widget->update(old);
        repaintScreen();
    }
}

void uxOperationScreen::setLogicVideo(const QSize& size, double pixelFactor, const QRect& zone,
                                      const QSize& minimum)
{
    if (m_zone.setLogicVideo(size, pixelFactor, zone, minimum))
        repaintScreen();
}

void uxOperationScreen::setFocusZoneKeepAspectRatio(double a, double b)
{
    if (m_zone.setFocusZoneKeepAspectRatio(a, b)) {
        repaintScreen();
        // Changing the ratio can reshape the zone, so listeners are told, unlike after
        // setLogicVideo, which only repaints.
        emit focusRectChanged(m_zone.zone);
    }
}

void uxOperationScreen::setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h, bool keepCurrent)
{
    if (m_zone.setFocusZoneKeepAspectRatioByLogic(keep, w, h, keepCurrent)) {
        repaintScreen();
        emit focusRectChanged(m_zone.zone);
    }
}

void uxOperationScreen::setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool keepCurrent)
{
    if (m_zone.setFocusZoneKeepAspectRatioByView(keep, w, h, keepCurrent)) {
        repaintScreen();
        emit focusRectChanged(m_zone.zone);
    }
}

void uxOperationScreen::syncDoubleOperationScreen(const uxOperationScreen* other)
{
    if (!other || other == this)
        return;
    m_zone.syncFrom(other->m_zone);
    repaintScreen();
}

// Both display flags go back to on, but m_enabled is left as it is and no signal is sent.
void uxOperationScreen::reset()
{
    m_zone.reset();
    m_showFocusZone = true;
    m_maskUnfocusZone = true;
    repaintScreen();
}

void uxOperationScreen::setCursorByMouseDragMode(int mode)
{
    if (!m_widget)
        return;
    switch (mode) {
    case FocusZone::LeftEdge:
    case FocusZone::RightEdge:
        m_widget->setCursor(Qt::SizeHorCursor);
        break;
    case FocusZone::TopEdge:
    case FocusZone::BottomEdge:
        m_widget->setCursor(Qt::SizeVerCursor);
        break;
    case FocusZone::TopLeft:
    case FocusZone::BottomRight:
        m_widget->setCursor(Qt::SizeFDiagCursor);
        break;
    case FocusZone::TopRight:
    case FocusZone::BottomLeft:
        m_widget->setCursor(Qt::SizeBDiagCursor);
        break;
    case FocusZone::MoveZone:
        m_widget->setCursor(Qt::SizeAllCursor);
        break;
    default:
        // Outside any handle the widget's own cursor is dropped, so it shows its parent's again.
        m_widget->unsetCursor();
        break;
    }
}

// True means the press started a drag; false leaves the event for the widget's other uses.
bool uxOperationScreen::procMousePress(const QPoint& pt)
{
    if (!m_enabled || !m_showFocusZone)
        return false;
    const int mode = m_zone.beginDrag(pt);
    if (mode == FocusZone::NoDrag)
        return false;
    setCursorByMouseDragMode(mode);
    return true;
}

bool uxOperationScreen::procMouseMove(const QPoint& pt)
{
    if (isDragging()) {
        if (m_zone.dragStep(pt)) {
            repaintScreen();
            emit focusRectChanged(m_zone.zone);
        }
        return true;
    }
    // With no drag under way the cursor only previews what a press at this point would grab.
    if (m_enabled && m_showFocusZone)
        setCursorByMouseDragMode(FocusZone::detectMouseDragMode(m_zone.view, pt));
    return true;
}

bool uxOperationScreen::procMouseRelease(const QPoint& pt)
{
    if (!isDragging())
        return false;
    // The release point counts as a last step and must be applied before endDrag closes the drag.
    if (m_zone.dragStep(pt)) {
        repaintScreen();
        emit focusRectChanged(m_zone.zone);
    }
    m_zone.endDrag();
    if (m_widget)
        m_widget->unsetCursor();
    return true;
}

void uxOperationScreen::paint(QPainter* painter)
{
    const QRect S = m_zone.screen;
    const QRect V = m_zone.view;
    if (S.isEmpty() || !m_enabled || !m_showFocusZone)
        return;
    painter->save();
    if (m_maskUnfocusZone) {
        // The view is cut out of the clip, so the half-transparent white dims only what lies
        // outside it. An empty view dims the whole screen area.
        painter->setClipRegion(QRegion(S).subtracted(QRegion(V)));
        painter->fillRect(S, QColor(255, 255, 255, 127));
    }
    if (m_zone.zone.isEmpty() || V.isEmpty()) {
        painter->restore();
        return;
    }
    painter->setClipRect(S);
    painter->setPen(QPen(QBrush(QColor("yellow")), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    const int L = V.left(), T = V.top(), R = V.right(), B = V.bottom();
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1. A
    // view from x 10 to 109 gives a rectangle ending at 108, and its right line falls on 109.
    painter->drawRect(QRect(QPoint(L, T), QPoint(R - 1, B - 1)));
    const int mx = (L + R) / 2;
    const int my = (T + B) / 2;
    const QPoint handles[] = {{L, T}, {mx, T}, {R, T}, {L, my}, {R, my}, {L, B}, {mx, B}, {R, B}};
    // Handles are centred on their points by the same correction: for x 10 the rectangle spans 7
    // to 12 and the outline covers 7 to 13.
    for (const QPoint& c : handles)
        painter->drawRect(QRect(c - QPoint(3, 3), c + QPoint(3, 3)).adjusted(0, 0, -1, -1));
    painter->drawLine(mx - 8, my, mx + 8, my);
    painter->drawLine(mx, my - 8, mx, my + 8);
    painter->restore();
}

// This and the following slots take values from outside and repaint without emitting
// focusRectChanged, so a control connected both ways does not get its own change echoed back.
void uxOperationScreen::onFocusLeftChanged(int value)
{
    if (m_zone.setFocusLeft(value))
        repaintScreen();
}

void uxOperationScreen::onFocusTopChanged(int value)
{
    if (m_zone.setFocusTop(value))
        repaintScreen();
}

void uxOperationScreen::onFocusWidthChanged(int value)
{
    if (m_zone.setFocusWidth(value))
        repaintScreen();
}

void uxOperationScreen::onFocusHeightChanged(int value)
{
    if (m_zone.setFocusHeight(value))
        repaintScreen();
}

void uxOperationScreen::onFocusRectChanged(QRect rc)
{
    if (m_zone.setFocusRect(rc))
        repaintScreen();
}
