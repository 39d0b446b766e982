/*
 * A frame that watches its parent through an event filter, takes over its size and returns to the
 * bottom of the stacking order when the parent is resized or gains a child.
 */
#include "uxBackgroundWidget.h"

#include <QEvent>
#include <QResizeEvent>

uxBackgroundWidget::uxBackgroundWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("uxBackgroundFrame"));
    // Without a parent there is nothing to cover or watch.
    if (parent) {
        parent->installEventFilter(this);
        updateOnParentSize(QRect(0, 0, parent->width(), parent->height()));
    }
}

bool uxBackgroundWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            updateOnParentSize(QRect(QPoint(0, 0), size));
        } else if (event->type() == QEvent::ChildAdded) {
            // Children added later must not end up beneath the background.
            lower();
        }
    }
    return QFrame::eventFilter(object, event);
}

void uxBackgroundWidget::updateOnParentSize(QRect rcParent)
{
    // The rectangle is in the parent's coordinates, hence the origin at 0, 0 in both callers.
    setGeometry(rcParent);
    lower();
}
