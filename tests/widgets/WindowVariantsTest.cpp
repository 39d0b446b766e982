/*
 * Checks the wrappers that put a skinned frame and title bar around an ordinary content window. A
 * wrapper is given its content once through setContentWindow(), takes title and button hints from
 * it, and passes closing on to it, so the content can keep both open. The tests also cover the
 * flag merging as a plain function and the uxWidgetBase that builds its frame through
 * postCreateDerivedWidget(). Most work on unshown windows, and those that need layout or painting
 * show them and run the event loop first.
 */
#include "SkinnedWindowTest.h"
#include "WidgetTestHelpers.h"
#include "WindowWrapping.h"
#include "uxDialogEx.h"
#include "uxMacTitleBar.h"
#include "uxWidgetBase.h"
#include "uxWidgetEx.h"
#include "uxWidgetFrame.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WidgetTest;

namespace {

// A content window that can refuse to close.
class Refusing : public QWidget
{
public:
    // Starts out refusing; a test clears it to let the next close through.
    bool refuse = true;

protected:
    // An ignored close event makes QWidget::close() return false, and that is the answer the
    // wrapper has to respect.
    void closeEvent(QCloseEvent* event) override
    {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Made without a parent, so a wrapper can take it over; a test that does not hand it over deletes
// it itself. The line edit is there to receive keys and the button to show what happens to focus
// and autoDefault.
QDialog* dialogContent(Qt::WindowFlags flags = Qt::Dialog | Qt::WindowCloseButtonHint)
{
    auto* content = new QDialog(nullptr, flags);
    content->setWindowTitle("Content");
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLineEdit(content));
    layout->addWidget(new QPushButton("Go", content));
    return content;
}

// Asks isHidden() because isVisible() is false for every child of a window not yet shown. The
// window must already have its frame, and the title bar a button of that name.
bool buttonShown(QWidget* window, const char* name)
{
    auto* frame = window->findChild<uxWidgetFrame*>();
    auto* button = frame->titleBar()->findChild<QToolButton*>(name);
    return !button->isHidden();
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WindowVariantsTest : public SkinnedWindowTest
{
};

} // namespace

TEST(WindowWrapping, MergesTheContentsButtonHints)
{
    // The minimize hint is there to be lost: the wrapper's own button hints give way to the
    // content's, while its window type and frameless hint stay.
    const Qt::WindowFlags own = Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint;
    // Dialog and Tool are window types and are not taken over, and neither is the title hint.
    // Stay-on-top passes from the content only when the third argument allows it.
    struct Case
    {
        Qt::WindowFlags content;
        bool staysOnTop;
        Qt::WindowFlags merged;
    } cases[] = {
        {Qt::Dialog | Qt::WindowCloseButtonHint, true,
         Qt::Window | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint},
        {Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint, false,
         Qt::Window | Qt::FramelessWindowHint | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint},
        {Qt::WindowStaysOnTopHint, true, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint},
        {Qt::WindowStaysOnTopHint, false, Qt::Window | Qt::FramelessWindowHint},
        {Qt::Tool | Qt::WindowTitleHint, true, Qt::Window | Qt::FramelessWindowHint},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowWrapping::mergedFlags(own, c.content, c.staysOnTop), c.merged) << int(c.content);
    // A stay-on-top hint that the wrapper already has survives a content without one; just the
    // minimize hint goes.
    EXPECT_EQ(WindowWrapping::mergedFlags(own | Qt::WindowStaysOnTopHint, Qt::Widget, true),
              (own & ~Qt::WindowMinimizeButtonHint) | Qt::WindowStaysOnTopHint);
}

TEST_F(WindowVariantsTest, EscapeInADialogExRejectsContentAndWrapper)
{
    uxDialogEx wrapper;
    QDialog* content = dialogContent();
    ASSERT_TRUE(wrapper.setContentWindow(content, true));
    QSignalSpy contentRejected(content, &QDialog::rejected);
    QSignalSpy wrapperRejected(&wrapper, &QDialog::rejected);
    wrapper.show();
    content->show();
    // A QLineEdit leaves Escape unhandled, so the key travels up to the content dialog, which
    // rejects itself; the wrapper must then follow.
    QTest::keyClick(content->findChild<QLineEdit*>(), Qt::Key_Escape);
    EXPECT_EQ(contentRejected.count(), 1);
    // The content must be rejected exactly once, but the wrapper may report it more than once on
    // its way to closing.
    EXPECT_GE(wrapperRejected.count(), 1);
    EXPECT_EQ(wrapper.result(), int(QDialog::Rejected));
    EXPECT_FALSE(wrapper.isVisible());
}

TEST_F(WindowVariantsTest, ASecondContentIsRefused)
{
    uxDialogEx dialog;
    // A null content is refused and does not use up the one place, as the next call shows.
    EXPECT_FALSE(dialog.setContentWindow(nullptr, true));
    QDialog* first = dialogContent();
    ASSERT_TRUE(dialog.setContentWindow(first, true));
    QDialog second;
    EXPECT_FALSE(dialog.setContentWindow(&second, true));
    EXPECT_EQ(dialog.contentWindow(), first);
    // A refused window must not be reparented; this one lives on the stack, and a parent would try
    // to delete it.
    EXPECT_EQ(second.parent(), nullptr);
    EXPECT_NE(dialog.findChild<QFrame*>("uxDialogExClient"), nullptr);

    uxWidgetEx widget;
    auto* content = new QWidget;
    // Passing false leaves the title bar hidden, which is checked below.
    ASSERT_TRUE(widget.setContentWindow(content, false));
    // Given the wrapper as parent from the start, so the refused widget is still freed with it.
    EXPECT_FALSE(widget.setContentWindow(new QWidget(&widget), false));
    EXPECT_EQ(widget.contentWindow(), content);
    EXPECT_TRUE(widget.widgetFrame()->titleBar()->isHidden());
    EXPECT_NE(widget.findChild<QFrame*>("uxWidgetExClient"), nullptr);
}

TEST_F(WindowVariantsTest, TitleButtonsAndStaysOnTopFollowTheContent)
{
    uxDialogEx dialog;
    QDialog* content = dialogContent(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(dialog.setContentWindow(content, true));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Content"));
    // The title is followed after wrapping too, not just copied once, and it reaches both the
    // window and the title bar.
    content->setWindowTitle("Renamed");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Renamed"));
    EXPECT_EQ(dialog.widgetFrame()->titleBar()->title(), QStringLiteral("Renamed"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(buttonShown(&dialog, "btnClose"));
    EXPECT_FALSE(buttonShown(&dialog, "btnMinimize"));
    EXPECT_FALSE(buttonShown(&dialog, "btnMaximize"));

    uxWidgetEx widget;
    // The two wrappers differ here: uxDialogEx takes stay-on-top from its content, while
    // uxWidgetEx drops it and takes only the button hints.
    auto* plain = new QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint);
    ASSERT_TRUE(widget.setContentWindow(plain, true));
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(buttonShown(&widget, "btnClose"));
}

TEST_F(WindowVariantsTest, AContentThatRefusesToCloseKeepsTheWrapperOpen)
{
    uxWidgetEx widget;
    auto* content = new Refusing;
    ASSERT_TRUE(widget.setContentWindow(content, true));
    widget.show();
    EXPECT_FALSE(widget.close());
    EXPECT_TRUE(widget.isVisible());
    content->refuse = false;
    // The earlier refusal leaves nothing behind, so the same wrapper closes as soon as its content
    // agrees.
    EXPECT_TRUE(widget.close());
    EXPECT_FALSE(widget.isVisible());

    uxDialogEx dialog;
    auto* refusing = new Refusing;
    ASSERT_TRUE(dialog.setContentWindow(refusing, true));
    dialog.show();
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(WindowVariantsTest, PrevSetContentWindowTakesFocusFromPushButtons)
{
    uxDialogEx dialog;
    QDialog* content = dialogContent();
    EXPECT_FALSE(dialog.prevSetContentWindow(nullptr));
    EXPECT_TRUE(dialog.prevSetContentWindow(content));
    // A push button inside a QDialog is autoDefault unless told otherwise, so the false below is
    // the work of the call and not the starting state.
    auto* button = content->findChild<QPushButton*>();
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button->autoDefault());
    // The preparing step does not take ownership, so the content is still the test's to delete.
    delete content;
}

TEST_F(WindowVariantsTest, WidgetBaseFlags)
{
    uxWidgetBase defaulted;
    // Read through the property, which is where the flags with the added hint are reported.
    EXPECT_EQ(defaulted.property("windowFlags").toInt(),
              int(Qt::WindowCloseButtonHint | Qt::FramelessWindowHint));
    // The same value as a bare number, 0x08000000 | 0x800, which fixes the integer form of the
    // property.
    EXPECT_EQ(defaulted.property("windowFlags").toInt(), 0x08000800);

    QSignalSpy changed(&defaulted, &uxWidgetBase::windowFlagsChanged);
    defaulted.setWindowFlags(Qt::Window);
    ASSERT_EQ(changed.count(), 1);
    // The new flags replace the old ones, so the close hint is gone, but the frameless hint is
    // added to whatever is passed.
    EXPECT_EQ(changed.at(0).at(0).toInt(), int(Qt::Window | Qt::FramelessWindowHint));
    EXPECT_EQ(defaulted.property("windowFlags").toInt(), int(Qt::Window | Qt::FramelessWindowHint));

    QSignalSpy changedEx(&defaulted, &uxWidgetBase::windowFlagsExChanged);
    EXPECT_EQ(defaulted.windowFlagsEx(), 0);
    defaulted.setWindowFlagsEx(1);
    EXPECT_EQ(defaulted.windowFlagsEx(), 1);
    EXPECT_EQ(changedEx.count(), 1);

    // Flags given to the constructor get the frameless hint in the same way.
    uxWidgetBase given(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(given.property("windowFlags").toInt(),
              int(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::FramelessWindowHint));
}

TEST_F(WindowVariantsTest, WidgetBaseWithoutAClientFrameHidesItsTitleBar)
{
    uxWidgetBase bare;
    // There is no client frame to hold the title bar, so it is created but kept hidden. Showing
    // the window then checks that it can be laid out without one.
    bare.postCreateDerivedWidget(true, true, nullptr);
    ASSERT_NE(bare.widgetFrame(), nullptr);
    EXPECT_TRUE(bare.widgetFrame()->titleBar()->isHidden());
    bare.resize(200, 100);
    bare.show();
    QCoreApplication::processEvents();

    uxWidgetBase formed;
    auto* outer = new QVBoxLayout(&formed);
    auto* client = new QFrame(&formed);
    // This name, the one uxWidgetEx uses for its client, and the layout must be in place before
    // postCreateDerivedWidget() runs.
    client->setObjectName("uxWidgetExClient");
    auto* inner = new QVBoxLayout(client);
    inner->addWidget(new QLineEdit(client));
    outer->addWidget(client);
    formed.postCreateDerivedWidget(true, true, nullptr);
    // Although no client was passed, the title bar is found at the top of the named frame's
    // layout, ahead of the line edit.
    EXPECT_EQ(inner->itemAt(0)->widget(), formed.widgetFrame()->titleBar());
    EXPECT_FALSE(formed.widgetFrame()->titleBar()->isHidden());
}

TEST_F(WindowVariantsTest, InitialSizeOfADialogExIsTakenOnce)
{
    uxDialogEx dialog;
    ASSERT_TRUE(dialog.setContentWindow(dialogContent(), true));
    dialog.setInitialSize(QSize(420, 260));
    dialog.show();
    // The size is read after pending events, so work put off until the window is shown has been
    // done.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.size(), QSize(420, 260));
    // The initial size must not come back after the user or the program has resized the window.
    dialog.resize(440, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.size(), QSize(440, 300));
}

TEST_F(WindowVariantsTest, ScreenshotOfAWrappedDialogUnderTheDefaultSkin)
{
    // Colours and window shape come from the skin, so without it the checks below would say
    // nothing about the wrapper.
    if (!hasDefaultSkin())
        GTEST_SKIP() << "the Default skin is not in the built tree";
    uxDialogEx dialog;
    ASSERT_TRUE(dialog.setContentWindow(dialogContent(), true));
    dialog.resize(320, 160);
    dialog.show();
    QCoreApplication::processEvents();
    const QImage shot = screenshot(&dialog, "dialogex");
    // A blank or unskinned grab would hold only a few colours.
    EXPECT_GT(distinctColours(shot), 20);
    // QWidget::mask() is empty until a mask is set, so this shows that the skin gave the window a
    // shape.
    EXPECT_FALSE(dialog.mask().isEmpty());
}
