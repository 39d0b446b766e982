#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace BasicEditorSupport {

// A clip whose left half is red and right half blue, with a 440 Hz sine at
// -18 dBFS, 320 x 240 at 25 fps.
bool makeHalvesClip(const QString& path, double seconds);

// Runs act on the next modal dialog of type T that opens, then accepts it.
template <typename T, typename Act> void answerNextDialog(Act act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerNextDialog<T>(act);
            return;
        }
        act(dialog);
        dialog->accept();
    });
}

// A child of a widget by object name; the test fails when it is missing.
template <typename T> T* child(const QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace BasicEditorSupport
