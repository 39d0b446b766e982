#include "MainWindow.h"
#include "FfFileInputFilter.h"
#include "FfProfileBox.h"
#include "FfProfileGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "ListTestSupport.h"
#include "ui_MainWindow.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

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
    EXPECT_EQ(w.profileModel()->groupByModelIndex(box->currentItemIndex().parent())->groupID(), 10);
    EXPECT_EQ(w.profileModel()->defaultIndex(), box->currentItemIndex());
    EXPECT_TRUE(w.fileInputFilter()->isInputFileExtSupported("mkv"));
    // The product turns the acceleration flags off.
    EXPECT_FALSE(w.profileModel()->cudaShow());
    EXPECT_FALSE(w.profileModel()->atiShow());
    uxSrcMgr::setResourcesPathOverride(QString());
}
