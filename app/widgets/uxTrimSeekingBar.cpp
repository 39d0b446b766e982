/*
 * Keeps a trimmed range in step in three places: the start and end stored here, the usable range
 * of the inner play bar, and the positions of the two buttons. A change of an end is stored,
 * handed to the bar and then shown by moving its button. The buttons' mouse events come in through
 * eventFilter(), which moves the range during a drag and reports it on release. The play position
 * belongs to the inner bar, whose value and action signals are passed on.
 */
#include "uxTrimSeekingBar.h"

#include "SeekBarGeometry.h"
#include "uxPlaySeekingBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>

using namespace SeekBarGeometry;

uxTrimSeekingBar::uxTrimSeekingBar(QWidget* parent)
    : QFrame(parent), m_bar(new uxPlaySeekingBar(this)), m_btnStart(new QToolButton(this)),
      m_btnEnd(new QToolButton(this))
{
    // Like a slider, the bar wants all the width its row can spare.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_bar->setObjectName("playSeekingBar");
    m_bar->setOrientation(Qt::Horizontal);
    // Lets a click move the play position outside the trimmed range too.
    m_bar->setOutterTrimRangeClickable(true);
    m_btnStart->setObjectName("btnTrimLeft");
    m_btnEnd->setObjectName("btnTrimRight");
    retranslateUi();
    connect(m_bar, &QSlider::valueChanged, this, &uxTrimSeekingBar::valueChanged);
    connect(m_bar, &QSlider::actionTriggered, this, &uxTrimSeekingBar::actionTriggered);
    // The buttons receive their own mouse events; without the filter a drag on them would not
    // reach this class.
    m_btnStart->installEventFilter(this);
    m_btnEnd->installEventFilter(this);
}

void uxTrimSeekingBar::retranslateUi()
{
    m_btnStart->setToolTip(tr("Drag to set the start point"));
    m_btnEnd->setToolTip(tr("Drag to set the end point"));
    m_btnStart->setAccessibleName(tr("Start point"));
    m_btnEnd->setAccessibleName(tr("End point"));
    m_bar->setAccessibleName(tr("Play position"));
}

void uxTrimSeekingBar::setRange(int minimum, int maximum)
{
    // The same value falls on another pixel in a new range, so both buttons are placed again. The
    // trim values themselves are not changed.
    m_bar->setRange(minimum, maximum);
    layoutTrimStartComponent();
    layoutTrimEndComponent();
}

int uxTrimSeekingBar::value() const
{
    return m_bar->value();
}

void uxTrimSeekingBar::setValue(int value)
{
    m_bar->setValue(value);
}

// Sets both ends without emitting a trim signal. The minimum length is only kept for later drags;
// the given ends are not tested against it.
void uxTrimSeekingBar::setTrimStartEnd(int start, int end, int minLength)
{
    m_trimStart = start;
    m_trimEnd = end;
    m_minTrimLength = minLength;
    m_bar->setUsableRange(start, end);
    layoutTrimStartComponent();
    layoutTrimEndComponent();
}

void uxTrimSeekingBar::onTrimStartChanged(int value)
{
    if (value == m_trimStart)
        return;
    m_trimStart = value;
    m_bar->setMinUsablePos(value);
    layoutTrimStartComponent();
}

void uxTrimSeekingBar::onTrimEndChanged(int value)
{
    if (value == m_trimEnd)
        return;
    m_trimEnd = value;
    m_bar->setMaxUsablePos(value);
    layoutTrimEndComponent();
}

void uxTrimSeekingBar::onTrimLengthChanged(int value)
{
    if (value == trimLength())
        return;
    // A new length moves the end and leaves the start: start 100 and length 50 give end 150.
    m_trimEnd = m_trimStart + value;
    m_bar->setMaxUsablePos(m_trimEnd);
    layoutTrimEndComponent();
}

// The bar reports a global x, which is mapped back because the bar has its own offset inside this
// frame. The y of 0 is a dummy.
int uxTrimSeekingBar::posInFrame(int value)
{
    return mapFromGlobal(QPoint(m_bar->calcGlobalPosByValue(value), 0)).x();
}

// The start button ends just before its pixel: for pixel 200 and width 16 it covers 184 to 199.
// The y set by resizeEvent() is kept.
void uxTrimSeekingBar::layoutTrimStartComponent()
{
    m_btnStart->move(posInFrame(m_trimStart) - m_btnStart->width(), m_btnStart->y());
}

// The end button begins on its pixel, so with both ends at the same value the buttons stand side
// by side without overlapping.
void uxTrimSeekingBar::layoutTrimEndComponent()
{
    m_btnEnd->move(posInFrame(m_trimEnd), m_btnEnd->y());
}

QSize uxTrimSeekingBar::sizeHint() const
{
    return trimSizeHint(m_bar->sizeHint(), m_btnStart->sizeHint(), m_btnEnd->sizeHint(),
                        m_bar->grooveMinOutter(), m_bar->grooveMaxOutter());
}

// Equal to the size hint, so a layout does not squeeze the bar and buttons below it.
QSize uxTrimSeekingBar::minimumSizeHint() const
{
    return sizeHint();
}

void uxTrimSeekingBar::resizeEvent(QResizeEvent* ev)
{
    QFrame::resizeEvent(ev);
    const TrimLayout l = trimLayout(size(), m_bar->sizeHint().height(), m_btnStart->sizeHint(),
                                    m_btnEnd->sizeHint(), m_bar->grooveMinOutter(), m_bar->grooveMaxOutter());
    // The bar must have its geometry before the buttons are placed by value, since posInFrame()
    // reads the groove. The buttons' sizes have to be set first as well, because the start button
    // is shifted by its width.
    m_bar->setGeometry(l.bar);
    m_btnStart->setGeometry(l.startButton);
    m_btnEnd->setGeometry(l.endButton);
    layoutTrimStartComponent();
    layoutTrimEndComponent();
}

void uxTrimSeekingBar::changeEvent(QEvent* ev)
{
    if (ev->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(ev);
}

bool uxTrimSeekingBar::eventFilter(QObject* watched, QEvent* ev)
{
    const bool isStart = watched == m_btnStart;
    const bool isEnd = watched == m_btnEnd;
    if (!isStart && !isEnd)
        return QFrame::eventFilter(watched, ev);
    // Each button has its own flag, and the reference lets the cases below serve both.
    bool& dragging = isStart ? m_startDragging : m_endDragging;
    switch (ev->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->button() != Qt::LeftButton || !isEnabled())
            break;
        dragging = true;
        ev->accept();
        // Returning true keeps the press from the QToolButton, so it neither looks pressed nor
        // emits clicked.
        return true;
    }
    case QEvent::MouseMove: {
        if (!dragging || !isEnabled())
            break;
        auto* me = static_cast<QMouseEvent*>(ev);
        QPoint global = me->globalPos();
        QToolButton* button = isStart ? m_btnStart : m_btnEnd;
        // Shifts the pointer by half a button to the edge that marks the value. A start button
        // over 184 to 199, held at 192, gives 192 + 8 = 200; an end button over 200 to 215, held
        // at 208, also gives 200.
        global.rx() += isStart ? button->width() / 2 : -button->width() / 2;
        const int v = m_bar->calcValueByGlobalPos(global);
        // A refused value leaves the start where it was, while the event is still consumed.
        if (isStart && trimStartAccepts(v, m_trimStart, m_trimEnd, m_minTrimLength)) {
            m_trimStart = v;
            m_bar->setMinUsablePos(v);
            layoutTrimStartComponent();
            // The play position follows the dragged end, so valueChanged can fire during the drag
            // although the trim signals wait for the release.
            m_bar->setValue(m_trimStart);
        } else if (isEnd && trimEndAccepts(v, m_trimStart, m_trimEnd, m_minTrimLength)) {
            m_trimEnd = v;
            m_bar->setMaxUsablePos(v);
            layoutTrimEndComponent();
            m_bar->setValue(m_trimEnd);
        }
        ev->accept();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!dragging)
            break;
        // Cleared even if the frame was disabled during the drag; in that case nothing is emitted.
        // A press and release without movement does emit, with the unchanged value.
        dragging = false;
        if (isEnabled()) {
            if (isStart)
                emit trimStartChanged(m_trimStart);
            else
                emit trimEndChanged(m_trimEnd);
        }
        ev->accept();
        return true;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, ev);
}
