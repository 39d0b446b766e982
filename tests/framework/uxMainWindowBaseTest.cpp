/*
 * Checks the main window base class through a small window built on it: standard menus, language
 * switch, update notice, about dialog, saved geometry, local help pages and the title bar's user
 * widget. Product, settings and language live in singletons that outlast a window, so the fixture
 * reloads the product before each of its tests and resets the message box hook and the language
 * afterwards. Message boxes and modal dialogs are answered from hooks and timers, and a UrlCatcher
 * collects the addresses that would otherwise open. Two groups of checks call static helpers on
 * plain rectangles and paths.
 */
#include "uxMainWindowBase.h"
#include "FrameworkTestSupport.h"
#include "GeometryBlob.h"
#include "TestEnv.h"
#include "uxClient.h"
#include "uxMacTitleBar.h"
#include "uxMessageBox.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A top-level window built the way the application's main window is.
class TestMainWindow : public uxMainWindowBase
{
public:
    // cancelLanguage is what the language hook will answer, and true refuses the switch. An empty
    // ownTitle leaves the window with its default title.
    explicit TestMainWindow(bool cancelLanguage = false, QString ownTitle = QString())
        : m_cancelLanguage(cancelLanguage), m_ownTitle(std::move(ownTitle))
    {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* client = new QFrame(this);
        client->setObjectName("uxMainWindowClient");
        auto* inner = new QVBoxLayout(client);
        inner->setContentsMargins(0, 0, 0, 0);
        menuBar = new QMenuBar(client);
        inner->addWidget(menuBar);
        auto* body = new QFrame(client);
        body->setMinimumSize(400, 300);
        inner->addWidget(body);
        outer->addWidget(client);
        appendStandardMenus(menuBar);
        postCreateDerivedMainWindow(true, true, menuBar);
    }

    QMenuBar* menuBar = nullptr;
    // Language codes the hook was asked about, in order. An empty list proves that the hook was
    // not called.
    QStringList asked;

protected:
    // Returning false leaves title untouched and lets the base use the product name; true makes
    // the base take the title set here.
    bool derivedProcGenerateWindowTitle(QString& title) override
    {
        if (m_ownTitle.isEmpty())
            return false;
        title = m_ownTitle;
        return true;
    }
    bool doSomethingBeforeLanguageChanged(const QString& code) override
    {
        asked << code;
        return m_cancelLanguage;
    }

private:
    bool m_cancelLanguage;
    QString m_ownTitle;
};

// Finds the entry by the code stored in its data, since its text is a language name. Returns null
// if the code is not in the menu, and callers trigger the result unchecked, so the language has to
// be installed.
QAction* languageEntry(TestMainWindow& w, const QString& code)
{
    for (QAction* a : w.menuLanguage()->actions())
        if (a->data().toString() == code)
            return a;
    return nullptr;
}

// Writes separators as a dash, so that one list comparison covers texts, order and grouping.
QStringList titles(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

class uxMainWindowBaseTest : public testing::Test
{
protected:
    void SetUp() override { loadTestProduct(); }
    // The hook and the language are global and would carry over into the next test. The language
    // is set only when it differs, which spares most tests a switch.
    void TearDown() override
    {
        uxMessageBox::setRunHook(nullptr);
        if (uxSrcMgr::instance()->currentLanguage() != "en")
            uxSrcMgr::instance()->setCurrentLanguage("en");
    }
};

} // namespace

TEST_F(uxMainWindowBaseTest, BuildsTheStandardMenusAndTitle)
{
    TestMainWindow window;
    // The flags are compared as one number, so a single flag gained or lost fails the test.
    EXPECT_EQ(window.property("windowFlags").toInt(), 0x0800E801);
    EXPECT_EQ(window.objectName(), QStringLiteral("uxMainWindowBase"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Video Converter"));
    EXPECT_EQ(window.widgetFrame()->titleBar()->title(), QStringLiteral("Video Converter"));
    for (const char* name : {"btnClose", "btnMinimize", "btnMaximize"}) {
        auto* button = window.widgetFrame()->titleBar()->findChild<QToolButton*>(name);
        // The window is never shown here, so isVisible() would be false for every button.
        // isHidden() tells whether a button was hidden explicitly.
        EXPECT_TRUE(!button->isHidden() && button->isEnabled()) << name;
    }

    EXPECT_EQ(titles(window.menuBar->actions()), (QStringList{"&File", "&Tools", "&Help"}));
    EXPECT_EQ(titles(window.menuFile()->actions()), QStringList{"E&xit"});
    const QStringList languages = uxSrcMgr::instance()->installLanguages();
    // Which languages exist depends on the built tree. With none there is no language menu at all
    // and Tools stays empty.
    if (languages.isEmpty()) {
        EXPECT_EQ(window.menuLanguage(), nullptr);
        EXPECT_TRUE(window.menuTools()->actions().isEmpty());
    } else {
        EXPECT_EQ(titles(window.menuTools()->actions()), QStringList{"&Language"});
        ASSERT_NE(window.menuLanguage(), nullptr);
        EXPECT_EQ(window.menuLanguage()->actions().size(), languages.size());
    }
    EXPECT_EQ(titles(window.menuHelp()->actions()),
              (QStringList{"&Support", "-", "&Home Page", "&Product Page", "-", "&About..."}));
}

TEST_F(uxMainWindowBaseTest, HiddenSupportAndReplacedProductUrlShapeTheHelpMenu)
{
    TestAffiliate affiliate;
    affiliate.supportState = 0;
    affiliate.productReplaced = true;
    loadTestProduct("VConv", &affiliate);
    TestMainWindow window;
    // Without Support the menu begins with the separator that followed it, and a replaced product
    // address turns Product Page into Information.
    EXPECT_EQ(titles(window.menuHelp()->actions()),
              (QStringList{"-", "&Home Page", "&Information", "-", "&About..."}));
    uxProductInfo::instance()->setAffiliateSource(nullptr);
}

TEST_F(uxMainWindowBaseTest, ExistingFormMenusAreKept)
{
    uxMainWindowBase window;
    QMenuBar bar(&window);
    auto* file = new QMenu(&bar);
    // The existing menu and action are recognised by their object names. They must be adopted as
    // they are: a count of 1 below shows that no second exit entry was added.
    file->setObjectName("menuFile");
    auto* exit = new QAction("Quit", file);
    exit->setObjectName("fileExit");
    file->addAction(exit);
    bar.addMenu(file);
    window.appendStandardMenus(&bar);
    EXPECT_EQ(window.menuFile(), file);
    EXPECT_EQ(window.actionExit(), exit);
    EXPECT_EQ(file->actions().size(), 1);

    // This window has no client frame and no layout: the title bar stays hidden.
    EXPECT_TRUE(window.postCreateDerivedMainWindow(true, true, &bar));
    EXPECT_TRUE(window.widgetFrame()->titleBar()->isHidden());
    // The mask is updated for a window asked to shrink to nothing, to check that an empty size is
    // tolerated.
    window.resize(0, 0);
    window.show();
    window.updateWindowMask();
}

TEST_F(uxMainWindowBaseTest, LanguageSwitchAsksTheHookAndRecordsTheChoice)
{
    if (!uxSrcMgr::instance()->isLanguageInstalled("de"))
        GTEST_SKIP() << "no German language in the built tree";
    uxSrcMgr::instance()->setCurrentLanguage("en");

    TestMainWindow refusing(true);
    // Choosing the language already in use must not reach the hook, so nothing is recorded.
    languageEntry(refusing, "en")->trigger();
    EXPECT_TRUE(refusing.asked.isEmpty());
    languageEntry(refusing, "de")->trigger();
    EXPECT_EQ(refusing.asked, QStringList{"de"});
    EXPECT_EQ(uxSrcMgr::instance()->currentLanguage(), QStringLiteral("en"));
    // Triggering the refused entry may have moved the check mark to it. The marks are brought back
    // in line with the current language when the menu is about to show, so that signal is raised
    // by hand.
    refusing.menuLanguage()->aboutToShow();
    EXPECT_TRUE(languageEntry(refusing, "en")->isChecked());
    EXPECT_FALSE(languageEntry(refusing, "de")->isChecked());

    TestMainWindow window(false, "Own title");
    languageEntry(window, "de")->trigger();
    // Qt posts the language change to top-level windows, so the event has to be delivered before
    // the new texts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(uxSrcMgr::instance()->currentLanguage(), QStringLiteral("de"));
    EXPECT_EQ(uxSettings::instance()->currentLanguage(QString()), QStringLiteral("de"));
    EXPECT_EQ(window.menuFile()->title(), QStringLiteral("&Datei"));
    // A title supplied by the derived window has to survive the retranslation.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Own title"));
}

TEST_F(uxMainWindowBaseTest, VersionNoticeWaitsUntilNoDialogIsOpen)
{
    UrlCatcher catcher;
    TestMainWindow window;
    // The hook lambda captures nothing, so it leaves its notes in statics. They keep their values
    // between runs, hence the reset below; -1 means that no box has been shown.
    static QElapsedTimer clock;
    static qint64 shownAt = -1;
    static int openAtNotice = -1;
    shownAt = -1;
    uxMessageBox::setRunHook([](uxMessageBox* box) {
        shownAt = clock.elapsed();
        openAtNotice = uxDialogBase::getPopupDialogCount();
        // The click is queued, so that it arrives once the box runs its own event loop.
        QTimer::singleShot(0, box, [box] { box->button(QDialogButtonBox::Ok)->click(); });
    });

    ClientDialog dialog;
    clock.start();
    // At 0 ms the notice is requested while a dialog is open, and at 300 ms that dialog closes. No
    // box may have appeared by then; it is due at 900 ms or later on the same clock.
    QTimer::singleShot(0, &window, [&] { window.on_uxClientVersion("https://127.0.0.1/download"); });
    QTimer::singleShot(300, &dialog, [&] { dialog.accept(); });
    dialog.exec();
    EXPECT_EQ(shownAt, -1);
    QElapsedTimer wait;
    wait.start();
    // The time limit turns a notice that never comes into a failure, since shownAt is then still
    // -1, rather than an endless loop.
    while (shownAt < 0 && wait.elapsed() < TestEnv::kStateLimit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_GE(shownAt, 900);
    EXPECT_EQ(openAtNotice, 0);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl("https://127.0.0.1/download"));

    // The update check's signal reaches the window.
    emit uxClient::instance()->versionNeedUpdate("https://127.0.0.1/other");
    // No dialog is open now, so the notice runs and is answered within the emit. The second
    // address is therefore caught without waiting.
    EXPECT_EQ(window.newVersionLink(), QStringLiteral("https://127.0.0.1/other"));
    EXPECT_EQ(catcher.opened.size(), 2);

    // Without a link the product page is offered.
    window.on_uxClientVersion(QString());
    EXPECT_EQ(window.newVersionLink(), QStringLiteral("http://127.0.0.1/product"));
}

TEST_F(uxMainWindowBaseTest, AboutEntryRunsTheAboutDialog)
{
    TestMainWindow window;
    window.show();
    QString seenTitle;
    // Answers once the dialog's own modal loop runs (it is shown before that).
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && uxDialogBase::getPopupDialogCount() > 0) {
            seenTitle = modal->metaObject()->className();
            static_cast<QDialog*>(modal)->accept();
        }
    });
    poll.start(10);
    // trigger() returns only after the timer above has accepted the dialog, so the polling can
    // stop right after it.
    window.actionAbout()->trigger();
    poll.stop();
    EXPECT_EQ(seenTitle, QStringLiteral("uxAboutDlg"));
    EXPECT_EQ(uxDialogBase::getPopupDialogCount(), 0);

    window.setMainWindowInteractionEnabled(false);
    EXPECT_FALSE(window.actionAbout()->isEnabled());
    EXPECT_FALSE(window.actionExit()->isEnabled());
    window.setMainWindowInteractionEnabled(true);
    EXPECT_TRUE(window.actionAbout()->isEnabled());
}

TEST_F(uxMainWindowBaseTest, GeometryIsCentredFirstAndRestoredAfterSaving)
{
    // The result agrees with QRect::center(), which is 959, 539 for a 1920x1080 area because its
    // right and bottom edges are inclusive: 959 - 400 = 559 and 539 - 300 = 239. A window larger
    // than the area, as in the next check, is cut down to it.
    EXPECT_EQ(uxMainWindowBase::centredGeometry(QRect(0, 0, 1920, 1080), QSize(800, 600)),
              QRect(559, 239, 800, 600));
    EXPECT_EQ(uxMainWindowBase::centredGeometry(QRect(0, 0, 800, 600), QSize(1000, 700)),
              QRect(0, 0, 800, 600));
    EXPECT_EQ(uxMainWindowBase::centredGeometry(QRect(), QSize()), QRect(0, 0, 0, 0));

    // An empty value stands for no saved geometry, so the first window starts from the size it is
    // given, which also becomes its minimum.
    uxSettings::instance()->setApplicationParam(uxMainWindowBase::kGeometryKey, QByteArray());
    {
        TestMainWindow window;
        window.loadDefaultWindowPos(500, 400, false);
        EXPECT_EQ(window.minimumSize(), QSize(500, 400));
        window.show();
        window.setGeometry(40, 50, 640, 480);
        window.saveWindowPos();
    }
    // This window passes no default size, so 640x480 can only come from what the first one saved.
    TestMainWindow again;
    again.loadDefaultWindowPos(0, 0, false);
    again.show();
    EXPECT_EQ(again.size(), QSize(640, 480));
}

// A plain TEST is enough, as boundedGeometry() is static and works on rectangles alone.
TEST(uxMainWindowBaseBounds, RestoredGeometryStaysOnAScreenAndWithinItsSize)
{
    const QVector<QRect> one = {QRect(0, 0, 1280, 800)};
    const QVector<QRect> two = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    const QSize minimum(400, 300);
    const struct
    {
        const char* what;
        // With no screens to fit into, the wanted rectangle comes back unchanged, even when it is
        // smaller than the minimum.
        QVector<QRect> areas;
        QRect wanted;
        // The size is raised to the minimum and cut to the screen, and the screen wins if the two
        // conflict: on a 300x200 screen the 400x300 minimum yields 300x200. The position then
        // moves just far enough to fit: an 800 wide window at 50000 on a 1280 wide screen lands at
        // 1280 - 800 = 480. Of two screens the one with the larger overlap is used: x from 1000 to
        // 2600 covers 280 pixels of the first and 1320 of the second, so the window moves to 1280.
        QRect expected;
    } cases[] = {
        {"fits", one, QRect(70, 40, 1100, 600), QRect(70, 40, 1100, 600)},
        {"huge", one, GeometryBlob::rect(0, 0, 40849, 2139893452), QRect(0, 0, 1280, 800)},
        {"larger than the screen", one, QRect(10, 20, 40000, 30000), QRect(0, 0, 1280, 800)},
        {"zero", one, QRect(100, 100, 0, 0), QRect(100, 100, 400, 300)},
        {"negative", one, QRect(QPoint(300, 300), QPoint(100, 100)), QRect(300, 300, 400, 300)},
        {"right of every screen", one, QRect(50000, 100, 800, 600), QRect(480, 100, 800, 600)},
        {"above every screen", one, QRect(100, -40000, 800, 600), QRect(100, 0, 800, 600)},
        {"far up and left", one, QRect(-2147480000, -2147480000, 800, 600), QRect(0, 0, 800, 600)},
        {"half off the bottom", one, QRect(100, 500, 800, 600), QRect(100, 200, 800, 600)},
        {"on the second screen", two, QRect(1500, 100, 1600, 900), QRect(1500, 100, 1600, 900)},
        {"mostly on the second", two, QRect(1000, 100, 1600, 900), QRect(1280, 100, 1600, 900)},
        {"too large for the second", two, QRect(1300, 0, 2500, 1500), QRect(1280, 0, 1920, 1080)},
        {"minimum above the screen", {QRect(0, 0, 300, 200)}, QRect(0, 0, 100, 100), QRect(0, 0, 300, 200)},
        {"no screen", {}, QRect(5, 5, 10, 10), QRect(5, 5, 10, 10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uxMainWindowBase::boundedGeometry(c.wanted, c.areas, minimum), c.expected) << c.what;
}

TEST_F(uxMainWindowBaseTest, DamagedSavedGeometryRestoresTheWindowOnItsScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The saved data also carries a screen width. Using the real one makes the damaged rectangle
    // the only thing wrong with it.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    const struct
    {
        const char* what;
        QRect rect;
        bool maximized;
    } cases[] = {
        {"huge", GeometryBlob::rect(0, 0, 40849, 2139893452), false},
        {"larger than the screen", QRect(0, 0, 40000, 30000), false},
        {"zero", QRect(10, 10, 0, 0), false},
        {"off every screen", QRect(90000, -90000, 500, 400), false},
        {"huge behind a maximised state", GeometryBlob::rect(0, 0, 40849, 2139893452), true},
    };
    for (const auto& c : cases) {
        uxSettings::instance()->setApplicationParam(uxMainWindowBase::kGeometryKey,
                                                    GeometryBlob::make(c.rect, screenWidth, c.maximized));
        TestMainWindow window;
        window.loadDefaultWindowPos(0, 0, false);
        // For a maximised window geometry() is the maximised area. The damaged rectangle would
        // come back only when the window is restored, so normalGeometry() is the one to check.
        const QRect normal = c.maximized ? window.normalGeometry() : window.geometry();
        EXPECT_TRUE(area.contains(normal)) << c.what;
        EXPECT_GE(normal.width(), window.minimumSizeHint().width()) << c.what;
        EXPECT_GE(normal.height(), window.minimumSizeHint().height()) << c.what;
        // Checked again after showing, because the window can still be resized or moved at that
        // point.
        window.show();
        EXPECT_TRUE(area.contains(window.geometry())) << c.what;
    }
    // Clears the damaged value so that later windows do not load it.
    uxSettings::instance()->setApplicationParam(uxMainWindowBase::kGeometryKey, QByteArray());
}

TEST_F(uxMainWindowBaseTest, LocalHelpFallsBackToTheCommonPage)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/help_de");
    // Opening for writing creates an empty file. The common page help/help.html is deliberately
    // not created: it is returned as the last resort without having to exist.
    QFile(dir.path() + "/help_de/help.html").open(QIODevice::WriteOnly);
    QFile(dir.path() + "/manual.html").open(QIODevice::WriteOnly);
    // A manual named by the product comes first, with surrounding spaces trimmed, and the
    // language's page is used only if none is named. A named manual that is missing leads straight
    // to the common page, even though a German page exists.
    EXPECT_EQ(uxMainWindowBase::localHelpPath(dir.path(), "de", ""), dir.path() + "/help_de/help.html");
    EXPECT_EQ(uxMainWindowBase::localHelpPath(dir.path(), "fr", ""), dir.path() + "/help/help.html");
    EXPECT_EQ(uxMainWindowBase::localHelpPath(dir.path(), "de", " manual.html "),
              dir.path() + "/manual.html");
    EXPECT_EQ(uxMainWindowBase::localHelpPath(dir.path(), "de", "missing.html"),
              dir.path() + "/help/help.html");

    // The product's own page opens as a local file; the product's links only as web addresses.
    UrlCatcher catcher;
    TestMainWindow window;
    window.on_manual();
    window.on_homePage();
    ASSERT_EQ(catcher.opened.size(), 2);
    // The two openings differ in kind: the manual is a file below the resources folder, while the
    // home page is a web address.
    EXPECT_TRUE(catcher.opened.at(0).isLocalFile());
    EXPECT_TRUE(catcher.opened.at(0).toLocalFile().startsWith(uxSrcMgr::resourcesPath()));
    EXPECT_EQ(catcher.opened.at(1), QUrl("http://127.0.0.1/home"));
}

TEST_F(uxMainWindowBaseTest, LocalHelpStaysInsideTheResources)
{
    QTemporaryDir dir;
    // The root lies one level below the temporary folder, so outside.html is a real file next to
    // it. It has to be refused for where it lies, not because it is missing.
    const QString root = dir.path() + "/Resources";
    QDir().mkpath(root + "/help");
    QDir().mkpath(root + "/help_de");
    QFile(root + "/help_de/help.html").open(QIODevice::WriteOnly);
    QFile(root + "/manual.html").open(QIODevice::WriteOnly);
    QFile(dir.path() + "/outside.html").open(QIODevice::WriteOnly);
    const QString fallback = root + "/help/help.html";
    // Paths are judged after cleaning: help_de/../manual.html stays inside the root and is
    // accepted, while help_de/../../outside.html climbs out and gives the common page. Absolute
    // paths, folders and a language code containing parent steps end there too.
    const struct
    {
        const char* language;
        const char* manual;
        QString expected;
    } cases[] = {
        {"de", "help_de/../manual.html", root + "/manual.html"},
        {"de", "./help_de//help.html", root + "/help_de/help.html"},
        {"de", "../outside.html", fallback},
        {"de", "../../../../etc/hostname", fallback},
        {"de", "help_de/../../outside.html", fallback},
        {"de", "/etc/hostname", fallback},
        {"de", "..", fallback},
        {"de", "help_de", fallback},
        {"../../../../etc", "", fallback},
        {"de", "", root + "/help_de/help.html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uxMainWindowBase::localHelpPath(root, c.language, c.manual), c.expected)
            << c.language << " " << c.manual;
        // The folder sub does not exist, so the root has to be cleaned as text. The result must be
        // the same as for the plain root.
        EXPECT_EQ(uxMainWindowBase::localHelpPath(root + "/sub/..", c.language, c.manual), c.expected)
            << "uncleaned root, " << c.manual;
    }
}

TEST_F(uxMainWindowBaseTest, HelpEntriesWithoutAnAddressAreGreyedOut)
{
    for (bool withAddresses : {true, false}) {
        loadTestProduct("VConv", nullptr, withAddresses);
        UrlCatcher catcher;
        TestMainWindow window;
        // Without addresses the product page entry is left out, whereas Support and Home Page stay
        // in the menu and are only disabled. Both lists therefore have Support at index 0 and Home
        // Page at index 2.
        const QStringList expected =
            withAddresses ? QStringList{"&Support", "-", "&Home Page", "&Product Page", "-", "&About..."}
                          : QStringList{"&Support", "-", "&Home Page", "-", "&About..."};
        ASSERT_EQ(titles(window.menuHelp()->actions()), expected) << withAddresses;
        // The menu is never opened here, so the signal on which its entries are enabled or
        // disabled is raised by hand.
        emit window.menuHelp()->aboutToShow();
        const QList<QAction*> entries = window.menuHelp()->actions();
        EXPECT_EQ(entries.at(0)->isEnabled(), withAddresses) << "Support";
        EXPECT_EQ(entries.at(2)->isEnabled(), withAddresses) << "Home Page";
        EXPECT_TRUE(window.actionAbout()->isEnabled());
        // Triggering a disabled action does nothing in Qt, so without addresses the catcher stays
        // empty.
        entries.at(0)->trigger();
        entries.at(2)->trigger();
        EXPECT_EQ(catcher.opened.size(), withAddresses ? 2 : 0);
    }
}

TEST_F(uxMainWindowBaseTest, UserMenuWidgetSitsAtTheTitleBarsRightEndClearOfTheButtons)
{
    TestMainWindow window;
    auto* link = new QLabel(QStringLiteral("More Deals"), &window);
    // The label starts as a child of the window and is moved into the title bar, which is checked
    // through its parent below.
    window.setUserMenuWidget(link);
    window.show();
    window.resize(640, 480);
    // Lets the pending layout work finish, so the positions measured below are final.
    QCoreApplication::processEvents();

    uxMacTitleBar* bar = window.widgetFrame()->titleBar();
    EXPECT_EQ(bar->userWidget(), link);
    EXPECT_EQ(link->parentWidget(), bar);
    EXPECT_TRUE(link->isVisible());
    // The label, the bar and the buttons have different parents, so their rectangles are all
    // mapped to window coordinates before they are compared.
    const QRect linkRect(link->mapTo(&window, QPoint(0, 0)), link->size());
    const QRect barRect(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    EXPECT_GT(linkRect.left(), barRect.center().x());
    EXPECT_LE(linkRect.right(), barRect.right());
    for (const char* name : {"btnClose", "btnMinimize", "btnMaximize"}) {
        auto* button = bar->findChild<QToolButton*>(name);
        const QRect buttonRect(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_FALSE(linkRect.intersects(buttonRect)) << name;
    }

    QTest::mouseClick(bar->findChild<QToolButton*>("btnClose"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    // A widget that goes first leaves the bar with none.
    delete link;
    // The bar must notice that its widget was deleted from outside and not keep the old pointer.
    // Setting null afterwards covers clearing a bar that is already empty.
    EXPECT_EQ(bar->userWidget(), nullptr);
    window.setUserMenuWidget(nullptr);
}
