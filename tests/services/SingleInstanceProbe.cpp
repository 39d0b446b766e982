// A small program with the single-instance guard, started twice by the tests.
#include "uxProductInfo.h"
#include "uxSingleInstance.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        uxSrcMgr::setResourcesPathOverride(QString::fromLocal8Bit(argv[1]));
    uxProductInfo::instance()->parseProductInfoContent(uxSrcMgr::instance()->productInfoContent());

    uxSingleInstance* guard = uxSingleInstance::instance();
    // A refused copy never enters the event loop and exits with 0, so the printed word tells the
    // outcomes apart.
    if (!guard->isAppRunnabled()) {
        std::printf("refused\n");
        uxSingleInstance::release();
        return 0;
    }
    QObject::connect(guard, &uxSingleInstance::anotherInstanceStarted, &app, [] {
        std::printf("told\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    // Ends a probe that is never told after 20 seconds, with 3 instead of 0.
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    std::printf("ready\n");
    // Piped output is buffered, so without the flush a waiting reader would not see the line while
    // the loop runs.
    std::fflush(stdout);
    const int rc = app.exec();
    uxSingleInstance::release();
    return rc;
}
