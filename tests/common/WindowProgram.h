#pragma once

#include "Framework.h"
#include "TestEnv.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSingleInstance.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QImage>
#include <QSet>

// For tests that run the whole window in a child process; they link the
// application library, which this header needs.
namespace WindowProgram {

// The program's start, as its entry does it, on the built tree.
class Program
{
public:
    Program()
    {
        uxSrcMgr::setResourcesPathOverride(QStringLiteral(VC_TREE_DIR "/Resources"));
        static char name[] = "videoconverter";
        static char* argv[] = {name, nullptr};
        Framework::init(0, 1, argv);
        uxSrcMgr::instance()->publishConversionLogDir();
        runnable = uxSingleInstance::instance()->isAppRunnabled();
        uxProductInfo* product = uxProductInfo::instance();
        const QString language = uxSettings::instance()->currentLanguage(product->defaultLanguage());
        uxSrcMgr::instance()->setCurrentLanguage(language);
        uxSrcMgr::instance()->setCurrentSkin(uxSettings::instance()->currentSkin(product->defaultSkin()));
    }
    ~Program()
    {
        uxSingleInstance::release();
        Framework::uninit();
        uxSrcMgr::setResourcesPathOverride(QString());
    }
    bool runnable = false;
};

using TestEnv::waitFor;

// How many colours a picture shows, on every second pixel and row: a blank
// window shows a handful.
inline int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

} // namespace WindowProgram
