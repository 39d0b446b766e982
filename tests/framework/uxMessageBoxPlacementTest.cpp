#include "TestEnv.h"
#include "XServer.h"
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

// Notes where the box is once the server shows it, then answers it.
void lookAndAnswer(uxMessageBox* box)
{
    QTimer::singleShot(0, box, [box] {
        if (QTest::qWaitForWindowExposed(box)) {
            QCoreApplication::processEvents();
            g_boxAt = g_x->of(box);
        }
        box->done(QDialogButtonBox::Ok);
    });
}

void showExposed(QWidget& window, const QRect& geometry)
{
    window.setGeometry(geometry);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

} // namespace

// The offscreen platform places nothing; a real X server shows where a box
// goes.
TEST(uxMessageBoxPlacement, ABoxCentresOverItsParentOrWhereTheUserLooksWhenTheParentIsHidden)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    XServer x;
    ASSERT_TRUE(x.start());
    QString log;
    const int code =
        TestEnv::run(QCoreApplication::applicationFilePath(), {"--gtest_filter=uxMessageBoxPlacementChild.*"},
                     &log, 60000, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), QString(kChild) + "=1"});
    EXPECT_EQ(code, 0) << log.toStdString();
    EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();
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
            QWidget parent;
            QWidget other;
            if (c.parent != None)
                showExposed(parent, QRect(60, 50, 560, 420));
            if (c.otherShown) {
                showExposed(other, QRect(700, 300, 420, 300));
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
