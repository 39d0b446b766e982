#include "FrameworkTestSupport.h"
#include "uxAboutDlg.h"
#include "uxMacTitleBar.h"
#include "uxMainWindowBase.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Screenshots land beside the test program, to be looked at after a run.
QString shotPath(const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
}

class SkinScreenshotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        uxSrcMgr* resources = uxSrcMgr::instance();
        if (!resources->isSkinInstalled("Default"))
            GTEST_SKIP() << "the Default skin is not in the built tree";
        resources->setCurrentSkin("Default");
        loadTestProduct();
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

} // namespace

TEST_F(SkinScreenshotTest, MessageBoxUnderTheDefaultSkin)
{
    uxMessageBox box;
    box.setMsgTitle("Video Converter");
    box.setLabelInfo("The file could not be read. Choose another file or check that the disc is inserted.");
    box.setIcon(uxMessageBox::Warning);
    box.setButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box.setDefaultButton(QDialogButtonBox::Ok);
    box.adjustSize();
    box.show();
    QCoreApplication::processEvents();

    // The skin reached the frame, the icons and the title bar.
    EXPECT_EQ(box.widgetFrame()->maskMargin(), QStringLiteral("6,6,6,6"));
    EXPECT_FALSE(box.iconWarning().isNull());
    EXPECT_FALSE(box.mask().isEmpty());
    EXPECT_GE(box.widgetFrame()->titleBar()->height(), 28);

    const QImage shot = box.grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("messagebox")));
    const QWidget* band = box.findChild<QWidget*>("frmButtonBoxBackGround");
    const QPoint inBand = band->mapTo(&box, QPoint(5, band->height() / 2));
    EXPECT_EQ(shot.pixelColor(inBand), QColor("#eceef1"));
    // The window's corners are cut away by the mask.
    EXPECT_FALSE(box.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(box.mask().contains(QPoint(box.width() / 2, box.height() / 2)));
}

TEST_F(SkinScreenshotTest, AboutDialogUnderTheDefaultSkin)
{
    uxAboutDlg dialog;
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.linkFontColor(), QColor("#2f80ed"));
    const QImage shot = dialog.grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("about")));
    EXPECT_FALSE(dialog.findChild<QLabel*>("lblAboutImage")->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(SkinScreenshotTest, MainWindowBaseUnderTheDefaultSkin)
{
    uxMainWindowBase window;
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* client = new QFrame(&window);
    client->setObjectName("uxMainWindowClient");
    auto* inner = new QVBoxLayout(client);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(client);
    inner->addWidget(bar);
    inner->addStretch();
    outer->addWidget(client);
    window.appendStandardMenus(bar);
    window.postCreateDerivedMainWindow(true, true, bar);
    window.resize(480, 240);
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(window.LinkDefaultColor(), QColor("#2f80ed"));
    EXPECT_EQ(bar->window(), &window);
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("mainwindowbase")));
    // The background frame paints the skin's window colour below the menus.
    EXPECT_EQ(shot.pixelColor(window.width() / 2, window.height() - 20), QColor("#f4f5f7"));
}
