/*
 * Suggests the size of its screen for a frameless window and pops up a borrowed control bar along
 * its lower edge. A one-second timer passes the cursor position to checkControlBar(), which shows
 * the bar at the bottom edge and hides it once the cursor is outside it. The bar is held through a
 * QPointer, so it reads as null after its owner deletes it.
 */
#include "uxVideoFullScreenViewer.h"

#include "VideoViewerGeometry.h"

#include <QCursor>
#include <QScreen>
#include <QTimerEvent>

uxVideoFullScreenViewer::uxVideoFullScreenViewer(QWidget* parent) : uxVideoViewer(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_timerId = startTimer(1000);
}

uxVideoFullScreenViewer::~uxVideoFullScreenViewer()
{
    if (m_timerId)
        killTimer(m_timerId);
}

void uxVideoFullScreenViewer::setControlBar(QWidget* bar)
{
    // Without a parent the old bar is no longer deleted together with this viewer.
    if (m_controlBar)
        m_controlBar->setParent(nullptr);
    m_controlBar = bar;
    if (bar) {
        bar->setParent(this, Qt::Window | Qt::FramelessWindowHint);
        bar->hide();
    }
}

QSize uxVideoFullScreenViewer::sizeHint() const
{
    return minimumSizeHint();
}

QSize uxVideoFullScreenViewer::minimumSizeHint() const
{
    const QScreen* s = screen();
    return s ? s->geometry().size() : QSize();
}

void uxVideoFullScreenViewer::showControlBar()
{
    if (!m_controlBar || m_controlBar->isVisible())
        return;
    // A bar without a size hint still gets its minimum height.
    const int h = m_controlBar->sizeHint().expandedTo(m_controlBar->minimumSize()).height();
    // The bar is a window of its own and needs global coordinates: with a viewer 1080 high and a
    // bar of 60, it starts at viewer row 1020.
    const QPoint topLeft = mapToGlobal(QPoint(0, height() - h));
    m_controlBar->setGeometry(QRect(topLeft, QSize(width(), h)));
    m_controlBar->raise();
    m_controlBar->show();
}

void uxVideoFullScreenViewer::hideControlBar()
{
    if (m_controlBar && m_controlBar->isVisible())
        m_controlBar->hide();
}

void uxVideoFullScreenViewer::checkControlBar(const QPoint& cursorInViewer)
{
    if (m_controlBar && isVisible() && !m_controlBar->isVisible() &&
        VideoViewerGeometry::cursorAtBottomEdge(cursorInViewer, size())) {
        showControlBar();
        return;
    }
    if (m_controlBar && m_controlBar->isVisible()) {
        const QRect barInViewer(mapFromGlobal(m_controlBar->mapToGlobal(QPoint(0, 0))), m_controlBar->size());
        if (!barInViewer.contains(cursorInViewer))
            hideControlBar();
    }
}

void uxVideoFullScreenViewer::timerEvent(QTimerEvent* ev)
{
    if (ev->timerId() == m_timerId) {
        checkControlBar(mapFromGlobal(QCursor::pos()));
        return;
    }
    uxVideoViewer::timerEvent(ev);
}

QRect uxVideoFullScreenViewer::calcViewerRect() const
{
    return rect();
}
