/*
 * Puts a menu bar and a caller's widget into the two holders of a form, where each becomes a child
 * of its holder; null is ignored.
 */
#include "uxWinMenuBarEx.h"

#include "ui_uxWinMenuBarEx.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace {
// A holder takes one layout; a second widget joins the first one's layout.
void place(QWidget* holder, QWidget* widget)
{
    widget->setParent(holder);
    auto* layout = qobject_cast<QVBoxLayout*>(holder->layout());
    if (!layout) {
        layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(widget);
    // setParent() hides a widget, so it has to be shown again after the move.
    widget->show();
}
} // namespace

uxWinMenuBarEx::uxWinMenuBarEx(QWidget* parent) : QFrame(parent), m_pUi(new Ui::uxWinMenuBarEx)
{
    m_pUi->setupUi(this);
}

uxWinMenuBarEx::~uxWinMenuBarEx()
{
    delete m_pUi;
}

void uxWinMenuBarEx::setMenuBar(QMenuBar* bar)
{
    if (!bar)
        return;
    // Fixed in both directions, the bar keeps the size of its hint and leaves spare room to the
    // rest of the strip.
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    place(m_pUi->menuBarContainer, bar);
}

void uxWinMenuBarEx::setUserWidget(QWidget* widget)
{
    if (widget)
        place(m_pUi->userWndContainer, widget);
}
