#include "ProductLinks.h"

#include "uxProductInfo.h"
#include "uxUrlOpener.h"

#include <QDesktopServices>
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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace ProductLinks
