#pragma once

#include <QString>
#include <QUrl>

// Opens links that come from product files, skins or the network. Only web
// addresses (and mail where a caller asks for it) leave the program; anything
// else is refused, so a file could never make the desktop run a program.
class uxExternalLink
{
public:
    enum Allow
    {
        Web = 0x1,
        Mail = 0x2,
        LocalFile = 0x4
    };

    static bool isAllowed(const QUrl& url, int allow);
    // Opens `text` in the system's handler when allowed; false when refused or failed.
    static bool open(const QString& text, int allow = Web);
    static bool open(const QUrl& url, int allow = Web);
};
