/*
 * Runs the whole program from start to exit code. The framework comes up first; then the
 * single-instance check and the forced update check can each end the start with code 0. Otherwise
 * the splash screen and the skin are set up before the main window is built and the event loop
 * runs. Splash and window live in an inner block, so both are gone before shutDownServices() takes
 * the services down.
 */
#include "Framework.h"
#include "MainWindowBase.h"
#include "StartupProbe.h"
#include "VideoConverterDlg.h"
#include "uxProductInfo.h"
#include "uxQuitSignals.h"
#include "uxSettings.h"
#include "uxSingleInstance.h"
#include "uxSplashScreen.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

const char kContext[] = "VideoConverter_Main";

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// The text must be marked with QT_TRANSLATE_NOOP in the same context as kContext, or the lookup
// finds no translation and gives the source text. arg() fills both places in one pass, so a "%1"
// within the translation is not replaced.
void showSplashMessage(uxSplashScreen& splash, const char* text)
{
    splash.showMessage(QString("<font color = %1>%2</font>").arg(splash.MessageColor(), translated(text)));
}

void openProductPage(const char* parameter)
{
    const QString url = uxProductInfo::instance()->extendParam(parameter).trimmed();
    if (!url.isEmpty())
        uxUrlOpener::openWebUrl(url);
}

// Every return of main_entry passes through here, the early ones included.
void shutDownServices()
{
    uxSingleInstance::release();
    Framework::uninit();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int main_entry(int argc, char** argv)
{
    Framework::init(0, argc, argv);
    uxSrcMgr::instance()->publishConversionLogDir();

    if (!uxSingleInstance::instance()->isAppRunnabled()) {
        shutDownServices();
        return 0;
    }

    uxProductInfo* product = uxProductInfo::instance();
    // An empty value leaves the icon as it is; "0" hides it, and so does text that is no number,
    // since toInt() gives 0 for it.
    const QString aboutIcon = product->extendParam("isAboutIconShow");
    if (!aboutIcon.isEmpty() && aboutIcon.toInt() == 0)
        Framework::setAboutIcnShow(false);

    const QString language = uxSettings::instance()->currentLanguage(product->defaultLanguage());
    uxSrcMgr::instance()->setCurrentLanguage(language);

    if (!Framework::forceUpdatedCheck(nullptr)) {
        shutDownServices();
        return 0;
    }

    int result = 0;
    {
        uxSplashScreen splash;
        splash.setBackgroundImage(uxSrcMgr::splashScreenImagePath(language));
        splash.show();

        showSplashMessage(splash, QT_TRANSLATE_NOOP("VideoConverter_Main", "Loading language..."));
        // The event loop does not run yet, so pending paint events of the splash screen are
        // handled here.
        QCoreApplication::processEvents();
        splash.showCopyRigth(
            QString("<font color = %1>%2</font>")
                .arg(splash.CopyRightColor(),
                     translated(QT_TRANSLATE_NOOP("VideoConverter_Main", "Copyright (C) %1 %2"))
                         .arg(product->foundToYear(), product->companyFullName())));
        splash.showVersion(QString("<b><font color = %1>%2 %3</font>")
                               .arg(splash.VersionColor(),
                                    translated(QT_TRANSLATE_NOOP("VideoConverter_Main", "Version:")),
                                    product->productVersion()));
        showSplashMessage(splash, QT_TRANSLATE_NOOP("VideoConverter_Main", "Framework initializing..."));
        QCoreApplication::processEvents();
        showSplashMessage(splash, QT_TRANSLATE_NOOP("VideoConverter_Main", "Loading skin..."));
        uxSrcMgr::instance()->setCurrentSkin(uxSettings::instance()->currentSkin(product->defaultSkin()));
        QCoreApplication::processEvents();
        showSplashMessage(splash, QT_TRANSLATE_NOOP("VideoConverter_Main", "Preparing main window..."));

        MainWindowBase window;
        window.setLargeIcon(uxSrcMgr::applicationLargeIconPath());
        // The form's own size first, so that a saved size is not undone by it.
        window.adjustSize();
        window.loadDefaultWindowPos(0, 0, false);
        window.addUrlLableWidget();
        window.show();
        uxSingleInstance::instance()->setTopLevelWidget(&window);
        splash.finish(&window);

        openProductPage("previewPostUrl");
        QCoreApplication::processEvents();
        StartupProbe::arm(&window);
        uxQuitSignals quitSignals;
        // exit(0) only makes exec() return, so saving the window position, opening the closing
        // page and the shutdown below still happen after a quit signal.
        QObject::connect(&quitSignals, &uxQuitSignals::quitRequested, &window, [&window](int signal) {
            VideoConverterDlg::stopEveryRunForQuit(signal);
            window.saveBeforeQuit();
            QCoreApplication::exit(0);
        });
        result = QApplication::exec();

        window.saveWindowPos();
        openProductPage("previewPostUrlEx");
        // The window goes before the services it uses, so nothing it does on
        // the way out recreates a settings store from an empty product.
    }
    shutDownServices();
    return result;
}
