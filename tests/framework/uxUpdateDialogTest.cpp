/*
 * Checks the update prompt: its web view must stay passive and pass web links on, and its result
 * must tell whether the download page is wanted. Whether the update is compulsory comes from the
 * minimum version in the shared uxSettings object, which has to be set before the dialog is
 * constructed.
 */
#include "uxUpdateDialog.h"
#include "FrameworkTestSupport.h"
#include "uxSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtWebKit/QWebSettings>
#include <QtWebKitWidgets/QWebPage>
#include <QtWebKitWidgets/QWebView>
#include <gtest/gtest.h>

namespace {
// The minimum version lives in a singleton, so it is cleared before and after each test. A value
// left behind would make later dialogs compulsory.
class uxUpdateDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        loadTestProduct();
        uxSettings::instance()->setAppForceMinVersion(QString());
    }
    void TearDown() override { uxSettings::instance()->setAppForceMinVersion(QString()); }
};
} // namespace

TEST_F(uxUpdateDialogTest, WebViewRunsNoScriptsOrPluginsAndHandsLinksToTheBrowser)
{
    UrlCatcher catcher;
    uxUpdateDialog dialog;
    QWebView* view = dialog.webView();
    EXPECT_FALSE(view->settings()->testAttribute(QWebSettings::JavascriptEnabled));
    EXPECT_FALSE(view->settings()->testAttribute(QWebSettings::PluginsEnabled));
    EXPECT_EQ(view->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);

    // Kept to show that a link, whether opened or refused, never navigates the view itself.
    const QUrl before = view->url();
    emit view->linkClicked(QUrl("https://127.0.0.1/notes"));
    emit view->linkClicked(QUrl("file:///etc/passwd"));
    // Only the https link arrives, and the file link is dropped.
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl("https://127.0.0.1/notes"));
    EXPECT_EQ(view->url(), before);
}

TEST_F(uxUpdateDialogTest, ChoicesAndCompulsoryUpdate)
{
    {
        uxUpdateDialog dialog;
        EXPECT_TRUE(dialog.findChild<QPushButton*>("btnRemindMeLater")->isEnabled());
        // exec() blocks, so the click is queued first and fires inside the dialog's loop.
        QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>("btnRemindMeLater")->click(); });
        EXPECT_EQ(dialog.exec(), 0);
        EXPECT_FALSE(dialog.isNeededPopDowloadUrl());
        // The same dialog runs again, so the earlier refusal must not stick: the answer changes
        // from false to true.
        QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>("btnUpdateNow")->click(); });
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_TRUE(dialog.isNeededPopDowloadUrl());
    }
    uxSettings::instance()->setAppForceMinVersion("9.0.0");
    uxUpdateDialog forced;
    EXPECT_FALSE(forced.findChild<QPushButton*>("btnRemindMeLater")->isEnabled());
    EXPECT_EQ(forced.findChild<QLabel*>("label")->text(),
              QStringLiteral("You have to update this program for the regular usage."));
    // Closing the window is no way out of a compulsory update, and the download page is still
    // wanted.
    QTimer::singleShot(0, &forced, [&] { forced.close(); });
    forced.exec();
    EXPECT_TRUE(forced.isNeededPopDowloadUrl());

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&forced, &change);
    EXPECT_EQ(forced.findChild<QLabel*>("label")->text(),
              QStringLiteral("A new version is available.Would you like to update now?"));
}
