/*
 * Declares a window that wraps a content widget handed to it from outside, giving access to its
 * menus, its frame and the volume watcher through plain getters. Callers give it the content with
 * setContentWindow() and react to its signals, while slots take menu clicks, skin and language
 * changes and update results. Its pointer members start as null, so a getter can return null until
 * the member behind it has been filled.
 */
#pragma once

#include <QColor>
#include <QWidget>

// Forward declarations are enough here because the header uses these types just as pointers; a
// source file that calls into one must include its header.
class QAction;
class QMenu;
class QMenuBar;
class VolumeWatcher;
class uxBackgroundWidget;
class uxWidgetFrame;

// A skinned frameless top-level window around a QMainWindow, its content:
// it takes over the content's window buttons, title and icon, puts the
// standard File, Tools (with Skin and Language) and Help menus on the
// content's menu bar, closes through the content and tells when a volume
// is unmounted.
class uxMainWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor LinkDefaultColor READ LinkDefaultColor WRITE setLinkDefaultColor)
public:
    // An empty mountTable watches uxFileUtils::mountTablePath(), the table
    // every disc query reads.
    explicit uxMainWindow(QWidget* parent = nullptr, const QString& mountTable = QString());
    ~uxMainWindow() override;

    bool setContentWindow(QWidget* content, bool showTitle);
    QWidget* contentWindow() const { return m_pContent; }
    bool prevSetContentWindow(QWidget* content);
    bool postSetContentWindow(QWidget* content);
    bool appendStandardMenus(QWidget* content);

    // These getters create nothing: they hand back the stored pointer as it is, so test it for
    // null before adding entries.
    QMenu* menuFile() const { return m_pMenuFile; }
    QMenu* menuTools() const { return m_pMenuTools; }
    QMenu* menuHelp() const { return m_pMenuHelp; }
    QMenu* menuSkin() const { return m_pMenuSkin; }
    QMenu* menuLanguage() const { return m_pMenuLanguage; }
    QAction* actionExit() const { return m_pActExit; }
    uxWidgetFrame* widgetFrame() const { return m_pFrame; }
    VolumeWatcher* volumeWatcher() const { return m_pVolumeWatcher; }

    bool loadDefaultWindowPos(int minWidth, int minHeight);
    bool saveWindowPos();
    // A query in spite of its name: it returns the flag and changes nothing. Use
    // setMainWindowInteractionEnabled() to switch it.
    bool enableMainWindowInteraction() const { return m_bInteractionEnabled; }
    void setMainWindowInteractionEnabled(bool enabled);
    QColor LinkDefaultColor() const { return m_linkDefaultColor; }
    void setLinkDefaultColor(const QColor& color);
    void updateWindowMask();
    void retranslateUi();
    void updateWindowTitle();
    void setLargeIcon(const QString& path);
    void setUserMenuWidget(QWidget* widget);

    // Qt calls this just for objects the filter was installed on. Returning true ends the event
    // there, so the watched object does not receive it.
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void DVDMoveComplete(uint volumeID);
    void DeviecArriveal();
    void internalWindowTitleChanged();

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Qt asks here before closing; an event that is ignored keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    uxWidgetFrame* m_pFrame = nullptr;
    QWidget* m_pContent = nullptr;
    uxBackgroundWidget* m_pBackground = nullptr;
    QMenu* m_pMenuFile = nullptr;
    QAction* m_pActExit = nullptr;
    QMenu* m_pMenuTools = nullptr;
    QMenu* m_pMenuSkin = nullptr;
    QAction* m_pActSkinMenu = nullptr;
    QMenu* m_pMenuLanguage = nullptr;
    QAction* m_pActLanguageMenu = nullptr;
    QMenu* m_pMenuHelp = nullptr;
    QAction* m_pActUserHelp = nullptr;
    QAction* m_pActOnlineHelp = nullptr;
    QAction* m_pActHomePage = nullptr;
    QAction* m_pActVisitPackage = nullptr;
    QAction* m_pActVisitProduct = nullptr;
    QAction* m_pActSupport = nullptr;
    QAction* m_pActUpdate = nullptr;
    QAction* m_pActAbout = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    // Stands in for the platform's volume event handler.
    VolumeWatcher* m_pVolumeWatcher = nullptr;
    // The initial values of the flags hold before the constructor body runs, so a window starts
    // with interaction enabled and no update asked for.
    bool m_bCloseThroughContent = true;
    bool m_bInteractionEnabled = true;
    bool m_bUserAskedUpdate = false;
    // A default QColor is invalid, so isValid() tells whether a link colour has been set yet.
    QColor m_linkDefaultColor;
};
