#pragma once

#include <QCoreApplication>
#include <QString>

// The engines name what they read by addresses of their own
// ("udvd:/discs/DVD_TEST//2", "ubd:/discs/BD/800"); the window speaks of a
// disc's folder and the title or playlist on it; and the engines speak
// English, the window the user's language. An engine's reason passes here
// once, on its way to the window.
class EngineReasons
{
    Q_DECLARE_TR_FUNCTIONS(EngineReasons)

public:
    // The reason in the user's words and language; a reason of no known form
    // comes back as it is.
    static QString userText(const QString& engineReason);
    // Why a file could not be read when it was added, from the probe's
    // "<cause>" or "<cause> (<what FFmpeg said of it>)": one sentence in the
    // user's language. A file the readers cannot make sense of is called
    // damaged or not media; a reason of no known form gets the sentence of
    // its kind, or a plain "cannot be read". FFmpeg's words are the log's.
    static QString probeText(const QString& probeReason);
    // Why an output could not be made, as the conversion's failed list shows
    // it: one sentence in the user's language. FFmpeg's own words (a detail
    // in brackets, a line of its log the engine passed on) are the log's; a
    // reason of no known form says only that the conversion failed.
    static QString conversionText(const QString& engineReason);
    // What a reader that crashed on a disc's structure files tells the user;
    // how it ended belongs in the log.
    static QString damagedDiscFiles();
};
