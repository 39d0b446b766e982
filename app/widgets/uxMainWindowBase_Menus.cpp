/*
 * Fills the menu bar with the standard menus and answers their entries. appendStandardMenus()
 * creates the entries that the product settings allow and retranslateUi() gives them their texts,
 * both at the start and after a language change. A click on a language or skin goes to uxSrcMgr,
 * whose change signal comes back to on_languageChanged() or on_skinChanged(), where the choice is
 * stored. Link entries open pages through ProductLinks. A new-version signal stores the link first
 * and shows the notice once no popup dialog is open.
 */
#include "uxMainWindowBase.h"

#include "Framework.h"
#include "ProductLinks.h"
#include "StandardMenus.h"
#include "uxAboutDlg.h"
#include "uxDialogBase.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"
#include "uxWidgetFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kNoticeRetryMs = 1000;
} // namespace

bool uxMainWindowBase::appendStandardMenus(QMenuBar* menuBar)
{
    m_pMenuBar = menuBar;
    // Having no menu bar counts as success: the menus stay null, which is why later code tests
    // them before use.
    if (!menuBar)
        return true;

    m_pMenuFile = StandardMenus::findOrAddMenu(this, menuBar, QStringLiteral("menuFile"), true);
    m_pActExit = StandardMenus::findOrAddExit(m_pMenuFile, this);
    m_pMenuTools = StandardMenus::findOrAddMenu(this, menuBar, QStringLiteral("menuTools"), false);
    // Taken before the language menu is added, as first() could name the new entry afterwards. The
    // separator goes right before it, and none is needed when Tools was empty.
    QAction* firstTool = m_pMenuTools->actions().isEmpty() ? nullptr : m_pMenuTools->actions().first();

    const QStringList languages = uxSrcMgr::instance()->installLanguages();
    if (!languages.isEmpty()) {
        m_pMenuLanguage = StandardMenus::addChoiceMenu(
            m_pMenuTools, firstTool, languages, this, &uxMainWindowBase::on_changeLang,
            &uxMainWindowBase::onMenuToolsLangAboutToShow, &m_pActLanguageMenu);
        if (firstTool)
            m_pMenuTools->insertSeparator(firstTool);
    }

    m_pMenuHelp = StandardMenus::findOrAddMenu(this, menuBar, QStringLiteral("menuHelp"), false);
    connect(m_pMenuHelp, &QMenu::aboutToShow, this, &uxMainWindowBase::onMenuHelpToShow);

    const uxProductInfo* info = uxProductInfo::instance();
    // Entries get no text here; a new one also needs its line in retranslateUi().
    const auto addHelpEntry = [this](void (uxMainWindowBase::*slot)()) {
        return StandardMenus::addEntry(m_pMenuHelp, this, slot);
    };
    // State 0 normally leaves the entry out. It still appears when the product allows feedback
    // instead and popFeedbackDlg(false) returns true, which takes an override, since the base hook
    // returns false.
    if (info->supportControlState() != 0 || (info->popFeedbackWhenSupportHided() && popFeedbackDlg(false)))
        m_pActSupport = addHelpEntry(&uxMainWindowBase::on_support);
    m_pMenuHelp->addSeparator();
    if (info->homePageControlState() != 0)
        m_pActHomePage = addHelpEntry(&uxMainWindowBase::on_homePage);
    if (!info->productUrl().isEmpty() && info->productControlState() != 0)
        m_pActProductPage = addHelpEntry(&uxMainWindowBase::on_product);
    // If neither the home page nor the product page was added, two separators meet; QMenu shows
    // such neighbours as one by default.
    m_pMenuHelp->addSeparator();
    m_pActAbout = addHelpEntry(&uxMainWindowBase::on_about);
    // On macOS this role moves the entry to the application menu.
    m_pActAbout->setMenuRole(QAction::AboutRole);
    updateLinkEntries();

    retranslateUi();
    return true;
}

// Optional entries may be null, so each is tested. It may run any number of times, since it sets
// texts and adds nothing.
void uxMainWindowBase::retranslateUi()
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
        for (QAction* action : m_pMenuSkin->actions())
            action->setText(resources->nativeSkinName(action->data().toString()));
    }
    if (m_pMenuLanguage) {
        m_pMenuLanguage->setTitle(tr("&Language"));
        // Names come from the code kept in the action's data, not from the shown text, so they can
        // be set again in any language.
        for (QAction* action : m_pMenuLanguage->actions())
            action->setText(uxSrcMgr::nativeLanguageName(action->data().toString()));
    }
    if (m_pMenuHelp)
        m_pMenuHelp->setTitle(tr("&Help"));
    if (m_pActVisitPackage)
        m_pActVisitPackage->setText(tr("V&isit Package"));
    if (m_pActUserHelp)
        m_pActUserHelp->setText(tr("User Help"));
    if (m_pActOnlineHelp)
        m_pActOnlineHelp->setText(isUseLocalHelp() ? tr("&Online Help") : tr("Online Help"));
    if (m_pActSupport)
        m_pActSupport->setText(tr("&Support"));
    if (m_pActCheckUpdate)
        m_pActCheckUpdate->setText(tr("Check Up&date..."));
    if (m_pActHomePage)
        m_pActHomePage->setText(tr("&Home Page"));
    if (m_pActProductPage)
        m_pActProductPage->setText(uxProductInfo::instance()->productUrlReplaced() ? tr("&Information")
                                                                                   : tr("&Product Page"));
    if (m_pActAbout)
        m_pActAbout->setText(tr("&About..."));
}

void uxMainWindowBase::updateLinkEntries()
{
    const uxProductInfo* info = uxProductInfo::instance();
    if (m_pActHomePage)
        m_pActHomePage->setEnabled(uxUrlOpener::isWebUrl(info->homePage()));
    // State 0 sends on_support() to the feedback dialog, which needs no web address, so the entry
    // stays enabled then.
    if (m_pActSupport)
        m_pActSupport->setEnabled(info->supportControlState() == 0 ||
                                  uxUrlOpener::isWebUrl(info->supportUrl()));
}

// Decided at each opening rather than once at creation, so a change in the product settings shows
// the next time the menu opens.
void uxMainWindowBase::onMenuHelpToShow()
{
    updateLinkEntries();
    if (m_pActUserHelp)
        m_pActUserHelp->setVisible(isUseLocalHelp());
    if (m_pActOnlineHelp)
        m_pActOnlineHelp->setVisible(isUseOnlineHelp());
    if (m_pActCheckUpdate)
        m_pActCheckUpdate->setVisible(uxProductInfo::instance()->isUpdateEnabled());
}

void uxMainWindowBase::onMenuToolsLangAboutToShow()
{
    StandardMenus::checkEntries(m_pMenuLanguage, uxSrcMgr::instance()->currentLanguage());
}

void uxMainWindowBase::onMenuToolsSkinAboutToShow()
{
    StandardMenus::checkEntries(m_pMenuSkin, uxSrcMgr::instance()->currentSkin());
}

void uxMainWindowBase::on_changeLang()
{
    // The language comes from the action that sent the signal; called directly, with no sender,
    // the slot does nothing.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const QString code = action->data().toString();
    uxSrcMgr* resources = uxSrcMgr::instance();
    // The hook is asked just for a real change, so picking the current language again does not
    // trigger it. The setting is not written here but in on_languageChanged().
    if (code != resources->currentLanguage() && !doSomethingBeforeLanguageChanged(code))
        resources->setCurrentLanguage(code);
}

void uxMainWindowBase::on_changeSkin()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        uxSrcMgr::instance()->setCurrentSkin(action->data().toString());
}

// Driven by the uxSrcMgr signal rather than the click, so a switch started elsewhere is ticked and
// stored as well.
void uxMainWindowBase::on_languageChanged(QString strLangName)
{
    StandardMenus::checkEntries(m_pMenuLanguage, strLangName);
    uxSettings::instance()->setCurrentLanguage(strLangName);
}

void uxMainWindowBase::on_skinChanged(QString strSkinName)
{
    // The frame's mask is renewed on a skin change, not just on a resize.
    updateWindowMask();
    StandardMenus::checkEntries(m_pMenuSkin, strSkinName);
    uxSettings::instance()->setCurrentSkin(strSkinName);
}

void uxMainWindowBase::on_homePage()
{
    ProductLinks::openHomePage();
}

void uxMainWindowBase::on_product()
{
    ProductLinks::openProductPage();
}

void uxMainWindowBase::on_package()
{
    ProductLinks::openPackagePage();
}

void uxMainWindowBase::on_onlineHelp()
{
    ProductLinks::openOnlineHelp();
}

void uxMainWindowBase::on_support()
{
    // Mirrors the test in appendStandardMenus(): with state 0 the entry exists for the feedback
    // dialog, so no page is opened.
    if (uxProductInfo::instance()->supportControlState() == 0)
        popFeedbackDlg(true);
    else
        ProductLinks::openSupportPage();
}

void uxMainWindowBase::on_contactus()
{
    ProductLinks::openContactMail();
}

QString uxMainWindowBase::localHelpPath(const QString& resources, const QString& language,
                                        const QString& manualFile)
{
    // With resources in /app/res, language en and no manual file, the page is
    // /app/res/help_en/help.html. A manual file of ../x.html cleans to /app/x.html, fails the test
    // and gives /app/res/help/help.html. Cleaning must come before the test, or the dots would
    // pass it; the slash added to the root keeps /app/res2 from matching. The fallback page is
    // returned without checking that it exists.
    const QString root = QDir::cleanPath(resources);
    const QString file = manualFile.trimmed();
    const QString path = QDir::cleanPath(
        file.isEmpty() ? root + QStringLiteral("/help_%1/help.html").arg(language) : root + "/" + file);
    // The product file names the page; it must not lead out of the resources.
    if (!path.startsWith(root + "/") || !QFileInfo(path).isFile())
        return root + QStringLiteral("/help/help.html");
    return path;
}

void uxMainWindowBase::on_manual()
{
    const QString path = localHelpPath(uxSrcMgr::resourcesPath(), uxSrcMgr::instance()->currentLanguage(),
                                       uxProductInfo::instance()->manualFile());
    ProductLinks::openManual(this, path);
}

void uxMainWindowBase::on_about()
{
    if (derivedProcShowAboutDialog())
        return;
    uxAboutDlg dialog(this);
    dialog.adjuestDlgSizeAndShow(window());
    // Blocks until the dialog is closed, so the dialog can live on the stack.
    dialog.exec();
}

void uxMainWindowBase::on_update()
{
}

void uxMainWindowBase::showUpdateDialog()
{
}

void uxMainWindowBase::onCancelUpdateCheck()
{
}

void uxMainWindowBase::onAppUpdateCheckResult(bool bNewVersion, QString strReason)
{
    // A result that arrives while interaction is disabled is dropped whole: an open update dialog
    // and the flag stay as they are.
    if (!m_bInteractionEnabled)
        return;
    if (m_pUpdateDialog)
        m_pUpdateDialog->accept();
    // The reason is shown just to a user who asked and when there is no new version; the notice of
    // a new one comes through on_uxClientVersion().
    if (!bNewVersion && m_bUserAskedUpdate)
        uxMessageBox::information(this, tr("Update Check"), strReason, QDialogButtonBox::Ok);
    m_bUserAskedUpdate = false;
}

void uxMainWindowBase::on_uxClientVersion(QString strlink)
{
    // A link given by the signal is used as it is, and in mode 1 the application also quits after
    // the notice. An empty link falls back to the product's page and leaves the quit flag
    // unchanged.
    if (!strlink.isEmpty()) {
        m_strNewVersionLink = strlink;
        if (Framework::mode() == 1)
            m_bQuitAfterNotice = true;
    } else {
        m_strNewVersionLink = uxProductInfo::instance()->productUrl();
    }
    on_uxClientVersionA();
}

void uxMainWindowBase::on_uxClientVersionA()
{
    // Waits for open popup dialogs by trying again after a second, without blocking the event
    // loop. The link and the quit flag are members, so they survive the wait, and the timer does
    // not fire if the window is destroyed meanwhile.
    if (uxDialogBase::getPopupDialogCount() > 0) {
        QTimer::singleShot(kNoticeRetryMs, this, &uxMainWindowBase::on_uxClientVersionA);
        return;
    }
    const int answer = uxMessageBox::question(
        this, uxProductInfo::instance()->productName(), tr("A new version is available.Please update ......"),
        QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
    if (answer == QDialogButtonBox::Ok)
        uxUrlOpener::openWebUrl(m_strNewVersionLink);
    // Applies to either answer, after the link has been opened. exit() makes the event loop return
    // rather than ending the process on the spot.
    if (m_bQuitAfterNotice)
        QCoreApplication::exit(0);
}
