/*
 * Adds a check box to one section of a header view and toggles it with the mouse. The state, the
 * column and the enabled flag are kept here, and a setter repaints only on a real change.
 * Painting, hit testing and sizing all take the box from checkBoxIndicatorRect, so the box that is
 * drawn is also the one that answers clicks. A press inside it arms m_bPressed, and a release
 * inside it flips the state.
 */
#include "FfCheckBoxHeaderView.h"

#include "FfVideoModel.h"
#include "FfVideoView.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionButton>

FfCheckBoxHeaderView::FfCheckBoxHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

FfCheckBoxHeaderView::~FfCheckBoxHeaderView() = default;

void FfCheckBoxHeaderView::setCheckState(Qt::CheckState state)
{
    // Setting the present state again emits nothing, so a listener that passes the state back here
    // does not start a loop.
    if (state == m_checkState)
        return;
    m_checkState = state;
    viewport()->update();
    emit checkStateChanged(state);
}

void FfCheckBoxHeaderView::setCheckBoxColumn(int column)
{
    if (column == m_nCheckBoxColumn)
        return;
    m_nCheckBoxColumn = column;
    viewport()->update();
}

void FfCheckBoxHeaderView::setCheckBoxEnabled(bool enabled)
{
    if (enabled == m_bCheckBoxEnabled)
        return;
    m_bCheckBoxEnabled = enabled;
    viewport()->update();
}

QRect FfCheckBoxHeaderView::checkBoxIndicatorRect(const QRect& sectionRect, int& checkWidth) const
{
    QStyleOptionButton option;
    option.rect = sectionRect;
    const QStyle* st = style() ? style() : QApplication::style();
    QRect rect = st->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int margin = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
    // A style may put the box flush against the section's left edge; only then is it moved
    // inwards.
    if (rect.left() == sectionRect.left())
        rect.translate(margin + 1, 0);
    // The width to reserve, not that of the box: a box of 16 with a margin of 2 needs 16 + 4 + 2 =
    // 22.
    checkWidth = rect.width() + 2 * margin + 2;
    return rect;
}

int FfCheckBoxHeaderView::labelRoom(int logicalIndex) const
{
    if (!model() || logicalIndex < 0)
        return 0;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.rect = QRect(0, 0, 1000, qMax(height(), sizeHint().height()));
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QStyle* st = style() ? style() : QApplication::style();
    const QRect label = st->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    // The trial width of 1000 cancels out and leaves the style's padding around the label. If the
    // label gets 992 and the text measures 60, the room is 8 + 60 + 1 = 69, before any check box
    // is added.
    int room = option.rect.width() - label.width() + fontMetrics().horizontalAdvance(option.text) + 1;
    if (logicalIndex == m_nCheckBoxColumn) {
        int checkWidth = 0;
        checkBoxIndicatorRect(option.rect, checkWidth);
        room += checkWidth;
    }
    return room;
}

void FfCheckBoxHeaderView::drawCheckIndicator(QPainter* painter, const QRect& rect, QStyle::State flags,
                                              Qt::CheckState state) const
{
    if (!rect.isValid())
        return;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    // Replaces the state initFrom took from the widget, so enabled, hover and pressed come from
    // the caller alone. One of the three check flags is added below.
    option.state = flags;
    option.palette.setCurrentColorGroup(flags & QStyle::State_Enabled ? QPalette::Active
                                                                      : QPalette::Disabled);
    if (state == Qt::PartiallyChecked)
        option.state |= QStyle::State_NoChange;
    else if (state == Qt::Checked)
        option.state |= QStyle::State_On;
    else
        option.state |= QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

QSize FfCheckBoxHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (logicalIndex == m_nCheckBoxColumn) {
        int checkWidth = 0;
        // The base size has no room for the box, so the width reserved for it is added on top.
        checkBoxIndicatorRect(QRect(QPoint(0, 0), size), checkWidth);
        size.rwidth() += checkWidth;
    }
    return size;
}

void FfCheckBoxHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Keeps changes the base makes to the painter from reaching the drawing below.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != m_nCheckBoxColumn)
        return;

    painter->save();
    // Replaces the clip in force, so the box and text can fill this section but not spill into its
    // neighbours.
    painter->setClipRect(rect, Qt::ReplaceClip);
    int checkWidth = 0;
    const QRect box = checkBoxIndicatorRect(rect, checkWidth);
    QStyle::State flags = QStyle::State_None;
    if (m_bCheckBoxEnabled) {
        flags |= QStyle::State_Enabled;
        if (window()->isActiveWindow())
            flags |= QStyle::State_Active;
        // Hover is read from the cursor at paint time, so it is only as fresh as the last repaint.
        // The sunken look needs the button held and the cursor still on the box.
        if (box.contains(viewport()->mapFromGlobal(QCursor::pos()))) {
            flags |= QStyle::State_MouseOver;
            if (m_bPressed)
                flags |= QStyle::State_Sunken;
        }
    }
    drawCheckIndicator(painter, box, flags, m_checkState);

    FfVideoModel* model = m_pView ? m_pView->ffVideoModel() : nullptr;
    if (model) {
        QRect textRect = rect;
        // The text starts after the same width that sectionSizeFromContents added for the box.
        textRect.setLeft(rect.left() + checkWidth);
        const int alignment = model->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        painter->setPen(m_sectionFontColor);
        painter->drawText(textRect, alignment, model->headerName(logicalIndex));
    }
    painter->restore();
}

bool FfCheckBoxHeaderView::isCheckBoxLive() const
{
    // Qt reports position -1 for a hidden section, so a hidden box column takes no clicks.
    return m_nCheckBoxColumn != -1 && m_bCheckBoxEnabled && sectionPosition(m_nCheckBoxColumn) != -1;
}

QRect FfCheckBoxHeaderView::checkBoxHitRect() const
{
    if (m_nCheckBoxColumn == -1 || sectionPosition(m_nCheckBoxColumn) == -1)
        return QRect();
    // Built in viewport coordinates, which follow scrolling and match the positions of the mouse
    // events.
    const QRect section(sectionViewportPosition(m_nCheckBoxColumn), 0, sectionSize(m_nCheckBoxColumn),
                        viewport()->height());
    int checkWidth = 0;
    return checkBoxIndicatorRect(section, checkWidth);
}

void FfCheckBoxHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (isCheckBoxLive() && checkBoxHitRect().contains(event->pos()))
        m_bPressed = true;
    // The base still gets the press, so its own handling of section clicks and resizing goes on.
    QHeaderView::mousePressEvent(event);
}

void FfCheckBoxHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (isCheckBoxLive() && m_bPressed && checkBoxHitRect().contains(event->pos()))
        setCheckState(m_checkState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    // Cleared wherever the button is released, so a press dragged off the box cannot count towards
    // a later release.
    m_bPressed = false;
    QHeaderView::mouseReleaseEvent(event);
}

void FfCheckBoxHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    QHeaderView::mouseMoveEvent(event);
}
