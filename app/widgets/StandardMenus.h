#pragma once

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QMenuBar;
class QWidget;

// Building blocks of the standard menus that the window bases put on a menu
// bar: menus and the Exit entry a form may already hold are reused.
namespace StandardMenus {

// The window's child menu of that name, else a new one on the bar, put
// before the bar's first menu when first is set and after the last otherwise.
QMenu* findOrAddMenu(QWidget* window, QMenuBar* bar, const QString& name, bool first);

// The menu's "fileExit" entry, else a new one (after a separator when the
// menu has entries) that closes the window.
QAction* findOrAddExit(QMenu* file, QWidget* window);

// Enables or disables the entries that exist.
void setEnabled(std::initializer_list<QAction*> actions, bool enabled);

// Ticks the entries whose data is data, and only those.
void checkEntries(QMenu* menu, const QString& data);

// A submenu inserted before `before` (or appended) of exclusive checkable
// entries, one per item with the item as data, each triggering choose.
template <class Owner>
QMenu* addChoiceMenu(QMenu* parent, QAction* before, const QStringList& items, Owner* owner,
                     void (Owner::*choose)(), void (Owner::*aboutToShow)(), QAction** menuAction)
{
    auto* menu = new QMenu(parent);
    QAction* action = parent->insertMenu(before, menu);
    if (menuAction)
        *menuAction = action;
    QObject::connect(menu, &QMenu::aboutToShow, owner, aboutToShow);
    auto* group = new QActionGroup(owner);
    group->setExclusive(true);
    for (const QString& item : items) {
        auto* entry = new QAction(owner);
        entry->setCheckable(true);
        entry->setData(item);
        group->addAction(entry);
        menu->addAction(entry);
        QObject::connect(entry, &QAction::triggered, owner, choose);
    }
    return menu;
}

// A new entry of the window at the end of menu, triggering slot.
template <class Owner> QAction* addEntry(QMenu* menu, Owner* owner, void (Owner::*slot)())
{
    auto* action = new QAction(owner);
    menu->addAction(action);
    QObject::connect(action, &QAction::triggered, owner, slot);
    return action;
}

} // namespace StandardMenus
