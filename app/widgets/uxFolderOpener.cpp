/*
 * Converts the folder with kernelPath(), hands it to the desktop as a file URL and, if that fails,
 * warns over the owner and returns false.
 */
#include "uxFolderOpener.h"

#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

bool uxFolderOpener::open(QWidget* owner, const QString& folder)
{
    // "S/link/.." is the folder above the link's target, where the outputs went.
    const QString path = uxFileUtils::kernelPath(folder);
    // fromLocalFile() keeps characters such as # and % as part of the path.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    uxMessageBox::warning(owner, uxProductInfo::instance()->productName(),
                          tr("The folder could not be opened: no program to show folders was found.\n\n"
                             "The folder is:\n%1")
                              .arg(QDir::toNativeSeparators(path)));
    return false;
}
