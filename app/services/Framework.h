#pragma once

#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QWidget;
class uxMainWindow;

// Brings the application services up in a fixed order and takes them down
// again; reads the command line; owns the application's network manager.
// Static members only, used on the GUI thread.
class Framework
{
public:
    using MessageBoxHook = void (*)(const QString& title, const QString& text);

    Framework();

    static void init(int nMode, int argc, char** argv);
    static void uninit();
    static void parseOpts(QStringList& args);
    static bool forceUpdatedCheck(bool (*callback)());

    static int mode();
    static QNetworkAccessManager* networkAccessManager();
    static bool isAboutIcnShow();
    static void setAboutIcnShow(bool shown);
    static bool isAppUsedToPopUrl();
    static bool setCustomBrandBeforeInit(const QString& brand);
    static bool initPackageInfo(const QString& url, const QString& name);
    static void disableUIEffect();
    static bool customizeWidgetStyle(QWidget* widget);
    static void setuxMainWindow(uxMainWindow* window);
    static uxMainWindow* uxMainWindowInstance();
    static void startAppUpdateCheck();
    static void stopAppUpdateCheck();

    // Tests see the compulsory-update warning here instead of a box.
    static void setMessageBoxHook(MessageBoxHook hook);
    // Tests hand in a manager without the rest of init; uninit deletes it
    // like its own.
    static void setNetworkAccessManager(QNetworkAccessManager* manager);

private:
    static void applyStyle();
    static void loadProductFiles();
    static void walkArguments(int argc, char** argv, QStringList& list);

    static int m_nMode;
    // Only the kind of the style that was in force before ours is needed.
    static QString m_strPlatformStyle;
    static bool m_bShown;
    static bool m_bUsedToPopUrl;
    static QNetworkAccessManager* m_pNAM;
    static uxMainWindow* m_pMainWnd;
    static QString m_strCustomBrand;
    static MessageBoxHook m_pMessageBoxHook;
};
