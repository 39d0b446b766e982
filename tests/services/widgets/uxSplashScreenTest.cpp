/*
 * Checks a splash window that takes its size, label positions and colours from an XML layout. The
 * static parsers and the centring function are called without a window, so their edge values are
 * pinned directly. The other tests build a window, hand Init a path and read the result back
 * through child labels found by object name. Init's return value separates a layout that was
 * applied from one that left the form's own 513 by 288 design in place.
 */
#include "uxSplashScreen.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The name must be the object name of a label on the form, since findChild gives null for an
// unknown one and callers dereference the result at once.
QLabel* label(uxSplashScreen& s, const char* name)
{
    return s.findChild<QLabel*>(name);
}

// The file is flushed and closed when f goes out of scope, so the caller can pass the returned
// path straight to Init. A second call with the same directory overwrites the first layout.
QString writeLayout(const QTemporaryDir& dir, const QByteArray& xml)
{
    const QString path = dir.path() + "/splashscreen.xml";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    return path;
}

// Each word goes through both parsers. A word that belongs to the other axis falls back like an
// unknown one: "top" is left horizontally and "right" is vertically centred. "Right" differs from
// "right" only in case and so gives left.
TEST(SplashScreen, AlignmentWordsAreCaseSensitive)
{
    const struct
    {
        const char* word;
        Qt::Alignment h;
        Qt::Alignment v;
    } cases[] = {{"left", Qt::AlignLeft, Qt::AlignVCenter},   {"center", Qt::AlignHCenter, Qt::AlignVCenter},
                 {"right", Qt::AlignRight, Qt::AlignVCenter}, {"top", Qt::AlignLeft, Qt::AlignTop},
                 {"bottom", Qt::AlignLeft, Qt::AlignBottom},  {"Right", Qt::AlignLeft, Qt::AlignVCenter},
                 {"middle", Qt::AlignLeft, Qt::AlignVCenter}, {"", Qt::AlignLeft, Qt::AlignVCenter}};
    for (const auto& c : cases) {
        EXPECT_EQ(uxSplashScreen::parseHAlign(c.word), c.h) << c.word;
        EXPECT_EQ(uxSplashScreen::parseVAlign(c.word), c.v) << c.word;
    }
}

TEST(SplashScreen, WindowIsCentredOnItsScreen)
{
    // QRect::center rounds down because the right edge is inclusive: (0 + 1439) / 2 = 719, and 719
    // - 300 = 419, not 420.
    EXPECT_EQ(uxSplashScreen::centredGeometry(QRect(0, 0, 1440, 900), 600, 400, 1.0),
              QRect(419, 249, 600, 400));
    // The screen's own offset counts: the centre is (1440 + 3359) / 2 = 2399, and 2399 - 256.5 is
    // cut to 2142.
    EXPECT_EQ(uxSplashScreen::centredGeometry(QRect(1440, 0, 1920, 1080), 513, 288, 1.0),
              QRect(2142, 395, 513, 288));
    // The scale applies to the size before centring: 100 by 50 becomes 150 by 75, then 499 - 75 =
    // 424 and 399 - 37.5 is cut to 361.
    EXPECT_EQ(uxSplashScreen::centredGeometry(QRect(0, 0, 1000, 800), 100, 50, 1.5),
              QRect(424, 361, 150, 75));
}

TEST(SplashScreen, LaysItselfOutFromTheLayoutFile)
{
    uxSplashScreen splash;
    // A splash must stay hidden until show() is called; the same check after Init shows that
    // loading a layout does not reveal it either.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_TRUE(splash.Init(VC_SERVICES_DATA_DIR "/splashscreen.xml"));

    const QRect screen = splash.screen()->geometry();
    // The expected place is computed from the screen the window is really on, so the test does not
    // depend on the size of that screen.
    EXPECT_EQ(splash.geometry(), uxSplashScreen::centredGeometry(screen, 600, 400, 1.0));
    EXPECT_EQ(splash.size(), QSize(600, 400));
    EXPECT_EQ(label(splash, "lblMessage")->geometry(), QRect(10, 360, 300, 18));
    EXPECT_EQ(label(splash, "lblMessage")->alignment(), Qt::AlignBottom | Qt::AlignLeft);
    EXPECT_EQ(label(splash, "lblVersion")->geometry(), QRect(400, 300, 180, 20));
    EXPECT_EQ(label(splash, "lblVersion")->alignment(), Qt::AlignTop | Qt::AlignRight);
    EXPECT_EQ(label(splash, "lblCopyRight")->alignment(), Qt::AlignVCenter | Qt::AlignLeft);
    EXPECT_EQ(splash.MessageColor(), "#ffffff");
    EXPECT_EQ(splash.VersionColor(), "#c0c0ff");
    EXPECT_EQ(splash.CopyRightColor(), "#808080");
    EXPECT_FALSE(splash.isVisible());
}

TEST(SplashScreen, ShippedLayoutFitsTheShippedPicture)
{
    QFile file(VC_SOURCE_DIR "/resources/splashscreen.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    uxSplashScreen::Layout layout;
    ASSERT_TRUE(uxSplashScreen::parseLayout(file.readAll(), &layout));
    EXPECT_EQ(QSize(layout.width, layout.height), QSize(513, 288));
    // The window rectangle starts at 0,0 because label rectangles are relative to the splash, not
    // to the screen.
    const QRect window(0, 0, layout.width, layout.height);
    for (const uxSplashScreen::Line& line : {layout.message, layout.version, layout.copyRight}) {
        EXPECT_TRUE(window.contains(line.rect)) << line.color.toStdString();
        EXPECT_FALSE(line.color.isEmpty());
    }
}

TEST(SplashScreen, MissingOrMalformedLayoutKeepsTheFormsOwn)
{
    QTemporaryDir dir;
    // The empty entry stands for a path with no file behind it; the other is XML whose Width
    // element is never closed, so parsing fails.
    for (const QByteArray& xml : {QByteArray(), QByteArray("<a><b><Width>600</b>")}) {
        uxSplashScreen splash;
        const QString path = xml.isEmpty() ? dir.path() + "/none.xml" : writeLayout(dir, xml);
        EXPECT_FALSE(splash.Init(path));
        // A failed Init must not leave a half-applied layout: the 600 read before the error may
        // not show up in the size.
        EXPECT_EQ(splash.size(), QSize(513, 288));
        EXPECT_EQ(label(splash, "lblMessage")->geometry(), QRect(20, 250, 250, 16));
        EXPECT_EQ(label(splash, "lblVersion")->geometry(), QRect(350, 220, 131, 20));
        EXPECT_EQ(splash.MessageColor(), "");
    }
}

// A comment as the root's first child still lets Init succeed, but the sizes read as 0 and the
// colour as empty. This differs from a parse failure, where the form's values remain.
TEST(SplashScreen, ACommentFirstGivesZeroSizes)
{
    QTemporaryDir dir;
    uxSplashScreen splash;
    ASSERT_TRUE(splash.Init(writeLayout(dir, "<s><!-- c --><l><Width>600</Width>"
                                             "<Message x='5' width='9' color='red'/></l></s>")));
    EXPECT_EQ(splash.size(), QSize(0, 0));
    EXPECT_EQ(label(splash, "lblMessage")->geometry(), QRect(0, 0, 0, 0));
    EXPECT_EQ(splash.MessageColor(), "");
}

TEST(SplashScreen, TextsBackgroundAndLanguageChange)
{
    QTemporaryDir dir;
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(dir.path() + "/splash.png"));

    uxSplashScreen splash;
    splash.Init(VC_SERVICES_DATA_DIR "/splashscreen.xml");
    // Set twice on purpose: the second call must not leave another movie label behind, which the
    // count of one below checks.
    splash.setBackgroundImage(dir.path() + "/splash.png");
    splash.setBackgroundImage(dir.path() + "/splash.png");
    QList<QLabel*> backgrounds;
    for (QLabel* l : splash.findChildren<QLabel*>())
        if (l->movie())
            backgrounds << l;
    ASSERT_EQ(backgrounds.size(), 1);
    EXPECT_EQ(backgrounds[0]->geometry(), QRect(0, 0, 600, 400));
    // A QMovie has no scaled size until one is set, so this shows that the picture was fitted to
    // the window.
    EXPECT_EQ(backgrounds[0]->movie()->scaledSize(), QSize(600, 400));
    EXPECT_TRUE(backgrounds[0]->movie()->isValid());
    // A picture that does not exist must be survived; the steps after it still have to work.
    splash.setBackgroundImage(dir.path() + "/missing.png");

    splash.showMessage("<font color = #ffffff>Loading language...</font>");
    splash.showVersion("V 1.5");
    splash.showCopyRigth("(c) VConv");
    EXPECT_EQ(label(splash, "lblVersion")->text(), "V 1.5");
    // A language change puts the form's own texts back, so texts set earlier through showMessage,
    // showVersion and showCopyRigth are lost and have to be set again.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&splash, &change);
    EXPECT_EQ(label(splash, "lblMessage")->text(), "Load...");
    EXPECT_EQ(label(splash, "lblVersion")->text(), "Version");
    EXPECT_EQ(label(splash, "lblCopyRight")->text(), "Copyright");

    splash.show();
    QWidget window;
    // The window passed in was never shown, yet finish must still hide the splash.
    splash.finish(&window);
    EXPECT_FALSE(splash.isVisible());
}

} // namespace
