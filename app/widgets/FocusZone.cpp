/*
 * Keeps one zone in two coordinate systems, source pixels (zone) and widget pixels (view), and
 * carries a change in one over to the other. Edits by number and a new source or screen go through
 * updateWidgetFocusByLogic, while drag steps change view first and go back through
 * updateLogicFocusByWidget. A drag runs from beginDrag over any number of dragStep calls to
 * endDrag, with mode, anchor and press kept in between. Under the aspect lock, r shapes the zone
 * in source pixels and rs, derived from r, shapes it on the screen.
 */
#include "FocusZone.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Truncation toward zero, as the zone arithmetic is written; values that are
// no number (a zero size slipped through) give 0.
int cut(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Converting a double beyond the range of int is undefined in C++, so the value is limited
    // first.
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

bool near(double a, double b)
{
    // The grab distance of an edge: up to 3 pixels on either side, 3 included.
    return std::fabs(a - b) <= 3.0;
}

bool same(double a, double b)
{
    return std::fabs(a - b) <= 1e-12;
}

double positiveOr(double v, double fallback)
{
    return std::isfinite(v) && v > 0 ? v : fallback;
}

} // namespace

void FocusZone::reset()
{
    // The empty logic size makes hasLogic() false, so the mappings do nothing until setLogicVideo
    // gives a source.
    mode = NoDrag;
    r = rs = p = 1.0;
    keepAspect = half = topBottom = false;
    logic = QSize(0, 0);
    screen = zone = view = QRect();
    minLogic = minView = QSize(0, 0);
    anchor = press = QPointF();
}

bool FocusZone::setScreen(const QRect& s)
{
    if (s == screen)
        return false;
    // Stored even while there is no source, because a later setLogicVideo maps against it.
    screen = s;
    if (!hasLogic())
        return false;
    calcWidgetMinHint();
    return updateWidgetFocusByLogic();
}

bool FocusZone::setLogicVideo(const QSize& size, double pixelFactor, const QRect& z, const QSize& minimum)
{
    logic = size;
    p = positiveOr(pixelFactor, 1.0);
    zone = z;
    minLogic = minimum;
    // Needs logic, minLogic and screen, so it runs after the new values are in place.
    calcWidgetMinHint();
    return updateWidgetFocusByLogic();
}

bool FocusZone::setHalfScreen(bool isHalf, bool isTopBottom)
{
    half = isHalf;
    topBottom = isTopBottom;
    // Only the ratio for later drags depends on the halves; view stays as it is, hence the false.
    calcFocusZoneAspectRatioScreen();
    return false;
}

void FocusZone::calcFocusZoneAspectRatioScreen()
{
    // Each half shows the full frame squeezed along one axis. With r = 1.5 the zone looks 3.0 wide
    // to high in a top and bottom half, and 0.75 in a left and right half.
    if (half && topBottom)
        rs = r * 2;
    else if (half)
        rs = r * 0.5;
    else
        rs = r;
}

bool FocusZone::updateWidgetFocusByLogic()
{
    if (!hasLogic())
        return false;
    // A source 1920 wide on a screen 960 wide at 0 gives sx = 0.5: a zone with left 100 and width
    // 400 is shown from 50 to 249. The 1 is taken off because QRect's right and bottom are the
    // last pixels inside.
    const double sx = double(screen.width()) / logic.width();
    const double sy = double(screen.height()) / logic.height();
    const int left = cut(screen.left() + zone.left() * sx);
    const int top = cut(screen.top() + zone.top() * sy);
    const QRect v(QPoint(left, top),
                  QPoint(left + cut(zone.width() * sx) - 1, top + cut(zone.height() * sy) - 1));
    if (v == view)
        return false;
    view = v;
    return true;
}

void FocusZone::calcWidgetMinHint()
{
    if (!hasLogic())
        return;
    // The smallest zone in widget pixels, which the drag steps use as their limit: 16 of 1920
    // source pixels on a screen 960 wide become 8.
    minView = QSize(cut(double(minLogic.width()) * screen.width() / logic.width()),
                    cut(double(minLogic.height()) * screen.height() / logic.height()));
}

bool FocusZone::updateLogicFocusByWidget(int edges)
{
    // The screen's size is the divisor of both scales below.
    if (!hasLogic() || screen.width() <= 0 || screen.height() <= 0)
        return false;
    const int W = logic.width();
    const int H = logic.height();
    const double ex = double(W) / screen.width();
    const double ey = double(H) / screen.height();
    const int left = cut((view.left() - screen.left()) * ex);
    const int top = cut((view.top() - screen.top()) * ey);
    const double w = view.width() * ex;
    int right;
    int bottom;
    if (keepAspect) {
        // Under the lock the height comes from the width, not from the view's height, whose
        // rounding would spoil the ratio. Until the 1 is taken off below, bottom is the row after
        // the last: w = 400, p = 1 and r = 2 give top + 200.
        bottom = top + cut(cut(w) * p / r);
        // Past the end of the frame the height is cut and the width follows. With H = 1080, top =
        // 980, r = 2 and p = 1, 100 rows remain and the zone becomes 200 wide.
        if (bottom > H) {
            bottom = H;
            right = left + cut(r * (H - top) / p) - 1;
        } else {
            right = left + cut(w) - 1;
        }
        bottom -= 1;
    } else {
        bottom = top + cut(view.height() * ey) - 1;
        right = left + cut(w) - 1;
    }
    const QRect n(QPoint(left, top), QPoint(right, bottom));
    if (n == zone)
        return false;
    if (edges == NoDrag) {
        zone = n;
    } else if (edges == MoveZone) {
        // A move takes over the corner alone, so that rounding cannot change the zone's size while
        // it travels.
        zone.moveTopLeft(QPoint(left, top));
    } else {
        // Each setter leaves the opposite edge in place. An edge that the step did not touch keeps
        // its exact source pixel instead of drifting through the rounding of two mappings.
        if (edges & LeftEdge)
            zone.setLeft(left);
        if (edges & TopEdge)
            zone.setTop(top);
        if (edges & RightEdge)
            zone.setRight(right);
        if (edges & BottomEdge)
            zone.setBottom(bottom);
    }
    return true;
}

int FocusZone::detectMouseDragMode(const QRect& v, const QPointF& pt, QPointF* anchor)
{
    if (v.isEmpty())
        return NoDrag;
    const double x = pt.x();
    const double y = pt.y();
    const double L = v.left(), T = v.top(), R = v.right(), B = v.bottom();
    const bool nl = near(x, L), nt = near(y, T), nr = near(x, R), nb = near(y, B);
    const bool inX = L < x && x < R;
    const bool inY = T < y && y < B;
    QPointF a;
    int m = NoDrag;
    // Corners come before edges, and edges before the inside, because a point near a corner meets
    // the later tests too. The anchor is the opposite corner or the middle of the opposite edge,
    // which stays put. In a view from 10 to 109 both ways, (12, 11) gives TopLeft with anchor
    // (109, 109), and (60, 11) gives TopEdge with anchor (59.5, 109).
    if (nl && nt)
        m = TopLeft, a = QPointF(R, B);
    else if (nl && nb)
        m = BottomLeft, a = QPointF(R, T);
    else if (nr && nt)
        m = TopRight, a = QPointF(L, B);
    else if (nr && nb)
        m = BottomRight, a = QPointF(L, T);
    else if (inX && nt)
        m = TopEdge, a = QPointF((L + R) / 2, B);
    else if (inY && nl)
        m = LeftEdge, a = QPointF(R, (T + B) / 2);
    else if (inX && nb)
        m = BottomEdge, a = QPointF((L + R) / 2, T);
    else if (inY && nr)
        m = RightEdge, a = QPointF(L, (T + B) / 2);
    else if (x >= L && x <= R && y >= T && y <= B)
        m = MoveZone;
    if (anchor)
        *anchor = a;
    return m;
}

int FocusZone::beginDrag(const QPointF& pt)
{
    QPointF a;
    const int m = detectMouseDragMode(view, pt, &a);
    // A miss leaves mode, anchor and press as they were.
    if (m == NoDrag)
        return NoDrag;
    mode = m;
    anchor = a;
    press = pt;
    return m;
}

bool FocusZone::dragStep(const QPointF& pt)
{
    // An empty screen has its right or bottom before its left or top, and std::clamp needs ordered
    // limits.
    if (mode == NoDrag || screen.isEmpty())
        return false;
    const double x = std::clamp(pt.x(), double(screen.left()), double(screen.right()));
    const double y = std::clamp(pt.y(), double(screen.top()), double(screen.bottom()));
    switch (mode) {
    case LeftEdge:
    case TopEdge:
    case RightEdge:
    case BottomEdge:
        return dragEdge(mode, x, y);
    case TopLeft:
    case TopRight:
    case BottomLeft:
    case BottomRight:
        return dragCorner(x, y);
    case MoveZone:
        return dragMove(x, y);
    default:
        return false;
    }
}

bool FocusZone::dragEdge(int edge, double x, double y)
{
    // The hint can be 0 or, before the first calculation, -1; at least one pixel must remain.
    const int vw = std::max(1, minView.width());
    const int vh = std::max(1, minView.height());
    int L = view.left(), T = view.top(), R = view.right(), B = view.bottom();
    const double ax = anchor.x(), ay = anchor.y();
    int edges = edge;
    const double ratio = positiveOr(rs, 1.0);

    // A locked edge grows the zone about the anchor's middle; the other axis
    // is cut back so the zone stays inside the screen.
    auto fitAcross = [](double m, double mid, int lo, int hi, int& first, int& last) {
        // Places n pixels about mid within lo..hi and gives their first and last. With lo = 0, hi
        // = 199 and m = 100, mid = 50 gives 1 to 100. With mid = 20 the start would be -29, so n
        // becomes 42 and the span runs from 0 to 41.
        int n = cut(m);
        if (mid - n / 2 + 1 < lo)
            n = cut(2 * (mid - lo + 1));
        if (mid - n / 2 + 1 + n - 1 > hi)
            n = cut(2 * (hi - mid + 1));
        // An anchor halfway between two pixels can still leave an end outside after rounding, so n
        // shrinks until both ends fit or one pixel is left.
        for (;; --n) {
            first = cut(mid - n / 2 + 1);
            last = first + n - 1;
            if (n <= 1 || (first >= lo && last <= hi))
                break;
        }
        return std::max(n, 1);
    };

    switch (edge) {
    case LeftEdge: {
        // Stops the edge where vw pixels remain: with R = 109 and vw = 10, x goes no further than
        // 100, and 100 to 109 are ten pixels.
        x = std::min(x, double(R - vw + 1));
        if (x == L)
            return false;
        if (!keepAspect) {
            L = cut(x);
        } else {
            const double m = (R - x + 1) / ratio;
            const int n = fitAcross(m, ay, screen.top(), screen.bottom(), T, B);
            // If the height fitted, the unrounded m puts L back at x. If it was cut, the width is
            // worked out anew from the shorter height.
            L = cut(R - ratio * (n == cut(m) ? m : n) + 1);
            // The locked step also moved the two neighbouring edges, so they are written back to
            // zone as well; the right edge is the fixed one.
            edges = LeftEdge | TopEdge | BottomEdge;
        }
        break;
    }
    case RightEdge: {
        x = std::max(x, double(L + vw - 1));
        if (x == R)
            return false;
        if (!keepAspect) {
            R = cut(x);
        } else {
            // With ratio 2, L = 0 and x = 199 the width is 200, so the height is 100 and R comes
            // back to 199. If the screen cuts the height, R ends short of the pointer.
            const int m = fitAcross(cut(cut(x - L + 1) / ratio), ay, screen.top(), screen.bottom(), T, B);
            R = L + cut(ratio * m) - 1;
            edges = TopEdge | RightEdge | BottomEdge;
        }
        break;
    }
    case TopEdge: {
        y = std::min(y, double(B - vh + 1));
        if (y == T)
            return false;
        if (!keepAspect) {
            T = cut(y);
        } else {
            // For the top and bottom edges the height leads: it is multiplied by the ratio to give
            // the width, which is then fitted between the screen's sides.
            const int m = fitAcross(cut(cut(B - y + 1) * ratio), ax, screen.left(), screen.right(), L, R);
            T = B - cut(m / ratio) + 1;
            edges = LeftEdge | TopEdge | RightEdge;
        }
        break;
    }
    case BottomEdge: {
        y = std::max(y, double(T + vh - 1));
        if (y == B)
            return false;
        if (!keepAspect) {
            B = cut(y);
        } else {
            const int m = fitAcross(cut(cut(y - T + 1) * ratio), ax, screen.left(), screen.right(), L, R);
            B = T + cut(m / ratio) - 1;
            edges = LeftEdge | RightEdge | BottomEdge;
        }
        break;
    }
    default:
        return false;
    }
    // view must be set before the call, which reads the new zone from it.
    view = QRect(QPoint(L, T), QPoint(R, B));
    updateLogicFocusByWidget(edges);
    return true;
}

bool FocusZone::dragCorner(double x, double y)
{
    const int vw = std::max(1, minView.width());
    const int vh = std::max(1, minView.height());
    int L = view.left(), T = view.top(), R = view.right(), B = view.bottom();
    // A corner's mode is the sum of its two edge bits, so each bit tells which side follows the
    // pointer.
    const bool left = mode & LeftEdge;
    const bool top = mode & TopEdge;
    x = left ? std::min(x, double(R - vw + 1)) : std::max(x, double(L + vw - 1));
    y = top ? std::min(y, double(B - vh + 1)) : std::max(y, double(T + vh - 1));
    if (same(x, left ? L : R) && same(y, top ? T : B))
        return false;
    if (!keepAspect) {
        (left ? L : R) = cut(x);
        (top ? T : B) = cut(y);
    } else {
        const double ratio = positiveOr(rs, 1.0);
        const double ay = anchor.y();
        // Under the lock the width leads and the height follows; y serves only the test for a
        // change above.
        const double newWidth = left ? R - x + 1 : x - L + 1;
        int o = cut(cut(newWidth) / ratio);
        if (top) {
            // The bottom stays at the anchor, so the height can reach at most from there to the
            // screen's top. With the screen's top at 0, ay = 79 and o = 100 the height is cut to
            // 80, and ratio 2 then makes the width 160.
            if (ay - o + 1 < screen.top())
                o = cut(ay - screen.top() + 1);
            T = cut(ay - o + 1);
        } else {
            if (T + o - 1 > screen.bottom())
                o = cut(screen.bottom() - ay + 1);
            B = T + o - 1;
        }
        // Taken from the final height, after any cut, so that the shape keeps the ratio; the side
        // opposite the pointer stays fixed.
        if (left)
            L = R - cut(ratio * o) + 1;
        else
            R = L + cut(ratio * o) - 1;
    }
    view = QRect(QPoint(L, T), QPoint(R, B));
    updateLogicFocusByWidget(mode);
    return true;
}

bool FocusZone::dragMove(double x, double y)
{
    if (same(x, press.x()) && same(y, press.y()))
        return false;
    const int dx = cut(x - press.x());
    const int dy = cut(y - press.y());
    int left = view.left();
    int top = view.top();
    if (dx != 0) {
        left = view.left() + dx;
        if (left + view.width() - 1 >= screen.right())
            left = screen.right() - view.width();
        // Applied last, so that a view wider than the screen is held at the left side.
        left = std::max(left, screen.left());
    }
    if (dy != 0) {
        top = view.top() + dy;
        if (top + view.height() - 1 >= screen.bottom())
            top = screen.bottom() - view.height();
        top = std::max(top, screen.top());
    }
    // press stays unchanged here, so moves of less than a pixel add up: with the pointer 0.4, 0.8
    // and then 1.2 pixels from press, the third step moves the view by 1.
    if (left == view.left() && top == view.top())
        return true;
    view.moveTopLeft(QPoint(left, top));
    press = QPointF(x, y);
    updateLogicFocusByWidget(MoveZone);
    return true;
}

bool FocusZone::setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h, bool keepCurrent)
{
    // Without a usable ratio the lock can be released but not set.
    if (w <= 0 || h <= 0) {
        if (!keep)
            keepAspect = false;
        return false;
    }
    // Set before the reshaping below, which changes the zone only while the lock is on.
    keepAspect = keep;
    const int zw = zone.width();
    const int zh = zone.height();
    // Either side matching after rounding is enough to leave the zone alone: 401 x 200 passes for
    // 2:1, since 401 / 2 is cut to 200. With keepCurrent the ratio is stored and the zone is not
    // reshaped.
    if (keep && !keepCurrent && zone.size() != QSize(w, h) && cut(double(zw) / w * h) != zh &&
        cut(double(zh) / h * w) != zw)
        return setFocusZoneKeepAspectRatio(w * p, h);
    r = w * p / h;
    calcFocusZoneAspectRatioScreen();
    return false;
}

bool FocusZone::setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool keepCurrent)
{
    if (w <= 0 || h <= 0) {
        if (!keep)
            keepAspect = false;
        return false;
    }
    keepAspect = keep;
    const int zw = zone.width();
    const int zh = zone.height();
    // Here w and h are a ratio as seen, so the zone's width is multiplied by p first: 720 x 480
    // with p = 1.5 is seen as 1080 x 480 and matches 9:4.
    if (keep && !keepCurrent && zone.size() != QSize(w, h) && cut(zw * p / w * h) != zh &&
        cut(zh / p * w / h) != zw)
        return setFocusZoneKeepAspectRatio(w, h);
    r = double(w) / h;
    calcFocusZoneAspectRatioScreen();
    return false;
}

bool FocusZone::setFocusZoneKeepAspectRatio(double a, double b)
{
    const double ratio = a / b;
    if (!std::isfinite(ratio) || ratio <= 0)
        return false;
    r = ratio;
    calcFocusZoneAspectRatioScreen();
    if (keepAspect) {
        // The width is kept and the height follows, unless the frame ends first. A zone at top
        // 600, 1000 wide, with r = 2, p = 1 and a frame 1080 high would need 500 rows; 480 remain,
        // so it becomes 960 x 480.
        int height = cut(zone.width() * p / r);
        int width = zone.width();
        if (zone.top() + height > logic.height()) {
            height = logic.height() - zone.top();
            width = cut(r * (logic.height() - zone.top()) / p);
        }
        zone.setWidth(width);
        zone.setHeight(height);
    }
    updateWidgetFocusByLogic();
    return true;
}

bool FocusZone::setFocusLeft(int v)
{
    if (v == zone.left())
        return false;
    // Moves the whole zone; setLeft would change its width instead.
    zone.moveLeft(v);
    updateWidgetFocusByLogic();
    return true;
}

bool FocusZone::setFocusTop(int v)
{
    if (v == zone.top())
        return false;
    zone.moveTop(v);
    updateWidgetFocusByLogic();
    return true;
}

bool FocusZone::setFocusWidth(int w)
{
    if (w == zone.width())
        return false;
    if (!keepAspect) {
        zone.setRight(zone.left() + w - 1);
    } else {
        int height = cut(w * p / r);
        int width = w;
        if (zone.top() + height > logic.height()) {
            height = logic.height() - zone.top();
            const int f = cut(r * height / p);
            // A request for more must not make the zone narrower. With 200 rows left, r = 2 and p
            // = 1, f is 400; a zone 420 wide that is asked for 500 keeps 420, and the test below
            // then leaves it untouched.
            width = (f < zone.width() && zone.width() < w) ? zone.width() : f;
        }
        if (width == zone.width())
            return false;
        zone.setWidth(width);
        zone.setHeight(height);
    }
    updateWidgetFocusByLogic();
    return true;
}

bool FocusZone::setFocusHeight(int h)
{
    if (h == zone.height())
        return false;
    if (!keepAspect) {
        zone.setBottom(zone.top() + h - 1);
    } else {
        // The mirror of setFocusWidth: the height leads, and the room to the frame's right side is
        // the limit.
        int width = cut(h / p * r);
        int height = h;
        if (zone.left() + width > logic.width()) {
            width = logic.width() - zone.left();
            const int f = cut(p * width / r);
            height = (f < zone.height() && zone.height() < h) ? zone.height() : f;
        }
        if (height == zone.height())
            return false;
        zone.setWidth(width);
        zone.setHeight(height);
    }
    updateWidgetFocusByLogic();
    return true;
}

bool FocusZone::setFocusRect(const QRect& rc)
{
    if (rc == zone)
        return false;
    // Taken as given even under the lock; r is not worked out anew from it.
    zone = rc;
    updateWidgetFocusByLogic();
    return true;
}

void FocusZone::syncFrom(const FocusZone& other)
{
    zone = other.zone;
    // The view is shifted and not scaled, so both screens must have the same size.
    view = other.view.translated(screen.topLeft() - other.screen.topLeft());
}

std::pair<QRect, QRect> FocusZone::splitScreens(const QRect& video, bool is3D, bool isTopBottom)
{
    if (!is3D)
        return {video, video};
    if (isTopBottom) {
        // With an odd size the second half gets the extra pixel: 1081 rows split into 540 and 541.
        const int split = video.top() + video.height() / 2;
        return {QRect(video.topLeft(), QPoint(video.right(), split - 1)),
                QRect(QPoint(video.left(), split), video.bottomRight())};
    }
    const int split = video.left() + video.width() / 2;
    return {QRect(video.topLeft(), QPoint(split - 1, video.bottom())),
            QRect(QPoint(split, video.top()), video.bottomRight())};
}
