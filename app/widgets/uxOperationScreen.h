/*
 * Holds the state of one focus zone and offers it to a viewer. The screen, zone and view
 * rectangles and the drag mode all sit in a single FocusZone member, and the getters read from it,
 * so there is no second copy to keep in step. The class is a plain QObject with no event handlers
 * of its own, so its owner has to pass on mouse points and lend a painter.
 */
#pragma once

#include "FocusZone.h"

#include <QObject>
#include <QRect>

class QPainter;
class QWidget;

// One focus zone on a viewer: it paints the zone over its part of the video,
// follows the mouse while the user drags the zone, and sets the viewer's
// cursor. The geometry lives in FocusZone.
class uxOperationScreen : public QObject
{
    Q_OBJECT

public:
    uxOperationScreen(QWidget* widget, QObject* parent);

    // Stores the flag and nothing more: it neither repaints nor ends a drag in progress.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setHalfScreen(bool half, bool topBottom);
    void setShowFocusZone(bool show);
    bool showFocusZone() const { return m_showFocusZone; }
    void setMaskUnfocusZone(bool mask);
    bool maskUnfocusZone() const { return m_maskUnfocusZone; }
    void setScreen(const QRect& screen);
    void setLogicVideo(const QSize& size, double pixelFactor, const QRect& zone, const QSize& minimum);
    void setFocusZoneKeepAspectRatio(double a, double b);
    void setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h, bool keepCurrent);
    void setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool keepCurrent);
    void syncDoubleOperationScreen(const uxOperationScreen* other);
    void reset();

    bool procMousePress(const QPoint& pt);
    bool procMouseMove(const QPoint& pt);
    bool procMouseRelease(const QPoint& pt);
    // Derived from the zone's mode, so a drag ends as soon as the mode returns to NoDrag.
    bool isDragging() const { return m_zone.mode != FocusZone::NoDrag; }
    void paint(QPainter* painter);

    // A reference into this object, which follows later changes; the three rectangles below are
    // copies.
    const FocusZone& zone() const { return m_zone; }
    QRect screenRect() const { return m_zone.screen; }
    QRect focusRect() const { return m_zone.zone; }
    QRect widgetFocusRect() const { return m_zone.view; }

public slots:
    void onFocusLeftChanged(int value);
    void onFocusTopChanged(int value);
    void onFocusWidthChanged(int value);
    void onFocusHeightChanged(int value);
    void onFocusRectChanged(QRect rc);

signals:
    void focusRectChanged(QRect rc);

private:
    void setCursorByMouseDragMode(int mode);
    void repaintScreen();

    FocusZone m_zone;
    bool m_showFocusZone = true;
    bool m_maskUnfocusZone = true;
    bool m_enabled = true;
    QWidget* m_widget;
};
