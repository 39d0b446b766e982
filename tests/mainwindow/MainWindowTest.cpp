/*
 * Builds real main windows and checks what a user meets first: the fixed texts, the profile chosen
 * by default, the menu texts after a language change and the widget that gets the focus. Tests
 * that need the product's catalogue keep one order: tree resources, then the product info parsed
 * from them, then the window. Resource path, language and product info are process-wide state
 * behind singletons, so those tests reset the path override at their end.
 */
#include "MainWindow.h"
#include "FfFileInputFilter.h"
#include "FfProfileBox.h"
#include "FfProfileGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "ListTestSupport.h"
#include "MainWindowBase.h"
#include "TestEnv.h"
#include "ui_MainWindow.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(MainWindow, FormKeepsItsFixedTextsAcrossLanguageChanges)
{
    MainWindow w;
    Ui::MainWindow* ui = w.ui();
    EXPECT_EQ(w.objectName(), "MainWindow");
    EXPECT_EQ(ui->actionTrim->text(), "C&lip");
    EXPECT_EQ(ui->actionTrim2->text(), "&Trim");
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the texts below are those left by the
    // window's handling of the change.
    QCoreApplication::sendEvent(&w, &change);
    EXPECT_EQ(w.windowTitle(), "Video Converter");
    EXPECT_TRUE(ui->btnCUDAFlag->text().isEmpty());
    EXPECT_TRUE(ui->btnProfileSetting->text().isEmpty());
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "Clip", "&Tools", "&Help"}));
    EXPECT_GE(ui->centralWidget->minimumWidth(), 980);
}

TEST(MainWindow, ProfileBoxOffersTheCatalogueWithTheProductsDefault)
{
    ListTestSupport::useTreeResources();
    uxProductInfo::instance()->parseProductExtendInfoContent(
        uxSrcMgr::instance()->productExtendInfoContent());
    MainWindow w;
    FfProfileBox* box = w.ui()->cmbProfile;
    ASSERT_EQ(box->profileModel(), w.profileModel());
    FfProfileItem* chosen = w.profileModel()->profileByModelIndex(box->currentItemIndex());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->profileID(), 201);
    // The model is a tree with items below their groups, so the parent of the chosen index stands
    // for the item's group.
    EXPECT_EQ(w.profileModel()->groupByModelIndex(box->currentItemIndex().parent())->groupID(), 10);
    EXPECT_EQ(w.profileModel()->defaultIndex(), box->currentItemIndex());
    EXPECT_TRUE(w.fileInputFilter()->isInputFileExtSupported("mkv"));
    // The product turns the acceleration flags off.
    EXPECT_FALSE(w.profileModel()->cudaShow());
    EXPECT_FALSE(w.profileModel()->atiShow());
    uxSrcMgr::setResourcesPathOverride(QString());
}

namespace {

// The text of every entry of the menus, submenus included, but the choices
// that name a language or a skin in its own words.
QList<QPair<QAction*, QString>> menuTexts(const QList<QAction*>& actions)
{
    QList<QPair<QAction*, QString>> texts;
    for (QAction* a : actions) {
        if (a->isSeparator() || (a->isCheckable() && a->data().type() == QVariant::String))
            continue;
        // An entry goes in before the entries of its submenu. This depth-first order lets two
        // lists taken at different times be compared position by position.
        texts << qMakePair(a, a->text());
        if (a->menu())
            texts << menuTexts(a->menu()->actions());
    }
    return texts;
}

} // namespace

// Exit and About once stayed English in a German window.
TEST(MainWindow, EveryMenuEntryFollowsTheLanguage)
{
    ListTestSupport::useTreeResources();
    uxSrcMgr* resources = uxSrcMgr::instance();
    uxProductInfo::instance()->parseProductExtendInfoContent(resources->productExtendInfoContent());
    // The window as start-up makes it, with the standard menus of its base.
    MainWindowBase base;
    QMenuBar* bar = static_cast<MainWindow*>(base.UserWindow())->menuBar();
    const QList<QPair<QAction*, QString>> english = menuTexts(bar->actions());
    resources->setCurrentLanguage("de");
    // Runs the events queued by the language switch, so that widgets told of it through the event
    // queue have their new texts before these are read.
    QCoreApplication::processEvents();
    const QString language = resources->currentLanguage();
    const QList<QPair<QAction*, QString>> german = menuTexts(bar->actions());
    resources->setCurrentLanguage("en");
    QCoreApplication::processEvents();
    uxSrcMgr::setResourcesPathOverride(QString());

    // Checked after English and the resource path are back: a failed ASSERT leaves the test at
    // once and would otherwise hand German on to later tests.
    ASSERT_EQ(language, "de");

    ASSERT_EQ(german.size(), english.size());
    QStringList texts;
    for (const auto& entry : english)
        texts << entry.second;
    EXPECT_TRUE(texts.contains("E&xit") && texts.contains("&About...")) << texts.join(", ").toStdString();
    // Words German shares with English.
    const QStringList same = {"3&D", "&Audio", "&Support"};
    for (int i = 0; i < english.size(); ++i) {
        // The same QAction must stand at the same position, so that the two texts compared below
        // belong to one entry.
        ASSERT_EQ(german[i].first, english[i].first);
        if (english[i].second.isEmpty() || same.contains(english[i].second))
            continue;
        EXPECT_NE(german[i].second.toStdString(), english[i].second.toStdString())
            << "stays English in German";
    }
}

// A newcomer starts with Add File: the read-only destination, which took
// the focus, took no typing.
TEST(MainWindow, ShowingAnEmptyListGivesAddFileTheFocus)
{
    ListTestSupport::useTreeResources();
    uxProductInfo::instance()->parseProductExtendInfoContent(
        uxSrcMgr::instance()->productExtendInfoContent());
    MainWindow w;
    w.show();
    ASSERT_TRUE(TestEnv::waitFor([&] { return w.isVisible(); }));
    // focusWidget() of a window names the child that would get the focus on activation, so the
    // check does not depend on the platform activating the window.
    EXPECT_EQ(w.focusWidget(), w.ui()->btnAddVideo)
        << (w.focusWidget() ? w.focusWidget()->objectName().toStdString() : "no focus");
    EXPECT_NE(w.focusWidget(), w.ui()->editDestination);
    uxSrcMgr::setResourcesPathOverride(QString());
}
