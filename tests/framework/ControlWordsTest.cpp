/*
 * Checks what the skinned windows and dialog buttons tell and show the user: title bar buttons
 * must carry names, and dialog buttons must carry no stock icons. The name test runs inside the
 * current process. The icon test needs the xcb platform, which a running QApplication cannot
 * switch to, so it starts an X server and runs this same executable again, filtered to
 * ControlWordsChild. An environment variable tells that child test to do its work.
 */
#include "ControlWords.h"
#include "FrameworkTestSupport.h"
#include "TestEnv.h"
#include "XServer.h"
#include "uxInputDialog.h"
#include "uxMacStyle.h"
#include "uxMainWindowBase.h"
#include "uxMessageBox.h"
#include "uxWinTitleBar.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Set for the child process by the parent test; without it ControlWordsChild skips itself in an
// ordinary run.
const char kPicturesChild[] = "VC_BUTTON_PICTURES_CHILD";

// Passes when silentControls lists nothing; otherwise the failure prints the listed controls, one
// per line, under the window's label.
void expectTitleButtonsNamed(QWidget* window, const char* what)
{
    const QStringList silent = ControlWords::silentControls(window);
    EXPECT_TRUE(silent.isEmpty()) << what << ":\n" << silent.join("\n").toStdString();
}

} // namespace

// The skinned windows draw their own title bars; a screen reader lists their
// buttons, which show pictures only, by the names they carry.
TEST(ControlWords, TitleBarButtonsAreNamedInEveryLanguageChange)
{
    // Factories rather than finished windows, so that each window is built in its own turn of the
    // loop and deleted before the next one.
    const struct
    {
        const char* what;
        std::function<QWidget*()> make;
    } windows[] = {
        {"main window", [] { return new uxMainWindowBase; }},
        {"message box", [] { return new uxMessageBox; }},
        {"input dialog",
         [] {
             auto* d = new uxInputDialog;
             d->setLabelText("Profile name:");
             return d;
         }},
        {"window title bar", [] { return new uxWinTitleBar; }},
    };
    for (const auto& w : windows) {
        std::unique_ptr<QWidget> window(w.make());
        expectTitleButtonsNamed(window.get(), w.what);
        // Sent by hand to the descendants and then to the window itself, so that handlers which
        // set their texts again run at once. The names must still be there afterwards.
        QEvent change(QEvent::LanguageChange);
        for (QWidget* child : window->findChildren<QWidget*>())
            QCoreApplication::sendEvent(child, &change);
        QCoreApplication::sendEvent(window.get(), &change);
        expectTitleButtonsNamed(window.get(), w.what);
    }
}

// The stock pictures come from the desktop theme, which the offscreen
// platform does not have; the X platform's generic theme does.
TEST(ControlWords, DialogButtonsShowNoStockPicturesUnderTheApplicationStyle)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    XServer x;
    ASSERT_TRUE(x.start());
    QString log;
    const int code = TestEnv::run(
        QCoreApplication::applicationFilePath(), {"--gtest_filter=ControlWordsChild.*"}, &log, 60000,
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), QString(kPicturesChild) + "=1"});
    EXPECT_EQ(code, 0) << log.toStdString();
    // The exit code is not enough, since a skipped test or a filter that matches nothing also ends
    // with 0. This line of the log shows that one test really passed.
    EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();
}

TEST(ControlWordsChild, Run)
{
    if (!qEnvironmentVariableIsSet(kPicturesChild))
        GTEST_SKIP() << "runs as a child process of the button picture test";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // QApplication takes ownership of the style.
    QApplication::setStyle(new uxMacStyle);

    uxMessageBox question;
    question.setButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    uxMessageBox information;
    information.setButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QMessageBox platformBox(QMessageBox::Question, "Title", "Text", QMessageBox::Yes | QMessageBox::No);
    QDialogButtonBox plain(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Two boxes of the application and two plain Qt ones, so the rule is also checked where no
    // class of our own is involved.
    for (QWidget* window : std::initializer_list<QWidget*>{&question, &information, &platformBox, &plain}) {
        window->show();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            EXPECT_TRUE(button->icon().isNull())
                << button->text().toStdString() << " of " << window->metaObject()->className();
        }
        window->hide();
    }
}
