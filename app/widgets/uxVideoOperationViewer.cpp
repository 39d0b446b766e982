/*
 * Lets the user drag a focus zone over the painted video, using two operation screens, one for
 * each half of a 3D frame. Settings and zone values go to both screens, while mouse events go to
 * the one being dragged or under the cursor. When a screen reports a new zone, it is copied to the
 * other one and then announced through focusRectChanged(). Changes of the video rectangle or the
 * 3D layout lead to layoutScreens(), which hands each screen its part of the video.
 */
#include "uxVideoOperationViewer.h"

#include "uxOperationScreen.h"

#include <QMouseEvent>
#include <QPainter>

uxVideoOperationViewer::uxVideoOperationViewer(QWidget* parent)
    : uxVideoViewer(parent), m_first(new uxOperationScreen(this, this)),
      m_second(new uxOperationScreen(this, this))
{
    setMouseTracking(true);
    // The second screen stays disabled until applyInputToScreens() sees 3D input.
    m_second->setEnabled(false);
    connect(this, &uxVideoViewer::videoRectChanged, this, &uxVideoOperationViewer::onVideoRectChanged);
    connect(m_first, &uxOperationScreen::focusRectChanged, this,
            &uxVideoOperationViewer::onScreenFocusRectChanged);
    connect(m_second, &uxOperationScreen::focusRectChanged, this,
            &uxVideoOperationViewer::onScreenFocusRectChanged);
}

double uxVideoOperationViewer::calcPixelFactor(const QSize& size, int aspectW, int aspectH)
{
    if (aspectW <= 0 || aspectH <= 0 || size.width() <= 0 || size.height() <= 0)
        return 1.0;
    // The display aspect is divided by the stored one: 720x576 shown at 16:9 gives 1.778 / 1.25 =
    // 1.42, so each source pixel is shown wider than it is high.
    return double(aspectW) / aspectH * size.height() / size.width();
}

void uxVideoOperationViewer::reset()
{
    m_first->reset();
    m_second->reset();
    m_pixelFactor = 1.0;
}

void uxVideoOperationViewer::setShowFocusZone(bool show)
{
    m_first->setShowFocusZone(show);
    m_second->setShowFocusZone(show);
}

bool uxVideoOperationViewer::showFocusZone() const
{
    return m_first->showFocusZone();
}

void uxVideoOperationViewer::setMaskUnfocusZone(bool mask)
{
    m_first->setMaskUnfocusZone(mask);
    m_second->setMaskUnfocusZone(mask);
}

bool uxVideoOperationViewer::maskUnfocusZone() const
{
    return m_first->maskUnfocusZone();
}

void uxVideoOperationViewer::setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h, bool keepCurrent)
{
    m_first->setFocusZoneKeepAspectRatioByLogic(keep, w, h, keepCurrent);
    m_second->setFocusZoneKeepAspectRatioByLogic(keep, w, h, keepCurrent);
}

void uxVideoOperationViewer::setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool keepCurrent)
{
    m_first->setFocusZoneKeepAspectRatioByView(keep, w, h, keepCurrent);
    m_second->setFocusZoneKeepAspectRatioByView(keep, w, h, keepCurrent);
}

QRect uxVideoOperationViewer::focusRect() const
{
    // Either screen would do, as their zones are kept equal; the first one is in use for 2D input
    // too.
    return m_first->focusRect();
}

void uxVideoOperationViewer::setLogicVideo(const QSize& size, int aspectW, int aspectH, const QRect& zone,
                                           const QSize& minimum)
{
    // The factor has to be computed before the screens get it, and both need the same one for
    // their zones to match.
    m_pixelFactor = calcPixelFactor(size, aspectW, aspectH);
    m_first->setLogicVideo(size, m_pixelFactor, zone, minimum);
    m_second->setLogicVideo(size, m_pixelFactor, zone, minimum);
    layoutScreens();
}

void uxVideoOperationViewer::setInputVideo(const QSize& size, bool is3D, bool topBottom, bool half)
{
    // The base class goes first because applyInputToScreens() reads back the 3D flags and the
    // video rectangle it stores. It does not call the update3DInput() override, so the screens are
    // updated here.
    uxVideoViewer::setInputVideo(size, is3D, topBottom, half);
    applyInputToScreens();
}

void uxVideoOperationViewer::update3DInput(bool is3D, bool topBottom, bool half)
{
    uxVideoViewer::update3DInput(is3D, topBottom, half);
    applyInputToScreens();
}

void uxVideoOperationViewer::applyInputToScreens()
{
    m_second->setEnabled(is3DInput());
    m_first->setHalfScreen(isHalf(), isTopBottom());
    m_second->setHalfScreen(isHalf(), isTopBottom());
    // A switch between side-by-side and top-bottom can leave the video rectangle as it was, and
    // then no videoRectChanged() arrives to trigger the layout.
    layoutScreens();
}

void uxVideoOperationViewer::layoutScreens()
{
    const auto screens = FocusZone::splitScreens(videoRect(), is3DInput(), isTopBottom());
    m_first->setScreen(screens.first);
    m_second->setScreen(screens.second);
}

void uxVideoOperationViewer::onVideoRectChanged(QRect)
{
    layoutScreens();
}

void uxVideoOperationViewer::onScreenFocusRectChanged(QRect rcFocus)
{
    // The sender tells which half was edited, so the copy goes the other way. A direct call, with
    // neither screen as sender, changes and emits nothing.
    if (sender() == m_first)
        m_second->syncDoubleOperationScreen(m_first);
    else if (sender() == m_second)
        m_first->syncDoubleOperationScreen(m_second);
    else
        return;
    emit focusRectChanged(rcFocus);
}

void uxVideoOperationViewer::onFocusLeftChanged(int nValue)
{
    m_first->onFocusLeftChanged(nValue);
    m_second->onFocusLeftChanged(nValue);
}

void uxVideoOperationViewer::onFocusTopChanged(int nValue)
{
    m_first->onFocusTopChanged(nValue);
    m_second->onFocusTopChanged(nValue);
}

void uxVideoOperationViewer::onFocusWidthChanged(int nValue)
{
    m_first->onFocusWidthChanged(nValue);
    m_second->onFocusWidthChanged(nValue);
}

void uxVideoOperationViewer::onFocusHeightChanged(int nValue)
{
    m_first->onFocusHeightChanged(nValue);
    m_second->onFocusHeightChanged(nValue);
}

void uxVideoOperationViewer::onFocusRectChanged(QRect rcFocus)
{
    m_first->onFocusRectChanged(rcFocus);
    m_second->onFocusRectChanged(rcFocus);
}

// Finds the half under a point in widget coordinates. The first screen wins if both contain it,
// and the result is null outside both, for instance on the margins.
uxOperationScreen* uxVideoOperationViewer::screenAt(const QPoint& pt) const
{
    if (m_first->screenRect().contains(pt))
        return m_first;
    if (m_second->screenRect().contains(pt))
        return m_second;
    return nullptr;
}

void uxVideoOperationViewer::mousePressEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton) {
        uxOperationScreen* s = screenAt(ev->pos());
        // A press the screen does not take falls through to the base class, as do the other
        // buttons.
        if (s && s->procMousePress(ev->pos())) {
            ev->accept();
            return;
        }
    }
    uxVideoViewer::mousePressEvent(ev);
}

void uxVideoOperationViewer::mouseMoveEvent(QMouseEvent* ev)
{
    // A running drag keeps its screen even when the cursor crosses into the other half or leaves
    // the video. Without a drag the screen under the cursor gets the move, which mouse tracking
    // delivers with no button down.
    uxOperationScreen* s = m_first->isDragging()    ? m_first
                           : m_second->isDragging() ? m_second
                                                    : screenAt(ev->pos());
    if (s) {
        s->procMouseMove(ev->pos());
        ev->accept();
        return;
    }
    uxVideoViewer::mouseMoveEvent(ev);
}

void uxVideoOperationViewer::mouseReleaseEvent(QMouseEvent* ev)
{
    // Only a dragging screen gets the release, wherever the cursor is by then, so that the drag
    // can end outside its half.
    uxOperationScreen* s = m_first->isDragging() ? m_first : m_second->isDragging() ? m_second : nullptr;
    if (s && s->procMouseRelease(ev->pos())) {
        ev->accept();
        return;
    }
    uxVideoViewer::mouseReleaseEvent(ev);
}

void uxVideoOperationViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The video is painted first so that the zones lie on top. It shares this painter instead of
    // going through the base paintEvent(), which would open a second one on the same widget.
    paintVideo(p);
    m_first->paint(&p);
    m_second->paint(&p);
}
