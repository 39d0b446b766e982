/*
 * Declares a main window base that derived classes complete. They call appendStandardMenus for the
 * File and Help menus, may supply skin and language menus through the protected pointers, and
 * override the hooks to replace default behaviour. The slots are public so that menu actions and
 * other objects can connect to them.
 */
#pragma once

#include <QColor>
#include <QMainWindow>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;

// Base of a top-level window that keeps the platform's own frame and title
// bar: the standard File and Help menus with the product's links and help,
// saved geometry, skin and language following, the product name as title.
class uxNativeMainWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QColor LinkDefaultColor READ LinkDefaultColor WRITE setLinkDefaultColor)
public:
    explicit uxNativeMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~uxNativeMainWindow() override;

    // The menu and exit getters return null until the thing they name has been set up, so callers
    // have to check.
    QMenu* menuFile() const { return m_pMenuFile; }
    QMenu* menuTools() const { return m_pMenuTools; }
    QMenu* menuHelp() const { return m_pMenuHelp; }
    QAction* actionExit() const { return m_pActExit; }

    bool appendStandardMenus(QMenuBar* bar);
    void retranslateUi();
    bool saveWindowPos();
    bool loadDefaultWindowPos(int minWidth, int minHeight);
    bool enableMainWindowInteraction() const { return m_bInteractionEnabled; }
    void setMainWindowInteractionEnabled(bool enabled);
    bool isNeedCheckWhenClose() const { return m_bNeedCheckWhenClose; }
    void setNeedCheckWhenClose(bool need) { m_bNeedCheckWhenClose = need; }
    QColor LinkDefaultColor() const { return m_linkDefaultColor; }
    void setLinkDefaultColor(const QColor& color);
    QString productTitle();
    void updateWindowTitle();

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
    void onMenuToolsSkinAboutToShow();
    void onMenuToolsLangAboutToShow();
    void onMenuHelpToShow();
    void on_skinChanged(QString strSkinName);
    void on_languageChanged(QString strLangName);
    void onAppUpdateCheckResult(bool bNewVersion, QString strReason);
    void onCancelUpdateCheck();
    void showUpdateDialog();

protected:
    // In these hooks false means that the default goes ahead; the base versions all return false.
    virtual bool derivedProcGenerateWindowTitle(QString& title);
    virtual bool derivedProcShowAboutDialog();
    virtual bool doSomethingBeforeLanguageChanged(const QString& code);
    // With show false this is a question whether feedback is offered; with true it is the request
    // to open the dialog.
    virtual bool popFeedbackDlg(bool show);

    void changeEvent(QEvent* event) override;

    // The base class never creates these four. It tests the skin and language menus and the update
    // dialog for null before using them in its signal handlers, so a derived class may leave them
    // unset.
    QMenu* m_pMenuTools = nullptr;
    QMenu* m_pMenuSkin = nullptr;
    QMenu* m_pMenuLanguage = nullptr;
    QDialog* m_pUpdateDialog = nullptr;

private:
    // Filled by appendStandardMenus. The Help entries that depend on product settings can stay
    // null for the life of the window.
    QMenu* m_pMenuFile = nullptr;
    QAction* m_pActExit = nullptr;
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
    // Starts as true, so a first call that enables interaction changes nothing.
    bool m_bInteractionEnabled = true;
    QColor m_linkDefaultColor;
};
