/*
 * Parses a text once, checks its scheme, and hands the parsed address to the desktop only if that
 * check passes.
 */
#include "uxUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

// Surrounding blanks are dropped before strict parsing. A scheme alone is not enough: http needs a
// host and mailto a path, so "mailto:" fails. url is written only on success.
bool uxUrlOpener::hasScheme(const QString& text, bool allowMail, QUrl* url)
{
    const QUrl u(text.trimmed(), QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    const bool ok = ((scheme == "http" || scheme == "https") && !u.host().isEmpty()) ||
                    (allowMail && scheme == "mailto" && !u.path().isEmpty());
    if (ok && url)
        *url = u;
    return ok;
}

bool uxUrlOpener::isWebUrl(const QString& text)
{
    return hasScheme(text, false, nullptr);
}

bool uxUrlOpener::isWebOrMailUrl(const QString& text)
{
    return hasScheme(text, true, nullptr);
}

bool uxUrlOpener::openWebUrl(const QString& text)
{
    QUrl url;
    return hasScheme(text, false, &url) && QDesktopServices::openUrl(url);
}

bool uxUrlOpener::openWebOrMailUrl(const QString& text)
{
    QUrl url;
    return hasScheme(text, true, &url) && QDesktopServices::openUrl(url);
}
