#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QMenuBar;
class uxBackgroundWidget;
class uxWidgetFrame;

// Base of the application's top-level windows: frameless and skinned like
// the dialogs, with the standard File, Tools and Help menus, language and skin
// switching, the product's links, the new-version notice and the saved
// geometry. A derived window builds its form (with a "uxMainWindowClient"
// frame), then calls appendStandardMenus() and postCreateDerivedMainWindow().
class uxMainWindowBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor LinkDefaultColor READ LinkDefaultColor WRITE setLinkDefaultColor)
public:
    explicit uxMainWindowBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~uxMainWindowBase() override;

    bool postCreateDerivedMainWindow(bool showTitle, bool resizable, QMenuBar* menuBar);
    bool appendStandardMenus(QMenuBar* menuBar);
    QMenu* menuFile() const { return m_pMenuFile; }
    QMenu* menuTools() const { return m_pMenuTools; }
    QMenu* menuHelp() const { return m_pMenuHelp; }
    QMenu* menuLanguage() const { return m_pMenuLanguage; }
    QAction* actionExit() const { return m_pActExit; }
    QAction* actionAbout() const { return m_pActAbout; }

    void setWindowFlags(Qt::WindowFlags flags);
    int windowFlagsEx();
    void setWindowFlagsEx(int flags);

    void updateWindowMask();
    void updateWindowTitle();
    void retranslateUi();

    bool loadDefaultWindowPos(int minWidth, int minHeight, bool skipSaved);
    bool saveWindowPos();
    // The same for any top-level window of the framework.
    static bool loadWindowPos(QWidget* window, int minWidth, int minHeight, bool skipSaved);
    static bool saveWindowPos(const QWidget* window);
    // Where a window of `size` goes centred on `screen`, never larger than it.
    static QRect centredGeometry(const QRect& screen, const QSize& size);
    // Where a restored window of `wanted` goes: on the screen area it overlaps
    // most (the first when none), no larger than that area, no smaller than
    // `minimum` where the area allows, and wholly inside it.
    static QRect boundedGeometry(const QRect& wanted, const QVector<QRect>& areas, const QSize& minimum);
    // Brings a restored window back within the screens' available areas.
    static void keepOnScreen(QWidget* window);
    // Widens the window by `more` pixels as far as its screen allows,
    // keeping it on that screen.
    static void widenBy(QWidget* window, int more);

    bool enableMainWindowInteraction() const { return m_bInteractionEnabled; }
    void setMainWindowInteractionEnabled(bool enabled);
    bool isNeedCheckWhenClose() const { return m_bNeedCheckWhenClose; }
    void setNeedCheckWhenClose(bool need) { m_bNeedCheckWhenClose = need; }

    static bool isUseLocalHelp();
    static bool isUseOnlineHelp();
    // The local help page for a resources folder, language and product manual file.
    static QString localHelpPath(const QString& resources, const QString& language,
                                 const QString& manualFile);

    QColor LinkDefaultColor() const { return m_linkDefaultColor; }
    void setLinkDefaultColor(const QColor& color);
    // The link colour of the application palette, in every colour group.
    static void setApplicationLinkColor(const QColor& color);

    void setLargeIcon(const QString& path);
    void setUserMenuWidget(QWidget* widget);

    uxWidgetFrame* widgetFrame() const { return m_pFrame; }
    uxBackgroundWidget* backgroundWidget() const { return m_pBackground; }
    QString newVersionLink() const { return m_strNewVersionLink; }

    static const char* const kGeometryKey;

signals:
    void windowFlagsChanged(int flag);
    void windowFlagsExChanged(int flag);

public slots:
    void on_changeSkin();
    void on_changeLang();
    void on_manual();
    void on_onlineHelp();
    void on_homePage();
    void on_package();
    void on_product();
    void on_support();
    void on_update();
    void on_about();
    void on_contactus();
    void on_uxClientVersion(QString strlink);
    void on_uxClientVersionA();
    void onMenuToolsSkinAboutToShow();
    void onMenuToolsLangAboutToShow();
    void onMenuHelpToShow();
    void on_skinChanged(QString strSkinName);
    void on_languageChanged(QString strLangName);
    void onAppUpdateCheckResult(bool bNewVersion, QString strReason);
    void onCancelUpdateCheck();
    void showUpdateDialog();

protected:
    virtual bool derivedProcGenerateWindowTitle(QString& title);
    virtual bool derivedProcShowAboutDialog();
    virtual bool doSomethingBeforeLanguageChanged(const QString& code);
    virtual bool popFeedbackDlg(bool show);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // An entry whose address would open nothing is greyed out.
    void updateLinkEntries();

    uxWidgetFrame* m_pFrame = nullptr;
    uxBackgroundWidget* m_pBackground = nullptr;
    QMenu* m_pMenuFile = nullptr;
    QAction* m_pActExit = nullptr;
    QMenu* m_pMenuTools = nullptr;
    QMenu* m_pMenuSkin = nullptr;
    QMenu* m_pMenuLanguage = nullptr;
    QAction* m_pActLanguageMenu = nullptr;
    QMenu* m_pMenuHelp = nullptr;
    QAction* m_pActUserHelp = nullptr;
    QAction* m_pActOnlineHelp = nullptr;
    QAction* m_pActHomePage = nullptr;
    QAction* m_pActVisitPackage = nullptr;
    QAction* m_pActProductPage = nullptr;
    QAction* m_pActSupport = nullptr;
    QAction* m_pActCheckUpdate = nullptr;
    QAction* m_pActAbout = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    bool m_bNeedCheckWhenClose = true;
    bool m_bUserAskedUpdate = false;
    QDialog* m_pUpdateDialog = nullptr;
    bool m_bInteractionEnabled = true;
    QColor m_linkDefaultColor;
    QString m_strNewVersionLink;
    bool m_bQuitAfterNotice = false;
};
