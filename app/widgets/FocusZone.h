#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include <utility>

// The geometry of one focus zone: the zone in source pixels (logic), its
// picture on the widget (the screen), and the zone mapped there, with the
// drag steps, the aspect lock and the edits by number. A plain value, so
// every rule can be tried with numbers; uxOperationScreen paints it.
struct FocusZone
{
    enum DragMode
    {
        NoDrag = 0,
        LeftEdge = 1,
        TopEdge = 2,
        RightEdge = 4,
        BottomEdge = 8,
        TopLeft = LeftEdge | TopEdge,
        TopRight = RightEdge | TopEdge,
        BottomLeft = LeftEdge | BottomEdge,
        BottomRight = RightEdge | BottomEdge,
        MoveZone = 15
    };

    QSize logic{-1, -1}; // W x H, the source frame
    QRect screen;        // S
    QRect zone;          // Z, source pixels
    QRect view;          // V, widget pixels
    QSize minLogic{-1, -1};
    QSize minView{-1, -1};
    int mode = NoDrag;
    QPointF anchor;
    QPointF press;
    bool keepAspect = false;
    double r = 1.0;  // locked width-to-height ratio
    double rs = 1.0; // r as shown on the screen
    double p = 1.0;  // pixel factor
    bool half = false;
    bool topBottom = false;

    void reset();
    bool hasLogic() const { return logic.width() >= 1 && logic.height() >= 1; }

    // Each returns whether the widget zone V changed (the screen repaints).
    bool setScreen(const QRect& s);
    bool setLogicVideo(const QSize& size, double pixelFactor, const QRect& z, const QSize& minimum);
    bool setHalfScreen(bool isHalf, bool isTopBottom);
    bool updateWidgetFocusByLogic();
    void calcWidgetMinHint();
    void calcFocusZoneAspectRatioScreen();

    // Maps V back to Z, taking only the edges a step changed (bits of
    // DragMode; 0 all, 15 a move). Returns whether Z changed.
    bool updateLogicFocusByWidget(int edges);

    static int detectMouseDragMode(const QRect& v, const QPointF& pt, QPointF* anchor = nullptr);

    // Starts a drag at a widget point; returns the mode, 0 when the point
    // grabs nothing.
    int beginDrag(const QPointF& pt);
    // One drag step; false when it changed nothing (nothing to report).
    bool dragStep(const QPointF& pt);
    void endDrag() { mode = NoDrag; }

    // The aspect lock. Each returns true when the zone was reshaped (its
    // owner reports the new zone).
    bool setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h, bool keepCurrent);
    bool setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool keepCurrent);
    bool setFocusZoneKeepAspectRatio(double a, double b);

    // Edits by number, in source pixels; each returns whether Z changed.
    bool setFocusLeft(int v);
    bool setFocusTop(int v);
    bool setFocusWidth(int w);
    bool setFocusHeight(int h);
    bool setFocusRect(const QRect& rc);

    // Takes the other half's zone (3D input shows one zone per half).
    void syncFrom(const FocusZone& other);

    // The two screens of a video rectangle: its halves for 3D input (top and
    // bottom, or left and right), else the whole rectangle twice.
    static std::pair<QRect, QRect> splitScreens(const QRect& video, bool is3D, bool isTopBottom);

private:
    bool dragEdge(int edge, double x, double y);
    bool dragCorner(double x, double y);
    bool dragMove(double x, double y);
};
