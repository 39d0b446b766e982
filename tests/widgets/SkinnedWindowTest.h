/*
 * Loads the test product before each test and selects the Default skin where it is installed;
 * afterwards the application's style sheet is cleared so that the skin does not reach later tests.
 */
#pragma once

#include "FrameworkTestSupport.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <gtest/gtest.h>

// Framework windows under the installation's Default skin, with the test product.
class SkinnedWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        loadTestProduct();
        uxSrcMgr* resources = uxSrcMgr::instance();
        if (resources->isSkinInstalled("Default"))
            resources->setCurrentSkin("Default");
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    static bool hasDefaultSkin() { return uxSrcMgr::instance()->isSkinInstalled("Default"); }
};
