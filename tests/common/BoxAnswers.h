#pragma once

#include "uxMessageBox.h"

#include <QDialogButtonBox>
#include <QStringList>
#include <QTimer>

// Answers each message box with the button set in answer() and keeps what it
// asked; install with uxMessageBox::setRunHook(BoxAnswers::answerBox).
namespace BoxAnswers {

inline QStringList& questions()
{
    static QStringList asked;
    return asked;
}

inline int& answer()
{
    static int button = QDialogButtonBox::No;
    return button;
}

inline void answerBox(uxMessageBox* box)
{
    questions() << box->labelInfo();
    const int button = answer();
    QTimer::singleShot(0, box, [box, button] { box->done(button); });
}

} // namespace BoxAnswers
