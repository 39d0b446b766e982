/*
 * Opens the product's pages, contact mail and local manual in the system's programs. Web and mail
 * addresses are read from uxProductInfo at each call and go through uxUrlOpener, while local files
 * go straight to QDesktopServices. The results tell whether opening succeeded, and only openManual
 * shows a message on failure.
 */
#include "ProductLinks.h"

#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxUrlOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ProductLinks {

bool openHomePage()
{
    return uxUrlOpener::openWebUrl(uxProductInfo::instance()->homePage());
}

bool openProductPage()
{
    return uxUrlOpener::openWebUrl(uxProductInfo::instance()->productUrl());
}

bool openPackagePage()
{
    return uxUrlOpener::openWebUrl(uxProductInfo::instance()->packageUrl());
}

bool openOnlineHelp()
{
    return uxUrlOpener::openWebUrl(uxProductInfo::instance()->manualUrl());
}

bool openSupportPage()
{
    return uxUrlOpener::openWebUrl(uxProductInfo::instance()->supportUrl());
}

bool openContactMail()
{
    // Trimmed first, so an address of blanks alone counts as empty.
    const QString address = uxProductInfo::instance()->supportEMail().trimmed();
    if (address.isEmpty())
        return false;
    // The address goes into the path, so it can add no headers to the mail.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(address);
    return uxUrlOpener::openWebOrMailUrl(mail.toString(QUrl::FullyEncoded));
}

bool openLocalFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A relative path is resolved against the working directory, since a file URL needs the full
    // path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool openManual(QWidget* owner, const QString& path)
{
    // An empty path counts as done: there is no file to name in a warning.
    if (path.isEmpty() || openLocalFile(path))
        return true;
    uxMessageBox::warning(owner, uxProductInfo::instance()->productName(),
                          QCoreApplication::translate("ProductLinks",
                                                      "The user help could not be opened: no program to show "
                                                      "help pages was found.\n\nThe help page is:\n%1")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    return false;
}

} // namespace ProductLinks
