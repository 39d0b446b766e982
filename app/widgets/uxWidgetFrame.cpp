/*
 * Watches the mouse events of one top window and turns them into moves, resizes and cursor shapes,
 * and cuts the window's outline from a stretched picture. setTopWindow() comes first, as it
 * installs the event filter and creates the title bar. A press records the start position, size
 * and mode; each later move computes the geometry from that record and not from the previous step,
 * so rounding and clamping errors don't add up. The geometry rules are static functions without
 * state, and the mask is rebuilt whenever updateTopWindowMask() is called.
 */
#include "uxWidgetFrame.h"

#include "uxMacTitleBar.h"

#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kRedetectMs = 200;
// Beyond what any screen shows; a larger window comes from a damaged size,
// and a picture that large would take gigabytes or could not be made at all.
constexpr int kMaxMaskSide = 32767;
// Limits the area as well as the sides: 20000 x 8000 passes both side checks but has 160,000,000
// pixels, above the 134,217,728 allowed here, and is refused.
constexpr qint64 kMaxMaskPixels = qint64(16384) * 8192;

bool isMaskSizeSane(const QSize& size)
{
    return !size.isEmpty() && size.width() <= kMaxMaskSide && size.height() <= kMaxMaskSide &&
           qint64(size.width()) * size.height() <= kMaxMaskPixels;
}
} // namespace

uxWidgetFrame::uxWidgetFrame(QWidget* parent) : QWidget(parent), m_pTimer(new QTimer(this))
{
    setGeometry(QRect());
    connect(m_pTimer, &QTimer::timeout, this, &uxWidgetFrame::detectAndSetMouseDragmode);
}

uxWidgetFrame::~uxWidgetFrame()
{
    delete m_pMaskPixmap;
}

// Works once per frame; a second window or null returns false. The title bar becomes a child of
// the window, not of this frame, and the window's owner places it in a layout.
bool uxWidgetFrame::setTopWindow(QWidget* window, bool resizable, QMenuBar* menuBar)
{
    Q_UNUSED(resizable)
    if (m_pTopWindow || !window)
        return false;
    m_pTopWindow = window;

    auto* bar = new uxMacTitleBar(window);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bar->setTopWindow(window);
    // There is no global menu bar on Linux: the menu bar stays in its window.
    Q_UNUSED(menuBar)

    m_pTitleBar = bar;
    window->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is down, and the cursor would not
    // change when the pointer hovers over an edge.
    if (!window->hasMouseTracking())
        window->setMouseTracking(true);
    return true;
}

// Draws the picture in nine pieces so that its corners keep their size: edges stretch along one
// axis, the centre along both. With a 30 x 30 picture, margins of 10 and a 100 x 50 target, the 10
// x 10 centre becomes 80 x 30 and each corner stays 10 x 10. On false, target must not be used.
bool uxWidgetFrame::scaleMaskImage(QPixmap& target, const QSize& size)
{
    // A picture that did not load would cut the whole window away.
    if (!m_pMaskPixmap || m_pMaskPixmap->isNull() || !isMaskSizeSane(size))
        return false;
    if (target.size() != size)
        target = QPixmap(size);
    if (target.isNull())
        return false;
    // A new pixmap has undefined content. The transparent fill also gives it the alpha channel
    // from which the window mask is later taken.
    target.fill(QColor(0, 0, 0, 0));

    const QPixmap& image = *m_pMaskPixmap;
    const int iw = image.width(), ih = image.height();
    const int tw = size.width(), th = size.height();
    // Margins left unset by the skin (-1) count as no margin.
    const int t = qMax(0, m_maskMargins.top()), l = qMax(0, m_maskMargins.left());
    const int b = qMax(0, m_maskMargins.bottom()), r = qMax(0, m_maskMargins.right());

    QPainter painter(&target);
    if (!painter.isActive())
        return false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Empty pieces are skipped because QPainter reads an empty source side as the rest of the
    // picture. With all margins 0 just the centre piece draws, stretching the whole picture; on a
    // target narrower than both side margins the middle pieces drop out.
    const auto piece = [&](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
        if (sw > 0 && sh > 0 && dw > 0 && dh > 0)
            painter.drawPixmap(QRect(dx, dy, dw, dh), image, QRect(sx, sy, sw, sh));
    };
    piece(0, 0, l, t, 0, 0, l, t);
    piece(iw - r, 0, r, t, tw - r, 0, r, t);
    piece(0, ih - b, l, b, 0, th - b, l, b);
    piece(iw - r, ih - b, r, b, tw - r, th - b, r, b);
    piece(l, 0, iw - l - r, t, l, 0, tw - l - r, t);
    piece(0, t, l, ih - t - b, 0, t, l, th - t - b);
    piece(iw - r, t, r, ih - t - b, tw - r, t, r, th - t - b);
    piece(l, ih - b, iw - l - r, b, l, th - b, tw - l - r, b);
    piece(l, t, iw - l - r, ih - t - b, l, t, tw - l - r, th - t - b);
    painter.end();
    return true;
}

void uxWidgetFrame::updateTopWindowMask()
{
    if (!m_pTopWindow)
        return;
    // Skins set the mask properties when the frame is polished.
    ensurePolished();
    // If no picture can be made for this size, the window keeps the mask it had. Otherwise fully
    // transparent pixels are cut away from it.
    const QSize size = m_pTopWindow->frameGeometry().size();
    QPixmap picture;
    if (scaleMaskImage(picture, size))
        m_pTopWindow->setMask(picture.mask());
}

// An empty path keeps the current picture. A path that fails to load leaves a null pixmap, which
// scaleMaskImage() rejects. The window changes shape at the next updateTopWindowMask().
void uxWidgetFrame::setMaskImage(const QString& path)
{
    if (path.isEmpty())
        return;
    delete m_pMaskPixmap;
    m_strMaskImage = path;
    m_pMaskPixmap = new QPixmap(path);
}

bool uxWidgetFrame::parseMarginText(const QString& text, QMargins& margins)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = parts.at(i).trimmed().toInt(nullptr, 10);
    // QMargins takes left, top, right, bottom, while the text starts at the top and runs
    // clockwise: "1,2,3,4" gives top 1, right 2, bottom 3, left 4. A part that is no number counts
    // as 0; a wrong number of parts leaves margins untouched.
    margins = QMargins(values[3], values[0], values[1], values[2]);
    return true;
}

QString uxWidgetFrame::marginText(const QMargins& margins)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom())
        .arg(margins.left());
}

QString uxWidgetFrame::maskMargin() const
{
    return marginText(m_maskMargins);
}

void uxWidgetFrame::setMaskMargin(const QString& text)
{
    if (text.isEmpty() || text == maskMargin())
        return;
    parseMarginText(text, m_maskMargins);
}

QString uxWidgetFrame::frameResizeMargin() const
{
    return marginText(m_resizeMargins);
}

void uxWidgetFrame::setFrameResizeMargin(const QString& text)
{
    if (text.isEmpty() || text == frameResizeMargin())
        return;
    parseMarginText(text, m_resizeMargins);
}

// Positions are relative to the window, and each edge band reaches its margin to both sides of the
// edge. In a 100 x 80 window with margins of 2, (1, 1) is the top left corner, (98, 40) the right
// edge and (50, 40) a move. With a margin of 0 the outermost pixel still counts as edge.
int uxWidgetFrame::detectDragMode(const QSize& window, const QPoint& pos, const QMargins& m,
                                  bool resizeConsidered)
{
    const int x = pos.x(), y = pos.y();
    const int w = window.width(), h = window.height();
    if (resizeConsidered) {
        const bool left = -m.left() <= x && x <= m.left();
        const bool right = (w - 1) - m.right() <= x && x <= (w - 1) + m.right();
        const bool top = -m.top() <= y && y <= m.top();
        const bool bottom = (h - 1) - m.bottom() <= y && y <= (h - 1) + m.bottom();
        const bool insideX = 0 < x && x < w - 1;
        const bool insideY = 0 < y && y < h - 1;
        // Corners are tested before edges, since a point such as (1, 1) also satisfies the test
        // for the top edge.
        if (left && top)
            return DragTopLeft;
        if (left && bottom)
            return DragBottomLeft;
        if (right && top)
            return DragTopRight;
        if (right && bottom)
            return DragBottomRight;
        if (insideX && top)
            return DragTop;
        if (insideY && left)
            return DragLeft;
        if (insideX && bottom)
            return DragBottom;
        if (insideY && right)
            return DragRight;
    }
    if (0 <= x && x <= w - 1 && 0 <= y && y <= h - 1)
        return DragMove;
    return DragNone;
}

QRect uxWidgetFrame::resizeGeometry(int mode, const QPoint& origin, const QSize& size, const QPoint& press,
                                    const QPoint& point, const QSize& minSize, const QSize& maxSize)
{
    int left = origin.x(), top = origin.y();
    int width = size.width(), height = size.height();
    // One direction at a time: the near side is pinned at the far edge's
    // press position and limited by the size limits.
    const auto nearSide = [](int pos, int o, int s, int p, int minS, int maxS, int& start, int& length) {
        // With origin 100, width 300, press at 100 and a minimum of 200, a pointer at 150 gives
        // start 150 and length 250. At 260 it is past 100 + 300 - 200, so start stops at 200 with
        // length 200.
        if (pos >= o + s - minS) {
            start = o + s - minS;
            length = minS;
        } else if (pos <= o + s - maxS) {
            start = o + s - maxS;
            length = maxS;
        } else {
            start = pos;
            length = s + p - pos;
        }
    };
    // Corner modes are sums of side bits, so both blocks run for them. Right and bottom are not
    // limited here because setGeometry() bounds the size itself; on a near side that alone would
    // let the window slide along once the limit is reached.
    if (mode & DragLeft)
        nearSide(point.x(), origin.x(), size.width(), press.x(), minSize.width(), maxSize.width(), left,
                 width);
    else if (mode & DragRight)
        width = size.width() + point.x() - press.x();
    if (mode & DragTop)
        nearSide(point.y(), origin.y(), size.height(), press.y(), minSize.height(), maxSize.height(), top,
                 height);
    else if (mode & DragBottom)
        height = size.height() + point.y() - press.y();
    return QRect(left, top, width, height);
}

// For a move or no drag, unset tells the caller to remove the window's cursor rather than set an
// arrow, so that an inherited one can show again.
Qt::CursorShape uxWidgetFrame::cursorForMode(int mode, bool* unset)
{
    *unset = false;
    switch (mode) {
    case DragLeft:
    case DragRight:
        return Qt::SizeHorCursor;
    case DragTop:
    case DragBottom:
        return Qt::SizeVerCursor;
    case DragTopLeft:
    case DragBottomRight:
        return Qt::SizeFDiagCursor;
    case DragTopRight:
    case DragBottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        *unset = true;
        return Qt::ArrowCursor;
    }
}

uxWidgetFrame::MouseDragMode uxWidgetFrame::detectMouseDragMode(const QPoint& pos)
{
    if (!m_pTopWindow)
        return DragNone;
    const QSize minSize = m_pTopWindow->minimumSize();
    const QSize maxSize = m_pTopWindow->maximumSize();
    // Resizing needs the property, the maximize button flag and limits that differ in at least one
    // direction. Otherwise the edges act as part of the move area.
    const bool resizeConsidered =
        m_bResizeWidgetFrame && (m_pTopWindow->windowFlags() & Qt::WindowMaximizeButtonHint) &&
        (minSize.width() != maxSize.width() || minSize.height() != maxSize.height());
    return MouseDragMode(detectDragMode(m_pTopWindow->size(), pos, m_resizeMargins, resizeConsidered));
}

void uxWidgetFrame::setCursorByMouseDragMode(MouseDragMode mode)
{
    if (!m_pTopWindow)
        return;
    bool unset = false;
    const Qt::CursorShape shape = cursorForMode(mode, &unset);
    if (unset)
        m_pTopWindow->unsetCursor();
    else
        m_pTopWindow->setCursor(shape);
}

void uxWidgetFrame::doMouseDragOperate(MouseDragMode mode, const QPoint& globalPos)
{
    if (!m_pTopWindow || mode == DragNone)
        return;
    // Must come before the resize: DragMove is 15, all four side bits, and resizeGeometry() would
    // take it for a drag of the left and top sides.
    if (mode == DragMove) {
        // Uses the clamped m_dragPoint, not globalPos: origin (100, 100), press (150, 110) and
        // drag point (180, 130) put the window at (130, 120).
        m_pTopWindow->move(m_pressOrigin + m_dragPoint - m_pressPoint);
        return;
    }
    m_pTopWindow->setGeometry(resizeGeometry(mode, m_pressOrigin, m_pressSize, m_pressPoint, globalPos,
                                             m_pTopWindow->minimumSize(), m_pTopWindow->maximumSize()));
}

// Also called by the timer, because a pointer that has passed onto a child widget may send the
// window no more moves, and the edge cursor would stay.
void uxWidgetFrame::detectAndSetMouseDragmode()
{
    if (!m_pTopWindow || m_pTopWindow->isMaximized())
        return;
    setCursorByMouseDragMode(detectMouseDragMode(m_pTopWindow->mapFromGlobal(QCursor::pos())));
}

bool uxWidgetFrame::eventFilter(QObject* object, QEvent* event)
{
    if (object != m_pTopWindow || m_pTopWindow->isMaximized())
        return QWidget::eventFilter(object, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressPoint = m_dragPoint = mouse->globalPos();
        // The window's top left corner on the screen, found as the screen position less the
        // position inside the window.
        m_pressOrigin = mouse->globalPos() - mouse->pos();
        const MouseDragMode mode = detectMouseDragMode(mouse->pos());
        if (mode != DragNone) {
            m_dragMode = mode;
            m_pressSize = m_pTopWindow->size();
            setCursorByMouseDragMode(mode);
            if (mode == DragMove)
                m_grabOffset = mouse->pos().y();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_dragMode == DragNone) {
            detectAndSetMouseDragmode();
            break;
        }
        QPoint pos = mouse->globalPos();
        QScreen* screen = m_pTopWindow->screen();
        if (screen) {
            // Shifted down by the grab height so that the window's top cannot go above the
            // available area: with that area starting at y 30 and a grab 10 pixels down, the
            // pointer stops at 40 and the window at 30.
            const QRect clamp = screen->availableGeometry().translated(0, m_grabOffset);
            // A move is left unclamped once the pointer is on another screen; otherwise the window
            // could never be dragged there.
            const bool clampable = m_dragMode != DragMove || screen->geometry().contains(pos);
            if (clampable && !clamp.contains(pos)) {
                pos.setX(qBound(clamp.left(), pos.x(), clamp.right()));
                pos.setY(qBound(clamp.top(), pos.y(), clamp.bottom()));
                // Brings the real pointer back too, so that it stays on the spot where it took
                // hold.
                QCursor::setPos(pos);
            }
        }
        m_dragPoint = pos;
        doMouseDragOperate(m_dragMode, pos);
        setCursorByMouseDragMode(m_dragMode);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragMode != DragNone) {
            doMouseDragOperate(m_dragMode, static_cast<QMouseEvent*>(event)->globalPos());
            m_dragMode = DragNone;
            m_pTopWindow->unsetCursor();
        }
        break;
    case QEvent::Enter:
        m_pTimer->start(kRedetectMs);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(object, event);
}
