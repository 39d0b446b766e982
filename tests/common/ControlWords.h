#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

// What a window's controls say to a user and to a screen reader, read from the
// real widgets (shown or hidden, as each shows in some state).
namespace ControlWords {

// A single letter ("T", "C") is a picture in letters, not a word.
inline bool hasWords(const QString& text)
{
    if (text.trimmed().size() < 2)
        return false;
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// The name a screen reader reads out.
inline QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A tool button shows words on its face: a text, and a style that draws it
// whenever there is a picture.
inline bool showsWords(const QToolButton* button)
{
    if (!hasWords(button->text()))
        return false;
    return button->icon().isNull() || button->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

// "class objectName: what is missing" for every control of the window that
// says nothing: a button, field, slider or tab without a name in words, a tool button
// that shows a picture and no words without a tool tip, a tab without a text.
// Qt's own inner widgets are left out.
inline QStringList silentControls(QWidget* window)
{
    QStringList found;
    auto note = [&found](QWidget* w, const char* what) {
        found << QStringLiteral("%1 %2: %3")
                     .arg(QLatin1String(w->metaObject()->className()), w->objectName(), QLatin1String(what));
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Qt's own inner widgets: "qt_..." and a tab bar's scroll buttons.
        if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        const bool innerField =
            qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                                            qobject_cast<QComboBox*>(w->parentWidget()));
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!hasWords(accessibleName(button)))
                note(button, "no name in words");
            auto* tool = qobject_cast<QToolButton*>(button);
            if (tool && !showsWords(tool) && tool->toolTip().isEmpty())
                note(button, "no tool tip");
        } else if ((qobject_cast<QLineEdit*>(w) && !innerField) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QSlider*>(w)) {
            if (!hasWords(accessibleName(w)))
                note(w, "no name in words");
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!hasWords(tabs->tabText(i)))
                    note(tabs, "a tab without a text");
            }
        }
    }
    return found;
}

} // namespace ControlWords
