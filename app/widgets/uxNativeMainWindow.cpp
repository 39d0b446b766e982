/*
 * Builds the standard File and Help menus of a main window and carries out their entries. Each
 * Help entry is tied to a slot, which mostly passes the work to ProductLinks. Product settings
 * decide once, while the menus are built, which entries exist, and again at each opening of Help
 * whether some of them are visible. Skin and language changes travel through uxSrcMgr: a menu slot
 * asks it for the change, and its signals come back to slots that mark the menu entry and store
 * the choice. Derived classes step in through virtual hooks that return true when they have
 * handled the matter.
 */
#include "uxNativeMainWindow.h"

#include "ProductLinks.h"
#include "StandardMenus.h"
#include "uxAboutDlg.h"
#include "uxMainWindowBase.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

uxNativeMainWindow::uxNativeMainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    connect(resources, &uxSrcMgr::skinChanged, this, &uxNativeMainWindow::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxNativeMainWindow::on_languageChanged);
}

uxNativeMainWindow::~uxNativeMainWindow() = default;

// Entries are created without text, and retranslateUi names them at the end. An entry ruled out by
// the product settings is not created and its pointer stays null, which is why later users test
// each pointer. A null bar is accepted and leaves the window without these menus.
bool uxNativeMainWindow::appendStandardMenus(QMenuBar* bar)
{
    m_pMenuBar = bar;
    if (!bar)
        return true;
    m_pMenuFile = StandardMenus::findOrAddMenu(this, bar, QStringLiteral("menuFile"), true);
    m_pActExit = StandardMenus::findOrAddExit(m_pMenuFile, this);
    m_pMenuHelp = StandardMenus::findOrAddMenu(this, bar, QStringLiteral("menuHelp"), false);
    connect(m_pMenuHelp, &QMenu::aboutToShow, this, &uxNativeMainWindow::onMenuHelpToShow);

    const uxProductInfo* info = uxProductInfo::instance();
    const auto addHelpEntry = [this](void (uxNativeMainWindow::*slot)()) {
        return StandardMenus::addEntry(m_pMenuHelp, this, slot);
    };
    m_pActUserHelp = addHelpEntry(&uxNativeMainWindow::on_manual);
    m_pActUserHelp->setShortcut(QKeySequence(Qt::Key_F1));
    m_pActOnlineHelp = addHelpEntry(&uxNativeMainWindow::on_onlineHelp);
    // Calling popFeedbackDlg with false only asks whether a feedback dialog is available. It is
    // virtual, so a derived override is reached only once the derived constructor has begun, not
    // from a base constructor.
    if (info->supportControlState() != 0 || (info->popFeedbackWhenSupportHided() && popFeedbackDlg(false)))
        m_pActSupport = addHelpEntry(&uxNativeMainWindow::on_support);
    if (info->isSupportAutoUpdate() && !info->updateUrl().isEmpty())
        m_pActCheckUpdate = addHelpEntry(&uxNativeMainWindow::on_update);
    m_pMenuHelp->addSeparator();
    if (info->homePageControlState() != 0)
        m_pActHomePage = addHelpEntry(&uxNativeMainWindow::on_homePage);
    if (!info->productUrl().isEmpty() && info->productControlState() != 0)
        m_pActProductPage = addHelpEntry(&uxNativeMainWindow::on_product);
    m_pMenuHelp->addSeparator();
    m_pActAbout = addHelpEntry(&uxNativeMainWindow::on_about);
    // On macOS this role lets Qt move the entry into the application menu.
    m_pActAbout->setMenuRole(QAction::AboutRole);
    retranslateUi();
    return true;
}

// Safe to repeat, as it only sets texts: tr uses the translators installed at the moment of the
// call, so changeEvent runs this again after a switch. A new entry needs its text here, or it
// stays blank.
void uxNativeMainWindow::retranslateUi()
{
    if (m_pMenuFile)
        m_pMenuFile->setTitle(tr("&File"));
    if (m_pActExit)
        m_pActExit->setText(tr("E&xit"));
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
    if (m_pActCheckUpdate)
        m_pActCheckUpdate->setText(tr("Check Up&date..."));
    if (m_pActHomePage)
        m_pActHomePage->setText(tr("&Home Page"));
    // The caption depends on whether the product address was replaced, not on the language alone.
    if (m_pActProductPage)
        m_pActProductPage->setText(uxProductInfo::instance()->productUrlReplaced() ? tr("&Information")
                                                                                   : tr("&Product Page"));
    if (m_pActAbout)
        m_pActAbout->setText(tr("&About..."));
}

bool uxNativeMainWindow::saveWindowPos()
{
    return uxMainWindowBase::saveWindowPos(this);
}

bool uxNativeMainWindow::loadDefaultWindowPos(int minWidth, int minHeight)
{
    return uxMainWindowBase::loadWindowPos(this, minWidth, minHeight, false);
}

void uxNativeMainWindow::setMainWindowInteractionEnabled(bool enabled)
{
    if (enabled == m_bInteractionEnabled)
        return;
    m_bInteractionEnabled = enabled;
    // The list can hold null pointers, either before the menus are appended or when the update
    // entry was left out.
    StandardMenus::setEnabled({m_pActExit, m_pActCheckUpdate, m_pActAbout}, enabled);
}

void uxNativeMainWindow::setLinkDefaultColor(const QColor& color)
{
    m_linkDefaultColor = color;
    uxMainWindowBase::setApplicationLinkColor(color);
}

QString uxNativeMainWindow::productTitle()
{
    QString title;
    // The product name is used whenever the hook returns false, even if the hook has already
    // written to title.
    if (!derivedProcGenerateWindowTitle(title))
        title = uxProductInfo::instance()->productName();
    return title;
}

// The constructor does not call this; from there the virtual title hook would not reach a derived
// override.
void uxNativeMainWindow::updateWindowTitle()
{
    setWindowTitle(productTitle());
}

bool uxNativeMainWindow::derivedProcGenerateWindowTitle(QString& title)
{
    Q_UNUSED(title)
    return false;
}

bool uxNativeMainWindow::derivedProcShowAboutDialog()
{
    return false;
}

// Returning true stops on_changeLang from switching, for a derived class that refuses the change
// or handles it itself.
bool uxNativeMainWindow::doSomethingBeforeLanguageChanged(const QString& code)
{
    Q_UNUSED(code)
    return false;
}

bool uxNativeMainWindow::popFeedbackDlg(bool show)
{
    Q_UNUSED(show)
    return false;
}

// Needs a QAction as the sender, with the skin's name as its data. Called directly, without a
// signal, it does nothing.
void uxNativeMainWindow::on_changeSkin()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        uxSrcMgr::instance()->setCurrentSkin(action->data().toString());
}

void uxNativeMainWindow::on_changeLang()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QString code = action->data().toString();
    uxSrcMgr* resources = uxSrcMgr::instance();
    // The hook is asked only when the language would really change, so choosing the current one
    // again has no effect.
    if (code != resources->currentLanguage() && !doSomethingBeforeLanguageChanged(code))
        resources->setCurrentLanguage(code);
}

// The menu is optional, but the choice is stored in either case, so a skin set from elsewhere in
// the program is remembered too.
void uxNativeMainWindow::on_skinChanged(QString strSkinName)
{
    if (m_pMenuSkin)
        for (QAction* action : m_pMenuSkin->actions())
            if (action->data().toString() == strSkinName)
                action->setChecked(true);
    uxSettings::instance()->setCurrentSkin(strSkinName);
}

// Marks the entry and stores the choice only; the visible texts follow through the LanguageChange
// event in changeEvent.
void uxNativeMainWindow::on_languageChanged(QString strLangName)
{
    if (m_pMenuLanguage)
        for (QAction* action : m_pMenuLanguage->actions())
            if (action->data().toString() == strLangName)
                action->setChecked(true);
    uxSettings::instance()->setCurrentLanguage(strLangName);
}

void uxNativeMainWindow::onMenuToolsSkinAboutToShow()
{
    StandardMenus::checkEntries(m_pMenuSkin, uxSrcMgr::instance()->currentSkin());
}

void uxNativeMainWindow::onMenuToolsLangAboutToShow()
{
    StandardMenus::checkEntries(m_pMenuLanguage, uxSrcMgr::instance()->currentLanguage());
}

// Visibility is worked out afresh at each opening, so a change in the help or update settings
// shows without rebuilding the menu.
void uxNativeMainWindow::onMenuHelpToShow()
{
    if (m_pActUserHelp)
        m_pActUserHelp->setVisible(uxMainWindowBase::isUseLocalHelp());
    if (m_pActOnlineHelp)
        m_pActOnlineHelp->setVisible(uxMainWindowBase::isUseOnlineHelp());
    if (m_pActCheckUpdate)
        m_pActCheckUpdate->setVisible(uxProductInfo::instance()->isUpdateEnabled());
}

void uxNativeMainWindow::on_manual()
{
    // The path is put together at each call from the current language, so the manual follows a
    // language switch.
    ProductLinks::openManual(this, uxMainWindowBase::localHelpPath(uxSrcMgr::resourcesPath(),
                                                                   uxSrcMgr::instance()->currentLanguage(),
                                                                   uxProductInfo::instance()->manualFile()));
}

void uxNativeMainWindow::on_onlineHelp()
{
    ProductLinks::openOnlineHelp();
}

void uxNativeMainWindow::on_homePage()
{
    ProductLinks::openHomePage();
}

void uxNativeMainWindow::on_package()
{
    ProductLinks::openPackagePage();
}

void uxNativeMainWindow::on_product()
{
    ProductLinks::openProductPage();
}

void uxNativeMainWindow::on_support()
{
    // With state 0 the entry exists only because the feedback probe succeeded when the menu was
    // built, so the dialog is opened here instead of the support page.
    if (uxProductInfo::instance()->supportControlState() == 0)
        popFeedbackDlg(true);
    else
        ProductLinks::openSupportPage();
}

void uxNativeMainWindow::on_contactus()
{
    ProductLinks::openContactMail();
}

void uxNativeMainWindow::on_about()
{
    // An override that returns true has shown its own dialog, and the standard one is skipped.
    if (derivedProcShowAboutDialog())
        return;
    uxAboutDlg dialog(this);
    dialog.adjuestDlgSizeAndShow(window());
    dialog.exec();
}

void uxNativeMainWindow::onAppUpdateCheckResult(bool bNewVersion, QString strReason)
{
    // With interaction off the result is dropped before the dialog or the flag is touched.
    if (!m_bInteractionEnabled)
        return;
    if (m_pUpdateDialog)
        m_pUpdateDialog->accept();
    if (!bNewVersion && m_bUserAskedUpdate)
        uxMessageBox::information(this, tr("Update Check"), strReason, QDialogButtonBox::Ok);
    m_bUserAskedUpdate = false;
}

void uxNativeMainWindow::on_update()
{
}

void uxNativeMainWindow::onCancelUpdateCheck()
{
}

void uxNativeMainWindow::showUpdateDialog()
{
}

void uxNativeMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event when a translator is installed or removed. The title is renewed as well,
    // because a derived hook may build it from translated text.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        updateWindowTitle();
    }
}
