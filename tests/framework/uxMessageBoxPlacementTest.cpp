#include "TestEnv.h"
#include "XServer.h"
#include "uxInputDialog.h"
#include "uxMessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const char kChild[] = "VC_BOX_PLACEMENT_CHILD";

// Where the X server has put a window: asked on a connection of our own, so
// what Qt believes does not count.
class XGeometry
{
public:
    XGeometry() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XGeometry() { xcb_disconnect(m_connection); }
    bool ok() const { return m_connection && !xcb_connection_has_error(m_connection); }

    QRect of(QWidget* window) const
    {
        const auto id = xcb_window_t(window->winId());
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr), &std::free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(m_connection,
                                            xcb_translate_coordinates(m_connection, id, root, 0, 0), nullptr),
            &std::free);
        if (!size || !at)
            return QRect();
        return QRect(at->dst_x, at->dst_y, size->width, size->height);
    }

private:
    xcb_connection_t* m_connection;
};

XGeometry* g_x = nullptr;
QRect g_boxAt;

// Whether Qt's idea of the window's frame has caught up with the server's.
// Under openbox Qt's idea of a dialog's frame can stay stale: the program
// places boxes by the server's, and the test reads every place from it.
::testing::AssertionResult qtAgreesWithServer(QWidget* window)
{
    if (QTest::qWaitFor([window] { return window->frameGeometry() == g_x->of(window); }, 5000))
        return ::testing::AssertionSuccess();
    const QRect qt = window->frameGeometry(), server = g_x->of(window);
    return ::testing::AssertionFailure() << "Qt has it at " << qt.x() << "," << qt.y() << " " << qt.width()
                                         << "x" << qt.height() << ", the server at " << server.x() << ","
                                         << server.y() << " " << server.width() << "x" << server.height();
}

// Where the server shows the window once the window manager is done with it.
// A manager places a window before it maps it, so once the window is exposed
// only moves still on their way remain: the program's own (a dialog keeps
// its place on its first exposure) and the manager's answer to it. Qt takes
// its own move at once and the manager's answer as it arrives, so the window
// is placed when Qt and the server agree on where it stands.
QRect settledPlace(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return QRect();
    qtAgreesWithServer(window);
    return g_x->of(window);
}

// Notes where the box is once the server shows it, then answers it.
void lookAndAnswer(uxMessageBox* box)
{
    QTimer::singleShot(0, box, [box] {
        g_boxAt = settledPlace(box);
        box->done(QDialogButtonBox::Ok);
    });
}

::testing::AssertionResult centredOver(const QRect& window, const QRect& owner)
{
    if (window.isEmpty())
        return ::testing::AssertionFailure() << "never shown";
    const QPoint off = window.center() - owner.center();
    if (off.manhattanLength() <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at " << window.x() << "," << window.y() << " " << window.width() << "x" << window.height()
           << ", centre off the owner's at " << owner.center().x() << "," << owner.center().y() << " by "
           << off.x() << "," << off.y();
}

void showPlaced(QWidget& window, const QRect& geometry)
{
    window.setGeometry(geometry);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(qtAgreesWithServer(&window));
}

} // namespace

// The offscreen platform places nothing; a real X server shows where a box
// goes. A reparenting window manager (openbox) once left boxes in the
// screen's top-left corner, and Qt believing a dialog stood there.
TEST(uxMessageBoxPlacement, ABoxCentresOverItsParentOrWhereTheUserLooksWhenTheParentIsHidden)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    for (const bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "under openbox" : "without a window manager");
        XServer x;
        ASSERT_TRUE(x.start("1600x1000x24"));
        if (manager) {
            ASSERT_TRUE(x.startWindowManager()) << "openbox is needed";
        }
        QString log;
        const int code = TestEnv::run(
            QCoreApplication::applicationFilePath(), {"--gtest_filter=uxMessageBoxPlacementChild.*"}, &log,
            120000, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), QString(kChild) + "=1"});
        EXPECT_EQ(code, 0) << log.toStdString();
        EXPECT_TRUE(log.contains("[  PASSED  ] 2 tests")) << log.toStdString();
    }
}

TEST(uxMessageBoxPlacementChild, Run)
{
    if (!qEnvironmentVariableIsSet(kChild))
        GTEST_SKIP() << "runs as a child process of the placement test";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    XGeometry x;
    ASSERT_TRUE(x.ok());
    g_x = &x;
    uxMessageBox::setRunHook(lookAndAnswer);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    enum Parent
    {
        Shown,
        Hidden,
        None
    };
    enum Reference
    {
        TheParent,
        TheOther,
        TheScreen
    };
    const struct
    {
        const char* what;
        Parent parent;
        bool otherShown;
        Reference centre;
    } cases[] = {
        {"a shown parent", Shown, false, TheParent},
        {"a shown parent beside another window", Shown, true, TheParent},
        {"a hidden parent while another window is active", Hidden, true, TheOther},
        {"a hidden parent and nothing else shown", Hidden, false, TheScreen},
        {"no parent while another window is active", None, true, TheOther},
        {"no parent and nothing shown", None, false, TheScreen},
    };
    // The fault came in some runs only.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            // Frameless as the program's windows are, so that what the user
            // sees of them is what the server reports.
            QWidget parent(nullptr, Qt::FramelessWindowHint);
            QWidget other(nullptr, Qt::FramelessWindowHint);
            if (c.parent != None)
                showPlaced(parent, QRect(60, 50, 560, 420));
            if (c.otherShown) {
                showPlaced(other, QRect(700, 300, 420, 300));
                other.activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&other] { return QApplication::activeWindow() == &other; }));
            }
            if (c.parent == Hidden)
                parent.hide();
            const QRect expected =
                c.centre == TheParent ? x.of(&parent) : (c.centre == TheOther ? x.of(&other) : screen);

            g_boxAt = QRect();
            uxMessageBox::information(c.parent == None ? nullptr : &parent, "Title",
                                      "Conversion is completed.", QDialogButtonBox::Ok, QDialogButtonBox::Ok,
                                      QDialogButtonBox::Cancel);
            ASSERT_FALSE(g_boxAt.isEmpty()) << c.what << ": the box never showed";
            const QPoint off = g_boxAt.center() - expected.center();
            EXPECT_LE(off.manhattanLength(), 4)
                << c.what << " (round " << round << "): box at " << g_boxAt.x() << "," << g_boxAt.y() << " "
                << g_boxAt.width() << "x" << g_boxAt.height() << ", expected centre " << expected.center().x()
                << "," << expected.center().y();
        }
    }
    uxMessageBox::setRunHook(nullptr);
    g_x = nullptr;
}

// A run's windows in the order a user meets them: a dialog over the main
// window, a box over that dialog, a box after a box, and a dialog opened as
// its owner hid (the main window while a conversion runs).
TEST(uxMessageBoxPlacementChild, DialogsAndTheBoxesOverThem)
{
    if (!qEnvironmentVariableIsSet(kChild))
        GTEST_SKIP() << "runs as a child process of the placement test";
    XGeometry x;
    ASSERT_TRUE(x.ok());
    g_x = &x;
    uxMessageBox::setRunHook(lookAndAnswer);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QWidget main(nullptr, Qt::FramelessWindowHint);
        showPlaced(main, QRect(300, 230, 980, 540));
        const QRect mainAt = settledPlace(&main);

        uxInputDialog dialog(&main);
        dialog.show();
        const QRect dialogAt = settledPlace(&dialog);
        EXPECT_TRUE(centredOver(dialogAt, mainAt)) << "a dialog over its window";
        for (const char* what : {"a box over a dialog", "a box after a box"}) {
            g_boxAt = QRect();
            uxMessageBox::information(&dialog, "Title", "Conversion is completed.", QDialogButtonBox::Ok,
                                      QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
            EXPECT_TRUE(centredOver(g_boxAt, dialogAt)) << what;
        }
        dialog.hide();

        main.hide();
        uxInputDialog run(&main);
        run.show();
        EXPECT_TRUE(centredOver(settledPlace(&run), QGuiApplication::primaryScreen()->availableGeometry()))
            << "a dialog whose window hid as it opened, with nothing else shown";
    }
    uxMessageBox::setRunHook(nullptr);
    g_x = nullptr;
}

namespace {

const char kScaledChild[] = "VC_SCALED_PLACEMENT_CHILD";

// On a scaled screen Qt counts logical pixels and the server device pixels.
QRect inDevicePixels(const QRect& logical, qreal ratio)
{
    return QRect(logical.topLeft() * ratio, logical.size() * ratio);
}

// Where the server shows the window once Qt's idea of it, scaled, agrees
// with the server's to within a rounding.
QRect settledScaledPlace(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return QRect();
    const auto agree = [window] {
        const QRect qt = inDevicePixels(window->frameGeometry(), window->devicePixelRatioF());
        const QRect server = g_x->of(window);
        return (qt.topLeft() - server.topLeft()).manhattanLength() <= 2 &&
               qAbs(qt.width() - server.width()) <= 2 && qAbs(qt.height() - server.height()) <= 2;
    };
    // Where the server has it, agreed or not: the caller judges that place.
    static_cast<void>(QTest::qWaitFor(agree, 5000));
    return g_x->of(window);
}

void lookAndAnswerScaled(uxMessageBox* box)
{
    QTimer::singleShot(0, box, [box] {
        g_boxAt = settledScaledPlace(box);
        box->done(QDialogButtonBox::Ok);
    });
}

} // namespace

// A scaled screen: the program reads where the server has its windows in
// device pixels and places its dialogs in logical ones.
TEST(uxMessageBoxPlacement, DialogsAndBoxesCentreOverTheirOwnersOnAScaledScreen)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    for (const char* scaling : {"QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=2"}) {
        SCOPED_TRACE(scaling);
        XServer x;
        ASSERT_TRUE(x.start("1600x1000x24"));
        ASSERT_TRUE(x.startWindowManager()) << "openbox is needed";
        QString log;
        const int code = TestEnv::run(QCoreApplication::applicationFilePath(),
                                      {"--gtest_filter=uxScaledPlacementChild.*"}, &log, 120000,
                                      {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(),
                                       QString(kScaledChild) + "=1", QString::fromLatin1(scaling)});
        EXPECT_EQ(code, 0) << log.toStdString();
        EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();
    }
}

TEST(uxScaledPlacementChild, DialogsAndTheBoxesOverThem)
{
    if (!qEnvironmentVariableIsSet(kScaledChild))
        GTEST_SKIP() << "runs as a child process of the placement test";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0) << "the screen is not scaled";
    XGeometry x;
    ASSERT_TRUE(x.ok());
    g_x = &x;
    uxMessageBox::setRunHook(lookAndAnswerScaled);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // 800x500 logical pixels on the 1600x1000 screen.
        QWidget main(nullptr, Qt::FramelessWindowHint);
        main.setGeometry(60, 40, 520, 340);
        main.show();
        const QRect mainAt = settledScaledPlace(&main);
        ASSERT_EQ(mainAt.size(), QSize(1040, 680)) << "the window is not shown scaled";

        uxInputDialog dialog(&main);
        dialog.show();
        const QRect dialogAt = settledScaledPlace(&dialog);
        EXPECT_TRUE(centredOver(dialogAt, mainAt)) << "a dialog over its window";
        g_boxAt = QRect();
        uxMessageBox::information(&dialog, "Title", "Conversion is completed.", QDialogButtonBox::Ok,
                                  QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        EXPECT_TRUE(centredOver(g_boxAt, dialogAt)) << "a box over a dialog";
        g_boxAt = QRect();
        uxMessageBox::information(&main, "Title", "Conversion is completed.", QDialogButtonBox::Ok,
                                  QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        EXPECT_TRUE(centredOver(g_boxAt, mainAt)) << "a box over the window";
        dialog.hide();
    }
    uxMessageBox::setRunHook(nullptr);
    g_x = nullptr;
}
