#pragma once

#include "SanitizerBuild.h"

#include <QGuiApplication>
#include <QScreen>

namespace SanitizerBuild {

// Qt's offscreen platform (5.15) never frees its screen, and the leak check
// takes all that a block it was told to pass over reaches for reachable: an
// object of ours that only a connection to the screen's signals holds would
// pass for Qt's loss. As the application ends, the sanitizer build cuts the
// screens' connections, so that such an object is reported. Call it once the
// application object exists.
inline void cutOffscreenScreensAtExit()
{
#if defined(VC_SANITIZED)
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    // Post routines run last first: this one, added at the start, after the others.
    qAddPostRoutine([] {
        for (QScreen* screen : QGuiApplication::screens())
            QObject::disconnect(screen, nullptr, nullptr, nullptr);
    });
#endif
}

} // namespace SanitizerBuild
