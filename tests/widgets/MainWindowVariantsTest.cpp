/*
 * Tests the main window variants: uxMainWindow, which takes another QMainWindow in as its content,
 * uxNativeMainWindow, which adopts menus its form already has, and the title bar and menu strip
 * widgets on their own. Volumes are read from a mount table the tests write themselves, and opened
 * links are collected by UrlCatcher. Product data, the mount table path, the message box hook and
 * PATH are shared by the whole process, so a test that changes one affects what is created or
 * triggered after it.
 */
#include "SkinnedWindowTest.h"
#include "TestEnv.h"
#include "UrlCatcher.h"
#include "VolumeWatcher.h"
#include "WidgetTestHelpers.h"
#include "uxFileUtils.h"
#include "uxMacTitleBar.h"
#include "uxMainWindow.h"
#include "uxMessageBox.h"
#include "uxNativeMainWindow.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"
#include "uxWinMenuBarEx.h"
#include "uxWinTitleBar.h"
#include "uxWinTitleBarEx.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

using namespace WidgetTest;

namespace {

// Lines in the format of the Linux mountinfo file. The first field is the mount id, which the
// tests expect back as the argument of DVDMoveComplete, so the ids must stay distinct.
const QByteArray kRootMount = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
const QByteArray kDiscMount = "97 22 11:0 / /media/cdrom ro,relatime shared:60 - udf /dev/sr0 ro\n";
const QByteArray kUsbMount = "98 22 8:17 / /media/usb rw,relatime shared:61 - vfat /dev/sdb1 rw\n";
const QByteArray kCardMount = "99 22 8:33 / /media/card rw,relatime shared:62 - vfat /dev/sdc1 rw\n";

// Rewrites the file in place, so a watch on it stays attached; replaceTable puts a different file
// under the same name.
void writeTable(const QString& path, const QByteArray& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

// As atomic writers do: the table's file is replaced, not rewritten.
bool replaceTable(const QString& path, const QByteArray& text)
{
    // The new file lies beside the old one because rename works only within one file system. A
    // reader then finds either the old table or the new one, never half of it.
    const QString fresh = path + ".new";
    return TestEnv::writeFile(fresh, text) &&
           std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
}

// The test product with some of its addresses replaced.
void loadProduct(const QList<QPair<QString, QString>>& replacements)
{
    QFile file(QStringLiteral(VC_SOURCE_DIR "/resources/cfg/cfg.xml"));
    file.open(QIODevice::ReadOnly);
    QString xml = QString::fromUtf8(file.readAll());
    // Plain text replacement: a pattern that does not occur changes nothing and reports nothing,
    // so the patterns must match the elements in cfg.xml to the letter.
    for (const auto& r : replacements)
        xml.replace(r.first, r.second);
    uxProductInfo::release();
    // Code under test reads the product through instance(), so the edited text has to be parsed
    // into that object.
    uxProductInfo::instance()->parseProductInfoContent(xml);
}

QStringList titles(const QList<QAction*>& actions)
{
    QStringList out;
    // A separator becomes "-", and a submenu goes by the title of its menu. The order is kept, so
    // comparing the list checks the order of the entries too.
    for (QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->title() : a->text());
    return out;
}

// Compares the whole text including the ampersand, so "Support" would not find "&Support".
// Submenus are not searched, and the result is null when nothing matches.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// A content window with adjustable behaviour: the flags say which title bar buttons it asks for,
// and refuse decides whether it lets itself be closed.
class ContentWindow : public QMainWindow
{
public:
    explicit ContentWindow(Qt::WindowFlags flags = Qt::Window | Qt::WindowMinimizeButtonHint |
                                                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
        : QMainWindow(nullptr, flags)
    {
        setWindowTitle("Content");
        auto* body = new QWidget(this);
        body->setMinimumSize(320, 200);
        setCentralWidget(body);
    }
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // An ignored close event makes close() return false and leaves the window open; this is
        // the answer the wrapper has to respect.
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

class MainWindowVariantsTest : public SkinnedWindowTest
{
protected:
    // Starts with the disc mounted, so that a test can take it away by writing a table without it.
    // The directory is a new one, apart from the real mounts of the machine.
    QString mountTable()
    {
        const QString table = TestEnv::newDir("mounts") + "/mountinfo";
        writeTable(table, kRootMount + kDiscMount);
        return table;
    }
    uxMainWindow* wrap(uxMainWindow& window, ContentWindow* content)
    {
        EXPECT_TRUE(window.setContentWindow(content, true));
        return &window;
    }
};

// An empty result means the menu must have no update entry: that takes both the support flag and
// an address.
QString productUpdateEntry()
{
    const uxProductInfo* info = uxProductInfo::instance();
    return info->isSupportAutoUpdate() && !info->updateUrl().isEmpty() ? QStringLiteral("Up&date...")
                                                                       : QString();
}

} // namespace

TEST_F(MainWindowVariantsTest, WrappedMainWindowGetsTheStandardMenusInsideTheWindow)
{
    uxMainWindow window(nullptr, mountTable());
    auto* content = new ContentWindow;
    wrap(window, content);
    EXPECT_EQ(window.objectName(), QStringLiteral("uxMainWindow"));
    EXPECT_EQ(window.contentWindow(), content);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Video Converter"));

    QMenuBar* bar = content->menuBar();
    EXPECT_EQ(titles(bar->actions()), (QStringList{"&File", "&Tools", "&Help"}));
    EXPECT_EQ(titles(window.menuFile()->actions()), QStringList{"E&xit"});
    QStringList tools;
    // Which submenus exist depends on the skins and languages installed, so the expected list is
    // built from the same source as the menu.
    if (!uxSrcMgr::instance()->installSkins().isEmpty())
        tools << "S&kin";
    if (!uxSrcMgr::instance()->installLanguages().isEmpty())
        tools << "&Language";
    EXPECT_EQ(titles(window.menuTools()->actions()), tools);
    // The skin menu may be null, so its size is checked only when it is there.
    if (window.menuSkin()) {
        EXPECT_EQ(window.menuSkin()->actions().size(), uxSrcMgr::instance()->installSkins().size());
    }

    QStringList help{"&User Help", "&Online Help", "&Support"};
    if (!productUpdateEntry().isEmpty())
        help << productUpdateEntry();
    help << "-"
         << "&Home Page"
         << "&Visit Product"
         << "-"
         << "&About...";
    EXPECT_EQ(titles(window.menuHelp()->actions()), help);
    EXPECT_EQ(entry(window.menuHelp(), "&User Help")->shortcut(), QKeySequence(Qt::Key_F1));

    // No global menu bar: it stays in the wrapped window.
    window.show();
    QCoreApplication::processEvents();
    // window() gives the outermost widget, so this also shows that the content is embedded and no
    // longer a window of its own.
    EXPECT_EQ(bar->window(), &window);
    EXPECT_TRUE(bar->isVisible());

    content->setWindowTitle("Renamed");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Renamed"));
    ContentWindow other;
    // A wrapper that has its content refuses another. The second window is on the stack and must
    // therefore not be taken over.
    EXPECT_FALSE(window.setContentWindow(&other, true));
}

TEST_F(MainWindowVariantsTest, WrapperTakesTheContentsWindowButtons)
{
    uxMainWindow window(nullptr, mountTable());
    // This content asks for a minimize button only, so the wrapper must drop the close and
    // maximize flags.
    wrap(window, new ContentWindow(Qt::Window | Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* close = window.widgetFrame()->titleBar()->findChild<QToolButton*>("btnClose");
    // The window was not shown, so isVisible would be false for every button; isHidden tells
    // whether this one was hidden explicitly.
    EXPECT_TRUE(close->isHidden());
}

TEST_F(MainWindowVariantsTest, StaysOpenWhileTheContentRefusesToClose)
{
    uxMainWindow window(nullptr, mountTable());
    auto* content = new ContentWindow;
    content->refuse = true;
    wrap(window, content);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(content->isVisible());
    // Exit has to ask the content just as close() does, and must not quit past a refusal.
    window.actionExit()->trigger();
    EXPECT_TRUE(window.isVisible());
    content->refuse = false;
    window.actionExit()->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowVariantsTest, ReportsAnUnmountedVolumeOnce)
{
    const QString table = mountTable();
    uxMainWindow window(nullptr, table);
    QSignalSpy moved(&window, &uxMainWindow::DVDMoveComplete);
    // The disc goes and a USB volume comes in the same rewrite. Only the loss is reported, with
    // the disc's mount id 97.
    writeTable(table, kRootMount + kUsbMount);
    window.volumeWatcher()->rescan();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toUInt(), 97u);
    // Nothing changed since the last scan, so no second report. The disc coming back below is an
    // arrival and gives none either, so the count stays at 1.
    window.volumeWatcher()->rescan();
    writeTable(table, kRootMount + kUsbMount + kDiscMount);
    window.volumeWatcher()->rescan();
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(MainWindowVariantsTest, WatchesTheSettableMountTableAcrossReplacements)
{
    const QString table = mountTable();
    ASSERT_TRUE(replaceTable(table, kRootMount + kDiscMount + kUsbMount + kCardMount));
    // The destructor resets the path even when an ASSERT leaves the test early. Being declared
    // before the window, the override also lasts until the window is gone.
    struct TableOverride
    {
        explicit TableOverride(const QString& path) { uxFileUtils::setMountTablePath(path); }
        ~TableOverride() { uxFileUtils::setMountTablePath(QString()); }
    } tableOverride(table);
    // No table is passed here, so the window must take the path set by the override.
    uxMainWindow window;
    QSignalSpy moved(&window, &uxMainWindow::DVDMoveComplete);

    // No rescan by hand: each volume must go through the file watch, and a
    // later step is seen only if the watch followed the replaced file.
    const struct
    {
        QByteArray table;
        // Mount id of the one volume the step removes: first the disc, then the USB volume, then
        // the card.
        unsigned int gone;
    } steps[] = {
        {kRootMount + kUsbMount + kCardMount, 97u}, {kRootMount + kCardMount, 98u}, {kRootMount, 99u}};
    int expected = 0;
    for (const auto& step : steps) {
        ASSERT_TRUE(replaceTable(table, step.table));
        ++expected;
        // The count is checked before each wait, so a signal that has already arrived is not
        // waited for again. A timeout makes wait return false and ends the loop, and the assertion
        // below then fails.
        while (moved.count() < expected && moved.wait(TestEnv::kStateLimit)) {
        }
        ASSERT_EQ(moved.count(), expected) << step.gone;
        EXPECT_EQ(moved.at(expected - 1).at(0).toUInt(), step.gone);
    }
}

TEST_F(MainWindowVariantsTest, LinkEntriesOpenOnlyWebMailAndTheLocalManual)
{
    // Web addresses and a mail address are filled in, but the product link gets a file address,
    // which must not be opened.
    loadProduct({{"<HomePage></HomePage>", "<HomePage>http://127.0.0.1/home</HomePage>"},
                 {"<SupportUrl></SupportUrl>", "<SupportUrl>https://127.0.0.1/support</SupportUrl>"},
                 {"<ProductUrl></ProductUrl>", "<ProductUrl>file:///etc/passwd</ProductUrl>"},
                 {"<SupportEMail></SupportEMail>", "<SupportEMail>help@127.0.0.1</SupportEMail>"}});
    UrlCatcher catcher;
    uxMainWindow window(nullptr, mountTable());
    wrap(window, new ContentWindow);
    entry(window.menuHelp(), "&Home Page")->trigger();
    entry(window.menuHelp(), "&Support")->trigger();
    entry(window.menuHelp(), "&Visit Product")->trigger();
    entry(window.menuHelp(), "&Online Help")->trigger();
    window.on_contactus();
    entry(window.menuHelp(), "&User Help")->trigger();
    // Six actions but four addresses: the file link of the product and Online Help open nothing.
    // The manual is the one local file let through.
    ASSERT_EQ(catcher.opened.size(), 4);
    EXPECT_EQ(catcher.opened.at(0), QUrl("http://127.0.0.1/home"));
    EXPECT_EQ(catcher.opened.at(1), QUrl("https://127.0.0.1/support"));
    EXPECT_EQ(catcher.opened.at(2), QUrl("mailto:help@127.0.0.1"));
    EXPECT_EQ(catcher.opened.at(3),
              QUrl::fromLocalFile(uxSrcMgr::resourcesPath() + "/" + uxProductInfo::instance()->manualFile()));

    // Emitted by hand, as the menu is not popped up: the entries are shown or hidden at this
    // point. Online Help, which opened nothing above, disappears.
    window.menuHelp()->aboutToShow();
    EXPECT_TRUE(entry(window.menuHelp(), "&User Help")->isVisible());
    EXPECT_FALSE(entry(window.menuHelp(), "&Online Help")->isVisible());

    // Empty addresses and a manual leading out of the resources open nothing.
    loadProduct({{"help/help.html", "../../etc/passwd"}});
    window.on_homePage();
    window.on_support();
    window.on_contactus();
    window.on_manual();
    window.on_package();
    // Still the four from before: none of the five calls added one.
    EXPECT_EQ(catcher.opened.size(), 4);
}

// With no program on the path nothing can show the manual: User Help said
// nothing at all.
TEST_F(MainWindowVariantsTest, UserHelpThatCannotBeShownSaysSoInABox)
{
    uxMainWindow window(nullptr, mountTable());
    wrap(window, new ContentWindow);
    // PATH and the hook are put back in a destructor, so this happens even when the assertion on
    // the number of boxes ends the test.
    struct Restore
    {
        QByteArray path = qgetenv("PATH");
        ~Restore()
        {
            qputenv("PATH", path);
            uxMessageBox::setRunHook(nullptr);
        }
    } restore;
    // With an empty search path no program can be found by its name.
    qputenv("PATH", "");
    // Static so that the hook can reach it without a capture. It keeps its content between runs,
    // hence the clear.
    static QStringList boxes;
    boxes.clear();
    uxMessageBox::setRunHook([](uxMessageBox* box) {
        boxes << box->labelInfo();
        QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
    });
    entry(window.menuHelp(), "&User Help")->trigger();
    // Checked without a wait: the box must have been run by the time trigger() returns.
    ASSERT_EQ(boxes.size(), 1);
    // The message names the page as an absolute path with the platform's separators, so the
    // expected text is built the same way.
    const QString page = QDir::toNativeSeparators(
        QFileInfo(uxSrcMgr::resourcesPath() + "/" + uxProductInfo::instance()->manualFile())
            .absoluteFilePath());
    EXPECT_EQ(boxes.first().toStdString(), ("The user help could not be opened: no program to show help "
                                            "pages was found.\n\nThe help page is:\n" +
                                            page)
                                               .toStdString());
}

TEST_F(MainWindowVariantsTest, NativeBaseReusesTheMenusOfItsForm)
{
    uxNativeMainWindow window;
    QMenuBar* bar = window.menuBar();
    auto* file = new QMenu(bar);
    // The object names are what appendStandardMenus goes by here: "menuFile", "fileExit" and
    // "menuHelp" are the form's own objects, and it must reuse them instead of adding new ones.
    file->setObjectName("menuFile");
    auto* exit = new QAction("Quit", file);
    exit->setObjectName("fileExit");
    file->addAction(exit);
    bar->addMenu(file);
    auto* help = new QMenu(bar);
    help->setObjectName("menuHelp");
    bar->addMenu(help);

    EXPECT_TRUE(window.appendStandardMenus(bar));
    EXPECT_EQ(window.menuFile(), file);
    EXPECT_EQ(window.actionExit(), exit);
    EXPECT_EQ(window.menuHelp(), help);
    // The form has no tools menu, and none is made for it: the bar keeps its two entries.
    EXPECT_EQ(window.menuTools(), nullptr);
    EXPECT_EQ(bar->actions().size(), 2);
    // The form's own action stays but takes the standard text, so "Quit" reads "E&xit" afterwards.
    EXPECT_EQ(titles(file->actions()), QStringList{"E&xit"});
    QStringList entries{"&User Help", "&Online Help", "&Support"};
    const uxProductInfo* info = uxProductInfo::instance();
    // This window words some entries differently from the wrapper, which has "Up&date..." and
    // "&Visit Product", so the two lists cannot be shared.
    if (info->isSupportAutoUpdate() && !info->updateUrl().isEmpty())
        entries << "Check Up&date...";
    entries << "-"
            << "&Home Page"
            << "&Product Page"
            << "-"
            << "&About...";
    EXPECT_EQ(titles(help->actions()), entries);

    UrlCatcher catcher;
    entry(help, "&Product Page")->trigger();
    entry(help, "&User Help")->trigger();
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened.at(0), QUrl("http://127.0.0.1/product"));
    EXPECT_TRUE(catcher.opened.at(1).isLocalFile());
    EXPECT_TRUE(catcher.opened.at(1).toLocalFile().startsWith(uxSrcMgr::resourcesPath() + "/"));
}

TEST_F(MainWindowVariantsTest, NativeBaseCentresItselfWithinTheScreen)
{
    uxNativeMainWindow window;
    auto* body = new QWidget(&window);
    body->setMinimumSize(200, 100);
    window.setCentralWidget(body);
    window.updateWindowTitle();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Video Converter"));
    ASSERT_TRUE(window.loadDefaultWindowPos(300, 200));
    // The size passed in becomes the minimum as well, above the 200 by 100 of the body.
    EXPECT_EQ(window.minimumSize(), QSize(300, 200));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect placed = window.geometry();
    EXPECT_TRUE(screen.contains(placed));
    // One pixel of tolerance, since the space left over may be odd: 801 - 300 = 501 cannot be
    // split evenly.
    EXPECT_LE(qAbs(placed.center().x() - screen.center().x()), 1);
    EXPECT_LE(qAbs(placed.center().y() - screen.center().y()), 1);

    window.setLinkDefaultColor(QColor("#123456"));
    EXPECT_EQ(window.LinkDefaultColor(), QColor("#123456"));
    // The colour must reach the palette of the whole application, not just this window; the
    // inactive group is checked so that links keep it without the focus.
    EXPECT_EQ(QApplication::palette().color(QPalette::Inactive, QPalette::Link), QColor("#123456"));
}

TEST_F(MainWindowVariantsTest, WinTitleBarFollowsTheWindowFlags)
{
    struct Case
    {
        Qt::WindowFlags flags;
        bool minimize;
        bool maximize;
        bool close;
        // Expected value of the singleButton property: "1" where close is the only button, and
        // empty otherwise, also when there is no close button at all.
        const char* single;
    } cases[] = {
        {Qt::WindowCloseButtonHint, false, false, true, "1"},
        {Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint, true, true,
         true, ""},
        {Qt::WindowMinimizeButtonHint, true, false, false, ""},
    };
    for (const Case& c : cases) {
        QWidget top;
        // The bar is given its flags through this property of the window; the window's real flags
        // are not changed.
        top.setProperty("windowFlags", int(c.flags));
        uxWinTitleBar bar;
        ASSERT_TRUE(bar.setTopWindow(&top));
        // Setting the same window a second time is refused.
        EXPECT_FALSE(bar.setTopWindow(&top));
        // Nothing is shown in this test, so only isHidden can tell the buttons apart.
        const auto shown = [&bar](const char* name) {
            return !bar.findChild<QToolButton*>(name)->isHidden();
        };
        EXPECT_EQ(shown("btnMinimize"), c.minimize) << int(c.flags);
        EXPECT_EQ(shown("btnMaximize"), c.maximize) << int(c.flags);
        EXPECT_FALSE(shown("btnRestore"));
        EXPECT_FALSE(shown("btnMenu"));
        EXPECT_EQ(shown("btnClose"), c.close) << int(c.flags);
        EXPECT_EQ(bar.findChild<QToolButton*>("btnClose")->property("singleButton").toString(),
                  QString(c.single));
    }
}

TEST_F(MainWindowVariantsTest, WinTitleBarDoubleClicksRestoreAndClose)
{
    QWidget top;
    top.setProperty("windowFlags", int(Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    auto* layout = new QVBoxLayout(&top);
    auto* bar = new uxWinTitleBar(&top);
    layout->addWidget(bar);
    ASSERT_TRUE(bar->setTopWindow(&top));
    top.setWindowTitle("Top");
    EXPECT_EQ(bar->title(), QStringLiteral("Top"));
    top.showMaximized();
    // Lets the change of the window state arrive before the buttons are brought up to date from
    // it.
    QCoreApplication::processEvents();
    bar->updateButtonsState();
    EXPECT_FALSE(bar->findChild<QToolButton*>("btnRestore")->isHidden());
    EXPECT_TRUE(bar->findChild<QToolButton*>("btnMaximize")->isHidden());

    // A double-click on the bar itself, away from its ends, takes the window out of the maximized
    // state.
    sendMouse(bar, QEvent::MouseButtonDblClick, QPoint(bar->width() / 2, 2), Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(top.isMaximized());

    auto* icon = bar->findChild<QLabel*>("lblAppIcon");
    // The icon must be on before it is clicked; a double-click on it closes the window instead of
    // restoring it.
    bar->setShowIcon(true);
    sendMouse(icon, QEvent::MouseButtonDblClick, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(top.isVisible());

    QWidget widget;
    auto* alignBar = new uxWinTitleBar(&widget);
    // Goes through all three alignments: the layout must still have four items at the end, so
    // changing the alignment may not leave extra ones behind.
    alignBar->setTitleAlign(uxWinTitleBar::TitleAlign_Right);
    alignBar->setTitleAlign(uxWinTitleBar::TitleAlign_Center);
    alignBar->setTitleAlign(uxWinTitleBar::TitleAlign_Left);
    EXPECT_EQ(alignBar->titleAlign(), uxWinTitleBar::TitleAlign_Left);
    EXPECT_EQ(alignBar->layout()->count(), 4);
}

TEST_F(MainWindowVariantsTest, WinTitleBarExOverlaysCoverTheLeftEnd)
{
    uxWinTitleBarEx area;
    EXPECT_EQ(area.largeIconSize(), QSize(48, 48));
    area.resize(300, 60);
    area.show();
    QCoreApplication::processEvents();
    // Both overlays are squares as high as the area: with a height of 60 they cover the left 60 by
    // 60 pixels.
    EXPECT_EQ(area.largeIconFrame()->geometry(), QRect(0, 0, 60, 60));
    EXPECT_EQ(area.userLogoFrame()->geometry(), QRect(0, 0, 60, 60));

    area.setLogoShowMode(uxWinTitleBarEx::LogoMode_LargeIcon);
    // Setting the same mode again must leave the overlay as it is and not switch it off.
    area.setLogoShowMode(uxWinTitleBarEx::LogoMode_LargeIcon);
    EXPECT_FALSE(area.largeIconFrame()->isHidden());
    EXPECT_TRUE(area.userLogoFrame()->isHidden());
    // The small icon of the title bar gives way while the large one is shown, and comes back with
    // the standard mode below.
    EXPECT_FALSE(area.titleBar()->showIcon());
    // The picture is neither square nor 48 pixels in size, so the check after it shows that the
    // label always gets the full 48 by 48.
    const QString picture = writePicture(TestEnv::newDir("logo") + "/logo.png", QSize(20, 30));
    area.setLargeIcon(picture);
    EXPECT_EQ(area.largeIconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(48, 48));

    area.setUserLogoWnd(new QLabel("logo"));
    area.setLogoShowMode(uxWinTitleBarEx::LogoMode_UserDefined);
    EXPECT_TRUE(area.largeIconFrame()->isHidden());
    EXPECT_FALSE(area.userLogoFrame()->isHidden());
    area.setLogoShowMode(uxWinTitleBarEx::LogoMode_StandardIcon);
    EXPECT_TRUE(area.largeIconFrame()->isHidden());
    EXPECT_TRUE(area.userLogoFrame()->isHidden());
    EXPECT_TRUE(area.titleBar()->showIcon());
}

TEST_F(MainWindowVariantsTest, WinMenuBarStripHoldsTheBarAndTheUserWidget)
{
    uxWinMenuBarEx strip;
    EXPECT_EQ(strip.objectName(), QStringLiteral("uxWinMenuBarEx"));
    // Counted before the null calls, so that a container or placeholder added for nothing would be
    // noticed.
    const int children = strip.findChildren<QWidget*>().size();
    strip.setMenuBar(nullptr);
    strip.setUserWidget(nullptr);
    EXPECT_EQ(strip.findChildren<QWidget*>().size(), children);
    auto* bar = new QMenuBar;
    strip.setMenuBar(bar);
    EXPECT_EQ(bar->parentWidget()->objectName(), QStringLiteral("menuBarContainer"));
    // A fixed policy keeps the bar at the width of its entries, which leaves the rest of the strip
    // to the user widget.
    EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    auto* link = new QLabel("link");
    strip.setUserWidget(link);
    EXPECT_EQ(link->parentWidget()->objectName(), QStringLiteral("userWndContainer"));
}

TEST_F(MainWindowVariantsTest, ScreenshotOfAWrappedWindowUnderTheDefaultSkin)
{
    // The picture checks depend on the skin's images, so without the skin the test is skipped and
    // does not fail.
    if (!hasDefaultSkin())
        GTEST_SKIP() << "the Default skin is not in the built tree";
    uxMainWindow window(nullptr, mountTable());
    wrap(window, new ContentWindow);
    window.resize(480, 300);
    window.show();
    QCoreApplication::processEvents();
    const QImage shot = screenshot(&window, "mainwindow-wrapped");
    // A window left blank or drawn without its skin images would have few colours; more than 20
    // shows that something was really painted.
    EXPECT_GT(distinctColours(shot), 20);
    // A mask that is not empty shows that the window is cut to a shape and not left a plain
    // rectangle.
    EXPECT_FALSE(window.mask().isEmpty());
    EXPECT_GE(window.widgetFrame()->titleBar()->height(), 20);
}
