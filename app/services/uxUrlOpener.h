#pragma once

#include <QString>

class QUrl;

// Links that come from the network or from product and affiliate files are
// opened only when they are web pages (or mail, where mail is meant); a file
// or a custom scheme from such a source could start anything on the desktop.
class uxUrlOpener
{
public:
    static bool isWebUrl(const QString& text);
    static bool isWebOrMailUrl(const QString& text);

    // Open in the system browser; false (and nothing opened) for any other
    // scheme, an empty text or a malformed address.
    static bool openWebUrl(const QString& text);
    static bool openWebOrMailUrl(const QString& text);

private:
    static bool hasScheme(const QString& text, bool allowMail, QUrl* url);
};
