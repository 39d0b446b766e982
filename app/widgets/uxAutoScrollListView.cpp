/*
 * Scrolls a list through its hidden vertical scroll bar, driven by two overlaid buttons, by timers
 * or by the owner. One timer runs permanently and refreshes which buttons are visible; two more
 * exist only while scrolling up or down repeats, and a non-zero id means that one is running.
 * Hovering a button starts its timer and leaving it stops it, while an owner that keeps the
 * buttons off can call autoScrollUp() and autoScrollDown() itself, guided by the needAutoScroll
 * signals. Key presses set a flag that holds back enteredSignal.
 */
#include "uxAutoScrollListView.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QToolButton>

namespace {
constexpr int StateIntervalMs = 500;
constexpr int RepeatIntervalMs = 800;
} // namespace

uxAutoScrollListView::uxAutoScrollListView(QWidget* parent)
    : QListView(parent), m_btnUp(new QToolButton(this)), m_btnDown(new QToolButton(this))
{
    // The bars are only hidden. The vertical one still holds the position and range that
    // scrollBy() works with.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_btnUp->setObjectName("btnScrollUp");
    m_btnDown->setObjectName("btnScrollDown");
    m_btnUp->raise();
    m_btnDown->raise();
    updateScrollBtnsState();
    connect(m_btnUp, &QToolButton::clicked, this, &uxAutoScrollListView::on_btnScrollUp_clicked);
    connect(m_btnDown, &QToolButton::clicked, this, &uxAutoScrollListView::on_btnScrollDown_clicked);
    // The signals share the buttons' slots, so a timer tick scrolls the list even when no button
    // is shown.
    connect(this, &uxAutoScrollListView::scrollUp, this, &uxAutoScrollListView::on_btnScrollUp_clicked);
    connect(this, &uxAutoScrollListView::scrollDown, this, &uxAutoScrollListView::on_btnScrollDown_clicked);
    connect(this, &QAbstractItemView::entered, this, &uxAutoScrollListView::on_entered_emit);
    // Model changes and setScrollButtonVisual() do not refresh the buttons themselves; this timer
    // picks them up, normally within half a second.
    m_stateTimerId = startTimer(StateIntervalMs);
    m_btnUp->installEventFilter(this);
    m_btnDown->installEventFilter(this);
    retranslateUi();
}

void uxAutoScrollListView::retranslateUi()
{
    m_btnUp->setToolTip(tr("Scroll up"));
    m_btnUp->setAccessibleName(tr("Scroll up"));
    m_btnDown->setToolTip(tr("Scroll down"));
    m_btnDown->setAccessibleName(tr("Scroll down"));
}

void uxAutoScrollListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QListView::changeEvent(event);
}

uxAutoScrollListView::~uxAutoScrollListView()
{
    stopTimer(m_stateTimerId);
    stopTimer(m_upTimerId);
    stopTimer(m_downTimerId);
}

void uxAutoScrollListView::stopTimer(int& id)
{
    // Zero means no timer. Resetting the caller's id makes a second stop harmless and lets
    // autoScrollUp() or autoScrollDown() start anew.
    if (id) {
        killTimer(id);
        id = 0;
    }
}

uxAutoScrollListView::HiddenRows uxAutoScrollListView::hiddenRows(int rowCount, const QRect& firstRow,
                                                                  const QRect& lastRow, int viewHeight)
{
    HiddenRows h;
    if (rowCount <= 0)
        return h;
    // Rectangles are in viewport coordinates, so a first row at top -20 is hidden above, and with
    // a view height of 100 a last row with bottom 119 is hidden below. An invalid rectangle counts
    // as not hidden.
    h.above = firstRow.isValid() && firstRow.top() < 0;
    h.below = lastRow.isValid() && viewHeight < lastRow.bottom();
    return h;
}

void uxAutoScrollListView::updateScrollBtnsState()
{
    HiddenRows h;
    if (model()) {
        const int n = model()->rowCount(rootIndex());
        if (n > 0) {
            h = hiddenRows(n, visualRect(model()->index(0, 0, rootIndex())),
                           visualRect(model()->index(n - 1, 0, rootIndex())), viewport()->height());
        }
    }
    m_btnUp->setVisible(m_scrollButtonsShown && h.above);
    m_btnDown->setVisible(m_scrollButtonsShown && h.below);
    // Sent on every refresh, not just on a change, so receivers must cope with repeated values.
    emit needAutoScrollUp(h.above);
    emit needAutoScrollDown(h.below);
    // Once no rows are left in a direction, its repeat timer ends here without waiting for a Leave
    // event. isHidden() is used because it reports the button's own state, even while the whole
    // list is not on screen. With the buttons off, stopping is left to the owner.
    if (m_scrollButtonsShown) {
        if (m_btnUp->isHidden())
            stopTimer(m_upTimerId);
        if (m_btnDown->isHidden())
            stopTimer(m_downTimerId);
    }
}

void uxAutoScrollListView::scrollBy(QAbstractSlider::SliderAction action)
{
    verticalScrollBar()->triggerAction(action);
    updateScrollBtnsState();
}

void uxAutoScrollListView::on_btnScrollUp_clicked()
{
    scrollBy(QAbstractSlider::SliderSingleStepSub);
}

void uxAutoScrollListView::on_btnScrollDown_clicked()
{
    scrollBy(QAbstractSlider::SliderSingleStepAdd);
}

void uxAutoScrollListView::on_btnPageUp_clicked()
{
    scrollBy(QAbstractSlider::SliderPageStepSub);
}

void uxAutoScrollListView::on_btnPageDown_clicked()
{
    scrollBy(QAbstractSlider::SliderPageStepAdd);
}

void uxAutoScrollListView::autoScrollUp(bool isNeed)
{
    if (isNeed) {
        // A second start would overwrite the id of the running timer, which could then no longer
        // be stopped.
        if (!m_upTimerId)
            m_upTimerId = startTimer(RepeatIntervalMs);
    } else {
        stopTimer(m_upTimerId);
    }
}

void uxAutoScrollListView::autoScrollDown(bool isNeed)
{
    if (isNeed) {
        if (!m_downTimerId)
            m_downTimerId = startTimer(RepeatIntervalMs);
    } else {
        stopTimer(m_downTimerId);
    }
}

void uxAutoScrollListView::on_entered_emit(QModelIndex index)
{
    // While the arrow keys move the selection, rows passing under a resting mouse pointer must not
    // be reported as entered.
    if (!m_keyboardMove)
        emit enteredSignal(index);
}

bool uxAutoScrollListView::eventFilter(QObject* watched, QEvent* ev)
{
    if (m_scrollButtonsShown && (watched == m_btnUp || watched == m_btnDown)) {
        if (ev->type() == QEvent::Enter)
            watched == m_btnUp ? autoScrollUp(true) : autoScrollDown(true);
        else if (ev->type() == QEvent::Leave)
            watched == m_btnUp ? autoScrollUp(false) : autoScrollDown(false);
    }
    return QListView::eventFilter(watched, ev);
}

bool uxAutoScrollListView::event(QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down) {
            // The arrow keys move from the current index, which can differ from the selected row.
            // With exactly one row selected, the current index is put there first; NoUpdate leaves
            // the selection as it is.
            if (selectionModel()) {
                const QModelIndexList selected = selectionModel()->selectedIndexes();
                if (selected.size() == 1 && selected.first().isValid())
                    selectionModel()->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
            }
            m_keyboardMove = true;
            return QListView::event(ev);
        }
    }
    // Any other event that arrives here ends the keyboard phase, timer events included, so the
    // flag is short-lived.
    m_keyboardMove = false;
    return QListView::event(ev);
}

void uxAutoScrollListView::timerEvent(QTimerEvent* ev)
{
    if (ev->timerId() == m_stateTimerId) {
        updateScrollBtnsState();
    } else if (ev->timerId() == m_upTimerId) {
        if (m_scrollButtonsShown)
            m_btnUp->click();
        emit scrollUp();
    } else if (ev->timerId() == m_downTimerId) {
        if (m_scrollButtonsShown)
            m_btnDown->click();
        emit scrollDown();
    }
    QListView::timerEvent(ev);
}

void uxAutoScrollListView::wheelEvent(QWheelEvent* ev)
{
    // The base class scrolls first, so that the rows are measured at their new positions.
    QListView::wheelEvent(ev);
    updateScrollBtnsState();
}

void uxAutoScrollListView::resizeEvent(QResizeEvent* ev)
{
    QListView::resizeEvent(ev);
    // The buttons are children of the list, not of its viewport, so they are placed by the list's
    // own size and stay put while rows scroll.
    const int w = width();
    const int hu = m_btnUp->sizeHint().height();
    const int hd = m_btnDown->sizeHint().height();
    m_btnUp->setGeometry(0, 0, w, hu);
    m_btnDown->setGeometry(0, height() - hd, w, hd);
    updateScrollBtnsState();
}

QModelIndex uxAutoScrollListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = QListView::moveCursor(cursorAction, modifiers);
    updateScrollBtnsState();
    if (cursorAction == QAbstractItemView::MoveLeft)
        emit cursorMoveLeft();
    else if (cursorAction == QAbstractItemView::MoveRight)
        emit cursorMoveRight();
    return index;
}
