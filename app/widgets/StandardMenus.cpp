/*
 * Looks up menus and the exit entry by object name before creating them, and sets the enabled or
 * checked state of several entries at once. A new menu is owned by the bar and a new exit entry by
 * the window, so Qt deletes them with their parents.
 */
#include "StandardMenus.h"

#include <QMenuBar>
#include <QWidget>

namespace StandardMenus {

QMenu* findOrAddMenu(QWidget* window, QMenuBar* bar, const QString& name, bool first)
{
    // The search covers all descendants of the window, so a menu nested deeper than the bar is
    // found too.
    if (auto* menu = window->findChild<QMenu*>(name))
        return menu;
    auto* menu = new QMenu(bar);
    menu->setObjectName(name);
    const QList<QAction*> barActions = bar->actions();
    // Inserting needs an action to go in front of, so an empty bar takes the append path.
    if (first && !barActions.isEmpty())
        bar->insertMenu(barActions.first(), menu);
    else
        bar->addMenu(menu);
    return menu;
}

QAction* findOrAddExit(QMenu* file, QWidget* window)
{
    const QString name = QStringLiteral("fileExit");
    for (QAction* action : file->actions())
        if (action->objectName() == name)
            return action;
    // An entry can be a child of the menu without being among its actions; it is returned without
    // being added.
    if (auto* action = file->findChild<QAction*>(name))
        return action;
    if (!file->actions().isEmpty())
        file->addSeparator();
    auto* exit = new QAction(window);
    // Its place in a platform's application menu comes from the role, not
    // from its text, which follows the user's language.
    exit->setMenuRole(QAction::QuitRole);
    file->addAction(exit);
    QObject::connect(exit, &QAction::triggered, window, &QWidget::close);
    return exit;
}

void setEnabled(std::initializer_list<QAction*> actions, bool enabled)
{
    // Null entries are skipped, so a list may name actions that were not created.
    for (QAction* action : actions)
        if (action)
            action->setEnabled(enabled);
}

void checkEntries(QMenu* menu, const QString& data)
{
    if (!menu)
        return;
    for (QAction* action : menu->actions())
        action->setChecked(action->data().toString() == data);
}

} // namespace StandardMenus
