#pragma once

#include "ShutDownService.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Powers off through the system's power service (logind, via systemctl run
// without a shell). Under a test environment it never asks.
class SystemShutDown : public ShutDownService
{
public:
    bool shutDown() override;

    // Whether variables of a test run are set (our test runner's mark, or a
    // headless Qt platform).
    static bool isTestEnvironment(const QByteArray& testMark, const QByteArray& platform);
    static QString program() { return QStringLiteral("systemctl"); }
    static QStringList arguments() { return {QStringLiteral("poweroff")}; }
};
