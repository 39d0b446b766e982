#include "SystemShutDown.h"

#include <QProcess>

namespace {
ShutDownService* g_current = nullptr;
}

ShutDownService* ShutDownService::current()
{
    static SystemShutDown system;
    return g_current ? g_current : &system;
}

void ShutDownService::setCurrent(ShutDownService* service)
{
    g_current = service;
}

bool SystemShutDown::isTestEnvironment(const QByteArray& testMark, const QByteArray& platform)
{
    return !testMark.isEmpty() || platform == "offscreen" || platform == "minimal";
}

bool SystemShutDown::shutDown()
{
    if (isTestEnvironment(qgetenv("VC_TEST_ENVIRONMENT"), qgetenv("QT_QPA_PLATFORM")))
        return false;
    return QProcess::startDetached(program(), arguments());
}
