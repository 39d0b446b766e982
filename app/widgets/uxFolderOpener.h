#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Shows a folder in the desktop's file manager. Where the desktop has no
// program for that, Qt only logs it; the user is told over owner instead,
// with the folder's path, so that the button never does nothing.
class uxFolderOpener
{
    Q_DECLARE_TR_FUNCTIONS(uxFolderOpener)

public:
    static bool open(QWidget* owner, const QString& folder);
};
