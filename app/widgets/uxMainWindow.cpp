/*
 * Wraps one content widget in a frameless window with its own frame, and adds the standard File,
 * Tools and Help menus when that content is a QMainWindow. A skin or language choice goes from its
 * menu entry to uxSrcMgr, whose change signal comes back here to tick the entry and store the
 * setting. Content can be set once. Menus and entries that do not apply are not created, so the
 * code that updates them tests their pointers first.
 */
#include "uxMainWindow.h"

#include "Framework.h"
#include "ProductLinks.h"
#include "StandardMenus.h"
#include "VolumeWatcher.h"
#include "WindowWrapping.h"
#include "uxAboutDlg.h"
#include "uxBackgroundWidget.h"
#include "uxFileUtils.h"
#include "uxMainWindowBase.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
constexpr Qt::WindowFlags kMainWindowFlags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
} // namespace

uxMainWindow::uxMainWindow(QWidget* parent, const QString& mountTable) : QWidget(parent, kMainWindowFlags)
{
    setObjectName(QStringLiteral("uxMainWindow"));
    // Published as a property because the title bar reads "windowFlags" to decide which buttons to
    // show.
    setProperty("windowFlags", int(kMainWindowFlags));
    m_pBackground = new uxBackgroundWidget(this);
    uxSrcMgr* resources = uxSrcMgr::instance();
    connect(resources, &uxSrcMgr::skinChanged, this, &uxMainWindow::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxMainWindow::on_languageChanged);
    Framework::setuxMainWindow(this);
    // An empty mountTable selects the system's own table; a caller can name another one instead.
    m_pVolumeWatcher =
        new VolumeWatcher(mountTable.isEmpty() ? uxFileUtils::mountTablePath() : mountTable, this);
    connect(m_pVolumeWatcher, &VolumeWatcher::volumeUnmounted, this, &uxMainWindow::DVDMoveComplete);
}

uxMainWindow::~uxMainWindow()
{
    // Another window may have registered itself since, and its registration must not be cleared.
    if (Framework::uxMainWindowInstance() == this)
        Framework::setuxMainWindow(nullptr);
}

bool uxMainWindow::setContentWindow(QWidget* content, bool showTitle)
{
    // A second content or a null one is refused with false, and the first stays in place.
    if (m_pContent || !content)
        return false;
    m_pContent = content;
    WindowWrapping::takeContentFlags(this, content, false);
    m_pFrame = WindowWrapping::adopt(this, content, showTitle, QStringLiteral("uxMainWindowClient"), true);
    // The menu bar stays in the content: there is no global menu bar here.
    appendStandardMenus(content);
    updateWindowTitle();
    updateWindowMask();
    return true;
}

bool uxMainWindow::prevSetContentWindow(QWidget* content)
{
    return content != nullptr;
}

bool uxMainWindow::postSetContentWindow(QWidget* content)
{
    Q_UNUSED(content)
    return true;
}

bool uxMainWindow::appendStandardMenus(QWidget* content)
{
    // Other kinds of content get no standard menus. setContentWindow does not look at this result,
    // so the content is accepted all the same.
    auto* mainWindow = qobject_cast<QMainWindow*>(content);
    if (!mainWindow)
        return false;
    QMenuBar* bar = mainWindow->menuBar();
    m_pMenuBar = bar;

    m_pMenuFile = StandardMenus::findOrAddMenu(content, bar, QStringLiteral("menuFile"), true);
    m_pActExit = StandardMenus::findOrAddExit(m_pMenuFile, this);
    m_pMenuTools = StandardMenus::findOrAddMenu(content, bar, QStringLiteral("menuTools"), false);
    // Remembered before anything is added, because it marks where the content's own tools begin:
    // the skin and language menus are given it as their place. It is null when the menu is still
    // empty.
    QAction* firstTool = m_pMenuTools->actions().isEmpty() ? nullptr : m_pMenuTools->actions().first();
    uxSrcMgr* resources = uxSrcMgr::instance();
    const QStringList skins = resources->installSkins();
    // With no skins installed there is no skin menu at all, and the same goes for languages below.
    if (!skins.isEmpty())
        m_pMenuSkin =
            StandardMenus::addChoiceMenu(m_pMenuTools, firstTool, skins, this, &uxMainWindow::on_changeSkin,
                                         &uxMainWindow::onMenuToolsSkinAboutToShow, &m_pActSkinMenu);
    const QStringList languages = resources->installLanguages();
    if (!languages.isEmpty())
        m_pMenuLanguage = StandardMenus::addChoiceMenu(
            m_pMenuTools, firstTool, languages, this, &uxMainWindow::on_changeLang,
            &uxMainWindow::onMenuToolsLangAboutToShow, &m_pActLanguageMenu);
    // A separator is wanted only when there are entries on both sides of it.
    if (firstTool && (m_pMenuSkin || m_pMenuLanguage))
        m_pMenuTools->insertSeparator(firstTool);

    m_pMenuHelp = StandardMenus::findOrAddMenu(content, bar, QStringLiteral("menuHelp"), false);
    // Whether the two manual entries show is decided each time the menu opens, unlike the update
    // and product entries, which are settled once while the menu is built.
    connect(m_pMenuHelp, &QMenu::aboutToShow, this, &uxMainWindow::onMenuHelpToShow);
    const uxProductInfo* info = uxProductInfo::instance();
    m_pActUserHelp = StandardMenus::addEntry(m_pMenuHelp, this, &uxMainWindow::on_manual);
    m_pActUserHelp->setShortcut(QKeySequence(Qt::Key_F1));
    m_pActOnlineHelp = StandardMenus::addEntry(m_pMenuHelp, this, &uxMainWindow::on_onlineHelp);
    m_pActSupport = StandardMenus::addEntry(m_pMenuHelp, this, &uxMainWindow::on_support);
    // The entry needs both the product's support for updates and an address to ask.
    if (info->isSupportAutoUpdate() && !info->updateUrl().isEmpty())
        m_pActUpdate = StandardMenus::addEntry(m_pMenuHelp, this, &uxMainWindow::on_update);
    m_pMenuHelp->addSeparator();
    m_pActHomePage = StandardMenus::addEntry(m_pMenuHelp, this, &uxMainWindow::on_homePage);
    if (!info->productUrl().isEmpty())
        m_pActVisitProduct = StandardMenus::addEntry(m_pMenuHelp, this, &uxMainWindow::on_product);
    m_pMenuHelp->addSeparator();
    m_pActAbout = StandardMenus::addEntry(m_pMenuHelp, this, &uxMainWindow::on_about);
    m_pActAbout->setMenuRole(QAction::AboutRole);
    // The entries above were added without texts, which are filled in here.
    retranslateUi();
    return true;
}

// Runs once when the menus are built and again at each language change. The pointer tests matter
// because a language change can also arrive before there are any menus.
void uxMainWindow::retranslateUi()
{
    if (m_pMenuFile)
        m_pMenuFile->setTitle(tr("&File"));
    if (m_pActExit)
        m_pActExit->setText(tr("E&xit"));
    if (m_pMenuTools)
        m_pMenuTools->setTitle(tr("&Tools"));
    uxSrcMgr* resources = uxSrcMgr::instance();
    if (m_pMenuSkin) {
        m_pMenuSkin->setTitle(tr("S&kin"));
        // The identifier stays in the action's data and only the shown text changes, so the choice
        // handlers can rely on data() in every language.
        for (QAction* action : m_pMenuSkin->actions())
            action->setText(resources->nativeSkinName(action->data().toString()));
    }
    if (m_pMenuLanguage) {
        m_pMenuLanguage->setTitle(tr("&Language"));
        for (QAction* action : m_pMenuLanguage->actions())
            action->setText(uxSrcMgr::nativeLanguageName(action->data().toString()));
    }
    if (m_pMenuHelp)
        m_pMenuHelp->setTitle(tr("&Help"));
    if (m_pActVisitPackage)
        m_pActVisitPackage->setText(tr("V&isit Package"));
    if (m_pActUserHelp)
        m_pActUserHelp->setText(tr("&User Help"));
    if (m_pActOnlineHelp)
        m_pActOnlineHelp->setText(tr("&Online Help"));
    if (m_pActSupport)
        m_pActSupport->setText(tr("&Support"));
    if (m_pActUpdate)
        m_pActUpdate->setText(tr("Up&date..."));
    if (m_pActHomePage)
        m_pActHomePage->setText(tr("&Home Page"));
    if (m_pActVisitProduct)
        m_pActVisitProduct->setText(tr("&Visit Product"));
    if (m_pActAbout)
        m_pActAbout->setText(tr("&About..."));
}

void uxMainWindow::updateWindowTitle()
{
    setWindowTitle(uxProductInfo::instance()->productName());
    // Sent on each call, even when the product name is the same as before.
    emit internalWindowTitleChanged();
}

void uxMainWindow::updateWindowMask()
{
    // A resize can come before any content has been set, when there is no frame yet.
    if (m_pFrame)
        m_pFrame->updateTopWindowMask();
}

bool uxMainWindow::eventFilter(QObject* object, QEvent* event)
{
    WindowWrapping::followContent(this, m_pContent, object, event);
    // The content's events are only watched here; whether one is consumed is left to the base
    // class.
    return QWidget::eventFilter(object, event);
}

void uxMainWindow::closeEvent(QCloseEvent* event)
{
    // QWidget::closeEvent accepts the event, so it runs only when the content is not to be
    // involved in closing.
    if (m_pContent && m_bCloseThroughContent)
        WindowWrapping::closeThroughContent(m_pContent, event);
    else
        QWidget::closeEvent(event);
}

void uxMainWindow::resizeEvent(QResizeEvent* event)
{
    // The mask depends on the window's size, so it is renewed at every resize.
    updateWindowMask();
    QWidget::resizeEvent(event);
}

void uxMainWindow::changeEvent(QEvent* event)
{
    // The base class goes first, then menus and title are filled from the language now in force.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        updateWindowTitle();
    }
}

bool uxMainWindow::loadDefaultWindowPos(int minWidth, int minHeight)
{
    return uxMainWindowBase::loadWindowPos(this, minWidth, minHeight, false);
}

bool uxMainWindow::saveWindowPos()
{
    return uxMainWindowBase::saveWindowPos(this);
}

void uxMainWindow::setMainWindowInteractionEnabled(bool enabled)
{
    // Repeated calls with the same state end here and do not touch the entries.
    if (enabled == m_bInteractionEnabled)
        return;
    m_bInteractionEnabled = enabled;
    // The update entry may be null in this list, since it is created only for products that
    // support updates.
    StandardMenus::setEnabled({m_pActExit, m_pActUpdate, m_pActAbout}, enabled);
}

void uxMainWindow::setLinkDefaultColor(const QColor& color)
{
    m_linkDefaultColor = color;
    uxMainWindowBase::setApplicationLinkColor(color);
}

void uxMainWindow::setLargeIcon(const QString& path)
{
    Q_UNUSED(path)
}

void uxMainWindow::setUserMenuWidget(QWidget* widget)
{
    Q_UNUSED(widget)
}

void uxMainWindow::onMenuHelpToShow()
{
    const uxProductInfo* info = uxProductInfo::instance();
    // Hidden rather than removed, so the entry returns at the next opening if the product then
    // names a manual.
    if (m_pActUserHelp)
        m_pActUserHelp->setVisible(!info->manualFile().isEmpty());
    if (m_pActOnlineHelp)
        m_pActOnlineHelp->setVisible(!info->manualUrl().isEmpty());
}

void uxMainWindow::onMenuToolsSkinAboutToShow()
{
    // Ticks the current skin afresh at each opening, so the menu does not depend on having seen
    // earlier changes.
    StandardMenus::checkEntries(m_pMenuSkin, uxSrcMgr::instance()->currentSkin());
}

void uxMainWindow::onMenuToolsLangAboutToShow()
{
    StandardMenus::checkEntries(m_pMenuLanguage, uxSrcMgr::instance()->currentLanguage());
}

void uxMainWindow::on_changeSkin()
{
    // sender() is set only while a signal is being delivered; called directly, this slot finds no
    // action and does nothing.
    if (auto* action = qobject_cast<QAction*>(sender()))
        uxSrcMgr::instance()->setCurrentSkin(action->data().toString());
}

void uxMainWindow::on_changeLang()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QString code = action->data().toString();
    // Choosing the language already in use stops here, while on_changeSkin passes the current skin
    // on again.
    if (code != uxSrcMgr::instance()->currentLanguage())
        uxSrcMgr::instance()->setCurrentLanguage(code);
}

// Answers the manager's signal rather than the menu, so a skin changed from elsewhere is ticked
// and stored as well.
void uxMainWindow::on_skinChanged(QString strSkinName)
{
    updateWindowMask();
    StandardMenus::checkEntries(m_pMenuSkin, strSkinName);
    uxSettings::instance()->setCurrentSkin(strSkinName);
}

void uxMainWindow::on_languageChanged(QString strLangName)
{
    StandardMenus::checkEntries(m_pMenuLanguage, strLangName);
    // Stored after the change has been reported, not when the entry is chosen.
    uxSettings::instance()->setCurrentLanguage(strLangName);
}

void uxMainWindow::on_manual()
{
    const QString file = uxProductInfo::instance()->manualFile().trimmed();
    if (file.isEmpty())
        return;
    const QString root = QDir::cleanPath(uxSrcMgr::resourcesPath());
    // cleanPath resolves "..", so the prefix test below sees the real target. With a root of
    // "/a/res", "../x.html" becomes "/a/x.html" and is not opened. The slash in the test matters
    // too: "../res2/x.html" becomes "/a/res2/x.html", which begins with "/a/res" but not with
    // "/a/res/".
    const QString path = QDir::cleanPath(root + "/" + file);
    // The product file names the page; it must not lead out of the resources.
    if (path.startsWith(root + "/"))
        ProductLinks::openManual(this, path);
}

void uxMainWindow::on_onlineHelp()
{
    ProductLinks::openOnlineHelp();
}

void uxMainWindow::on_homePage()
{
    ProductLinks::openHomePage();
}

void uxMainWindow::on_package()
{
    ProductLinks::openPackagePage();
}

void uxMainWindow::on_product()
{
    ProductLinks::openProductPage();
}

void uxMainWindow::on_support()
{
    ProductLinks::openSupportPage();
}

void uxMainWindow::on_contactus()
{
    ProductLinks::openContactMail();
}

void uxMainWindow::on_update()
{
}

void uxMainWindow::onCancelUpdateCheck()
{
}

void uxMainWindow::on_about()
{
    // exec returns only when the dialog has been closed, so it can live on the stack.
    uxAboutDlg dialog(this);
    dialog.exec();
}

// The result and its reason are not used. What changes is the mark that the user asked for the
// check, and it is kept while interaction is disabled.
void uxMainWindow::onAppUpdateCheckResult(bool bNewVersion, QString strReason)
{
    Q_UNUSED(bNewVersion)
    Q_UNUSED(strReason)
    if (m_bInteractionEnabled)
        m_bUserAskedUpdate = false;
}
