/*
 * Checks a link's scheme against the caller's allow bits before passing it to the desktop; both
 * open() overloads end in that check.
 */
#include "uxExternalLink.h"

#include <QDesktopServices>
#include <QtDebug>

bool uxExternalLink::isAllowed(const QUrl& url, int allow)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return (allow & Web) && !url.host().isEmpty();
    // A mailto URL has no host; the recipient is its path.
    if (scheme == QLatin1String("mailto"))
        return (allow & Mail) && !url.path().isEmpty();
    if (scheme == QLatin1String("file"))
        return (allow & LocalFile) && url.isLocalFile();
    return false;
}

bool uxExternalLink::open(const QString& text, int allow)
{
    // StrictMode turns malformed text into an invalid URL, which isAllowed() refuses.
    return open(QUrl(text.trimmed(), QUrl::StrictMode), allow);
}

bool uxExternalLink::open(const QUrl& url, int allow)
{
    if (!isAllowed(url, allow)) {
        qWarning() << "Refused to open a link that is not an allowed address:" << url.scheme();
        return false;
    }
    return QDesktopServices::openUrl(url);
}
