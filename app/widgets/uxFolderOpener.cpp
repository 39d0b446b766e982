#include "uxFolderOpener.h"

#include "uxMessageBox.h"
#include "uxProductInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool uxFolderOpener::open(QWidget* owner, const QString& folder)
{
    const QString path = QFileInfo(folder).absoluteFilePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    uxMessageBox::warning(owner, uxProductInfo::instance()->productName(),
                          tr("The folder could not be opened: no program to show folders was found.\n\n"
                             "The folder is:\n%1")
                              .arg(QDir::toNativeSeparators(path)));
    return false;
}
