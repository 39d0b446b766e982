/*
 * Drives the real main window on the built tree's product files and checks what its menus, buttons
 * and dialogs do to the entry list, the settings, the disk and the desktop. Hooks answer the
 * message boxes and folder choosers, and what they were shown goes into file-level lists that the
 * tests compare and clear. A modal dialog holds up the click that opens it, so its answer is
 * arranged before that click. The fixture resets the product parameters, hooks and lists before
 * each test, and takes down windows and overrides after it. Helpers add entries to the list,
 * select them and click profiles in an open picker.
 */
#include "ConvertErrorDlg.h"
#include "FfConvertFileOverwriteDlg.h"
#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "FfProfileSettingDlg.h"
#include "FfProfileView.h"
#include "FfVideoForm.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "ListTestSupport.h"
#include "MainWindow.h"
#include "MainWindowBase.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "OptionDialog.h"
#include "TestEnv.h"
#include "UrlCatcher.h"
#include "ff_records.h"
#include "ui_FfProfileView.h"
#include "ui_MainWindow.h"
#include "ui_OptionDialog.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Texts of the message boxes answered so far, in the order they showed. SetUp empties the list,
// and tests empty it again when they want the boxes of one step alone.
QStringList g_commandBoxes;
QStringList g_chooserAnswer;
QStringList g_chooserAsked;

// Notes the text and answers OK. The answer is queued instead of given here, so it arrives once
// events are processed again. With the box as the timer's context, the answer is dropped if the
// box is destroyed first.
void recordCommandBox(uxMessageBox* box)
{
    g_commandBoxes << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

// Takes the place of the folder chooser. Each request is noted as "caption @ start folder", so a
// test can check where the browsing began. An empty g_chooserAnswer plays a user who cancelled.
QStringList chooseFolder(const QString& caption, const QString& dir, const QString&)
{
    g_chooserAsked << caption + " @ " + dir;
    return g_chooserAnswer;
}

// Acts on the modal dialog once its run has begun.
void whenDialogRuns(const std::function<void(QDialog*)>& act)
{
    // A repeating timer is needed because the dialog does not exist yet when this is called. It
    // goes on ticking inside the dialog's own event loop, which is where act gets its chance to
    // run.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A modal widget alone is not enough: the dialog must also be counted by uxDialogBase, or
        // act could close it before it runs. Until both hold, the next tick tries again.
        if (!dialog || uxDialogBase::getPopupDialogCount() == 0)
            return;
        // Stopped before act runs, because act may open a further box with an event loop of its
        // own. A timer still ticking there would call act a second time, on that box.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// Types a size as width*height into the resolution box, so "320*240" asks for 320 by 240. Returns
// false when the dialog has no such box, which lets the caller report it.
bool setFrameSize(QDialog* dialog, const QString& size)
{
    auto* sizes = dialog->findChild<QComboBox*>("cmbResolutions");
    if (!sizes)
        return false;
    sizes->setEditText(size);
    return true;
}

// Object names of a menu's entries, "-" for a separator.
QStringList entries(QMenu* menu)
{
    QStringList list;
    // An action that opens a submenu is listed by the object name of that submenu, not by its own.
    for (QAction* a : menu->actions())
        list << (a->isSeparator() ? "-" : a->menu() ? a->menu()->objectName() : a->objectName());
    return list;
}

// The real window on the built tree's product files.
class WindowCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before useProduct(), which reads the shipped product file through the resource
        // service and so needs the service to point at the built tree.
        ListTestSupport::useTreeResources();
        useProduct(QString());
        g_commandBoxes.clear();
        g_chooserAnswer.clear();
        g_chooserAsked.clear();
        uxMessageBox::setRunHook(recordCommandBox);
        uxFileUtils::setChooserHook(chooseFolder);
    }
    void TearDown() override
    {
        // The hooks go first and the windows next. The product is reset while the resource path
        // still points at the tree, because useProduct() reads from it; the path override is
        // dropped last.
        uxFileUtils::setChooserHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
        base.reset();
        window.reset();
        useProduct(QString());
        uxSrcMgr::setResourcesPathOverride(QString());
    }

    // The shipped product, with extra parameters laid over it.
    static void useProduct(const QString& extraParams)
    {
        // The product info is one shared instance, so values set by one test would last into the
        // next. The later parses are laid over the earlier ones: the shipped content, then an
        // empty MoreDealsUrl, then the test's own values. Without extra parameters the deals
        // address therefore ends up empty. extraParams goes into the XML as it is, so callers
        // escape it themselves.
        uxProductInfo* product = uxProductInfo::instance();
        product->parseProductExtendInfoContent(uxSrcMgr::instance()->productExtendInfoContent());
        product->parseProductExtendInfoContent("<Extend><Param name=\"MoreDealsUrl\" value=\"\"/></Extend>");
        product->parseProductExtendInfoContent("<Extend>" + extraParams + "</Extend>");
    }

    // The fixture keeps ownership: the returned pointer is good until the next open() or TearDown.
    MainWindow* open()
    {
        window = std::make_unique<MainWindow>();
        return window.get();
    }
    // Needs open() first; window is null in the tests that work on base alone.
    FfVideoModel* model() const { return window->videoForm()->ffVideoModel(); }
    // Appends one entry whose media information comes from the spec instead of the file: it claims
    // three seconds although the clip lasts one. The clips are taken in turn by row count, so rows
    // 0, 3 and 6 share a file.
    FfVideoItem* addEntry(const QModelIndex& profile)
    {
        InfoSpec spec;
        spec.duration = 3.0;
        return appendEntry(model(), ListTestSupport::clips().value(model()->rowCount() % 3), profile, spec);
    }
    // A shown window with more rows than fit, each with the first of two
    // profiles of one group.
    struct LongList
    {
        // Rows start with choices[0]; choices[1] is the first one picked in the tests.
        QModelIndex choices[2];
        FfVideoView* view = nullptr;
        QString group; // the choices' group, as the picker names it
    };
    // Fills a caller's struct instead of returning one, because the ASSERT macros need a void
    // function. They leave only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void openLongList(LongList& list)
    {
        QModelIndex(&choices)[2] = list.choices;
        MainWindow* w = open();
        w->resize(900, 600);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        FfProfileModel* profiles = w->profileModel();
        choices[0] = profiles->indexByGroupIDAndProfileID(10, 202);
        choices[1] = profiles->indexByGroupIDAndProfileID(10, 201);
        for (const QModelIndex& choice : choices)
            ASSERT_TRUE(profiles->profileByModelIndex(choice));
        // Set while the list is still empty, so no entry is changed by it. With a current entry, a
        // change in this box goes to that entry.
        w->ui()->cmbProfile->setCurrentItemIndex(choices[0]);
        for (int i = 0; i < 40; ++i)
            addEntry(choices[0]);
        list.view = w->videoForm()->ffVideoView();
        list.group = profiles->groupModelIndex(profiles->groupByID(10)).data().toString();
    }
    // Makes the selection exactly the given entries. The old one is cleared first, and the Rows
    // flag widens each column 0 index to its whole row. An empty list leaves nothing selected.
    void select(const QList<FfVideoModelItem*>& items)
    {
        FfVideoView* view = window->videoForm()->ffVideoView();
        view->selectionModel()->clearSelection();
        for (FfVideoModelItem* item : items)
            view->selectionModel()->select(model()->itemIndex(item, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Set by open(); tests of the main window alone use this.
    std::unique_ptr<MainWindow> window;
    // Set by tests that need the outer window, which holds a MainWindow of its own, reached
    // through UserWindow().
    std::unique_ptr<MainWindowBase> base;
};

} // namespace

TEST_F(WindowCommands, MenusOpenDisabledWhileTheWindowIsHidden)
{
    MainWindow* w = open();
    Ui::MainWindow* ui = w->ui();
    const QList<QMenu*> menus = {ui->menuFile, ui->menuEdit, ui->menuClip, ui->menuTools};
    // The signal is sent by hand, so no menu really opens. All menus get it before any is checked,
    // which would show a handler that switches another menu on or off.
    for (QMenu* menu : menus)
        emit menu->aboutToShow();
    for (QMenu* menu : menus)
        EXPECT_FALSE(menu->isEnabled()) << menu->objectName().toStdString();

    w->show();
    for (QMenu* menu : menus)
        emit menu->aboutToShow();
    for (QMenu* menu : menus)
        EXPECT_TRUE(menu->isEnabled()) << menu->objectName().toStdString();
}

TEST_F(WindowCommands, EditEntriesAreEnabledByTheListsPredicates)
{
    // The basic product shows the move entries; a hidden entry stays disabled.
    useProduct("<Param name=\"corvaneProduct\" value=\"0\"/>");
    MainWindow* w = open();
    w->show();
    Ui::MainWindow* ui = w->ui();
    FfVideoForm* form = w->videoForm();
    // Two entries are the least that make the move actions differ: the first can go only down, the
    // last only up.
    FfVideoItem* first = addEntry(w->currentProfileIndex());
    FfVideoItem* second = addEntry(w->currentProfileIndex());
    // Pairs each action, or each set of actions for the same command, with the form's own answer.
    // The predicates are called again for every selection, so the expected state follows the list.
    const struct
    {
        QList<QAction*> actions;
        std::function<bool()> predicate;
    } table[] = {
        {{ui->actionTrim, ui->actionTrim2}, [form] { return form->isTrimCanPerformed(); }},
        {{ui->action3D}, [form] { return form->is3DCanPerformed(); }},
        {{ui->actionCrop, ui->actionCrop2}, [form] { return form->isCropCanPerformed(); }},
        {{ui->actionEffect, ui->actionEffect2}, [form] { return form->isEffectCanPerformed(); }},
        {{ui->actionWatermark, ui->actionWatermark2}, [form] { return form->isWatermarkCanPerformed(); }},
        {{ui->actionAudio}, [form] { return form->isAudioCanPerformed(); }},
        {{ui->actionRename}, [form] { return form->isRenameCanPerformed(); }},
        {{ui->actionRemove}, [form] { return form->isRemoveCanPerformed(); }},
        {{ui->actionClearAll}, [form] { return form->isClearAllCanPerformed(); }},
        {{ui->actionCheckAll}, [form] { return form->isCheckAllCanPerformed(); }},
        {{ui->actionUncheckAll}, [form] { return form->isUncheckAllCanPerformed(); }},
        {{ui->actionProperties}, [form] { return form->isPropertyCanPerformed(); }},
    };
    // The up and down values are fixed here by hand. With both rows selected the selection already
    // fills the list, so neither direction leaves anything to do.
    const struct
    {
        const char* name;
        QList<FfVideoModelItem*> selection;
        bool up, down;
    } selections[] = {
        {"nothing", {}, false, false},
        {"first", {first}, false, true},
        {"last", {second}, true, false},
        {"both", {first, second}, false, false},
    };
    for (const auto& s : selections) {
        select(s.selection);
        // Actions get their state when a menu is about to show, so the signals must follow the new
        // selection. Both are sent so that an action is brought up to date whichever of the two
        // menus sets it.
        emit ui->menuEdit->aboutToShow();
        emit ui->menuFile->aboutToShow();
        // Guards against an empty check: if every predicate said false, all the comparisons below
        // would pass with every action disabled. Even with nothing selected, some action has to be
        // on.
        bool anyOn = false;
        for (const auto& row : table) {
            const bool expected = row.predicate();
            anyOn = anyOn || expected;
            for (QAction* action : row.actions)
                EXPECT_EQ(action->isEnabled(), expected && action->isVisible())
                    << s.name << " " << action->objectName().toStdString();
        }
        EXPECT_TRUE(anyOn) << s.name;
        EXPECT_EQ(ui->actionMoveTop->isEnabled(), s.up) << s.name;
        EXPECT_EQ(ui->actionMoveUp->isEnabled(), s.up) << s.name;
        EXPECT_EQ(ui->actionMoveDown->isEnabled(), s.down) << s.name;
        EXPECT_EQ(ui->actionMoveBottom->isEnabled(), s.down) << s.name;
    }
    // The loop compares the menu with the form and would pass if both were wrong in the same way.
    // These lines hold a few actions to a known result for a single selected row.
    select({first});
    emit ui->menuEdit->aboutToShow();
    EXPECT_TRUE(ui->actionTrim2->isEnabled()) << "a three-second file can be cut";
    EXPECT_TRUE(ui->actionRemove->isEnabled());
    EXPECT_TRUE(ui->actionRename->isEnabled());
}

TEST_F(WindowCommands, TheContextMenuHoldsTheWindowsActionsAndIsBuiltAnewEachTime)
{
    MainWindow* w = open();
    w->show();
    w->createFfVideoViewContextMenu();
    // A QPointer turns null when its menu is deleted, which is how the test tells a menu built
    // anew from one that was kept.
    QPointer<QMenu> first = w->contextMenu();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(entries(first), QStringList({"menuLoadBD",
                                           "actionLoadBDFolder",
                                           "-",
                                           "menuLoadDVD",
                                           "actionLoadDVDFolder",
                                           "actionLoadDVDIFO",
                                           "-",
                                           "actionAddVideo",
                                           "actionAddFolder",
                                           "-",
                                           "actionRename",
                                           "-",
                                           "actionMoveTop",
                                           "actionMoveUp",
                                           "actionMoveDown",
                                           "actionMoveBottom",
                                           "-",
                                           "actionRemove",
                                           "actionClearAll",
                                           "-",
                                           "actionCheckAll",
                                           "actionUncheckAll",
                                           "-",
                                           "actionProperties"}));
    // The context menu shares the window's own disc menu instead of having a copy, so filling that
    // menu serves both places.
    EXPECT_EQ(first->actions()[0]->menu(), w->loadBDMenu());
    w->createFfVideoViewContextMenu();
    EXPECT_EQ(w->contextMenu(), first.data()) << "an existing menu is kept";

    QPointer<QMenu> previous = first;
    for (int request = 0; request < 2; ++request) {
        bool shown = false;
        // Queued before the signal, because the emit does not return until the menu is closed. The
        // timer fires while the menu is open, finds it as the active popup and closes it. The
        // check on shown right after the emit proves that it really opened.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            }
        });
        emit w->videoForm()->contextMenu(QPoint(1, 1));
        EXPECT_TRUE(shown) << request;
        // The first request has to drop the menu made by the direct call above, the second the one
        // made by the first request.
        EXPECT_TRUE(previous.isNull()) << "the previous menu is gone, request " << request;
        ASSERT_NE(w->contextMenu(), nullptr);
        // The list above has 17 entries and 7 separators, 24 in all.
        EXPECT_EQ(entries(w->contextMenu()).size(), 24);
        previous = w->contextMenu();
    }
    // Opening it set the entries as the menus do: nothing to remove yet.
    EXPECT_FALSE(w->ui()->actionRemove->isEnabled());
    EXPECT_FALSE(w->ui()->actionClearAll->isEnabled());
}

TEST_F(WindowCommands, DriveSubmenusListEachDriveOnceEnabledByItsDisc)
{
    MainWindow* w = open();
    const QString root = TestEnv::newDir("drives");
    // One plain folder, one with BDMV and one with VIDEO_TS, the folders that mark a Blu-ray disc
    // and a DVD. They stand for drives, so no hardware is needed.
    for (const char* folder : {"/one", "/two/BDMV", "/three/VIDEO_TS"})
        ASSERT_TRUE(QDir().mkpath(root + folder));
    const QStringList drives = {root + "/one", root + "/two", root + "/three"};

    struct Case
    {
        bool blueRay;
        QStringList drives;
        QStringList texts;
        QList<bool> enabled;
    };
    // The same three drives go to both menus, and only the matching disc is enabled: the second
    // for Blu-ray, the third for DVD. Without drives there is one disabled entry saying so. The
    // last case empties a filled menu, which must bring that entry back.
    const Case cases[] = {
        {true, {}, {"No Blu-ray"}, {false}},          {false, {}, {"No DVD"}, {false}},
        {true, drives, drives, {false, true, false}}, {false, drives, drives, {false, false, true}},
        {true, {}, {"No Blu-ray"}, {false}},
    };
    for (const Case& c : cases) {
        QMenu* menu = c.blueRay ? w->loadBDMenu() : w->loadDVDMenu();
        ASSERT_NE(menu, nullptr);
        // Twice: the second filling replaces the first.
        w->fillDriveMenu(c.blueRay, c.drives);
        // Watches the first entry of the first filling. No events are processed before the check
        // below, so the refill has to delete it at once and not leave it for later.
        QPointer<QAction> old = menu->actions().value(0);
        w->fillDriveMenu(c.blueRay, c.drives);
        EXPECT_TRUE(old.isNull()) << "old entries are deleted";
        QStringList texts;
        QList<bool> enabled;
        for (QAction* a : menu->actions()) {
            texts << a->text();
            enabled << a->isEnabled();
            // A drive's entry carries its path as data as well as text. The entry shown without
            // drives is left out of this check.
            if (!c.drives.isEmpty()) {
                EXPECT_EQ(a->data().toString(), a->text());
            }
        }
        EXPECT_EQ(texts, c.texts) << c.blueRay;
        EXPECT_EQ(enabled, c.enabled) << c.blueRay;
    }
}

TEST_F(WindowCommands, BrowseTakesOnlyANewWritableFolder)
{
    MainWindow* w = open();
    QLineEdit* destination = w->ui()->editDestination;
    const QString start = TestEnv::newDir("browse-start");
    destination->setText(start);
    // A folder cannot be made below a regular file, whatever rights the user running the test has.
    // Taking write permission away would not stop an administrator.
    const QString blocker = TestEnv::newDir("browse-blocked") + "/file";
    ASSERT_TRUE(TestEnv::writeFile(blocker, "not a folder"));
    const QString fresh = TestEnv::newDir("browse-fresh");

    struct Case
    {
        QString answer;
        QString shown;
        QStringList boxes;
    };
    // In order: cancelled, the same folder again, a folder that cannot be made, and a new one.
    // Only the third shows a box and only the fourth changes the field, which then holds the path
    // in the system's own form.
    const Case cases[] = {
        {QString(), start, {}},
        {start, start, {}},
        {blocker + "/out",
         start,
         {QString("\"%1/out\" is not writable, Please select another one.").arg(blocker)}},
        {fresh, uxFileUtils::makeOSLikePath(fresh), {}},
    };
    for (const Case& c : cases) {
        destination->setText(start);
        g_commandBoxes.clear();
        g_chooserAsked.clear();
        // Cancelling gives an empty list. QStringList(c.answer) with an empty answer would be a
        // list holding one empty string, which is a different thing.
        g_chooserAnswer = c.answer.isEmpty() ? QStringList() : QStringList(c.answer);
        w->ui()->btnDestinationBrowse->click();
        EXPECT_EQ(g_chooserAsked, QStringList("Select Output Folder @ " + start)) << c.answer.toStdString();
        EXPECT_EQ(destination->text(), c.shown) << c.answer.toStdString();
        EXPECT_EQ(g_commandBoxes, c.boxes) << c.answer.toStdString();
    }
}

TEST_F(WindowCommands, PreferencesShowTheirOutputFolderInTheWindowOnlyWhenAccepted)
{
    MainWindow* w = open();
    const QString before = TestEnv::newDir("prefs-before");
    // The setting and the field start with the same folder, so one expected value serves both
    // after a cancel.
    uxSettings::instance()->setOutputVideoDir(before);
    w->ui()->editDestination->setText(before);
    const QString chosen = TestEnv::newDir("prefs-chosen");

    // The cancel goes first, while the starting folder is still in force; accepting changes the
    // stored setting.
    for (const bool accept : {false, true}) {
        QString centred;
        // Capturing by reference works because trigger() below returns only after the dialog has
        // closed, so the locals outlive the callback.
        whenDialogRuns([&](QDialog* dialog) {
            auto* prefs = qobject_cast<OptionDialog*>(dialog);
            ASSERT_NE(prefs, nullptr);
            // Centres are whole pixels, so a width or height of odd size can put them one apart.
            // Both offsets within one pixel give "1,1".
            const QPoint middle = prefs->geometry().center() - w->window()->geometry().center();
            centred = QString("%1,%2").arg(qAbs(middle.x()) <= 1).arg(qAbs(middle.y()) <= 1);
            g_chooserAnswer = QStringList(chosen);
            prefs->ui()->btnOutputFolderBrowse->click();
            if (accept) {
                prefs->ui()->buttonBox->button(QDialogButtonBox::Ok)->click();
            } else {
                // The dialog asks whether to keep the change; No drops it.
                uxMessageBox::setRunHook([](uxMessageBox* box) {
                    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::No); });
                });
                prefs->ui()->buttonBox->button(QDialogButtonBox::Cancel)->click();
            }
        });
        w->ui()->actionOptions->trigger();
        // Puts the usual hook back, since the cancelled round replaced it with one that answers
        // No.
        uxMessageBox::setRunHook(recordCommandBox);
        EXPECT_EQ(centred, "1,1") << "centred over the window";
        // The field shows the folder in the system's own form, while the setting checked below
        // keeps it as it was chosen.
        EXPECT_EQ(w->ui()->editDestination->text(), accept ? uxFileUtils::makeOSLikePath(chosen) : before)
            << accept;
        EXPECT_EQ(uxSettings::instance()->outputVideoDir(), accept ? chosen : before) << accept;
    }
}

TEST_F(WindowCommands, OpenFolderMakesTheFolderAndShowsIt)
{
    MainWindow* w = open();
    UrlCatcher catcher;
    // Two levels below the new directory are missing, so the button has to make the whole path and
    // not just its last folder.
    const QString folder = TestEnv::newDir("open-folder") + "/made/here";
    w->ui()->editDestination->setText(folder);
    w->ui()->btnDestinationFolderOpen->click();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl::fromLocalFile(folder)}));
    EXPECT_TRUE(g_commandBoxes.isEmpty()) << "a folder shown needs no word";
}

namespace {

// Over which window each box showed.
QList<QWidget*> g_boxOwners;
// Notes the top-level window of the box's parent, or null without a parent, and leaves text and
// answer to recordCommandBox(). The two lists thus grow together, one item per box. SetUp does not
// empty g_boxOwners, so each test does it before installing this hook.
void recordBoxAndOwner(uxMessageBox* box)
{
    g_boxOwners << (box->parentWidget() ? box->parentWidget()->window() : nullptr);
    recordCommandBox(box);
}

} // namespace

// A desktop with no program to show folders: Qt only logs "Unable to detect
// a launcher", and the buttons did nothing at all.
TEST_F(WindowCommands, AFolderThatCannotBeShownIsNamedInABoxOverItsWindow)
{
    MainWindow* w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString folder = TestEnv::newDir("open-folder-nowhere");
    const QString snapshots = TestEnv::newDir("open-folder-snapshots");
    // No program on the path, so none is found to show a folder.
    struct Restore
    {
        // Both values are read when restore is constructed, before the lines below change them.
        // The destructor puts them back even when an ASSERT leaves the test early, so later tests
        // keep their path and snapshot folder.
        QByteArray path = qgetenv("PATH");
        QString snapshots = uxSettings::instance()->snapshotDir();
        ~Restore()
        {
            qputenv("PATH", path);
            uxSettings::instance()->setSnapshotDir(snapshots);
        }
    } restore;
    qputenv("PATH", "");
    uxSettings::instance()->setSnapshotDir(snapshots);
    w->ui()->editDestination->setText(folder);
    g_boxOwners.clear();
    uxMessageBox::setRunHook(recordBoxAndOwner);

    w->ui()->btnDestinationFolderOpen->click();
    // The name may occur more than once in the window; the last visible button is taken, since a
    // user could not click a hidden one.
    QToolButton* snapshotFolder = nullptr;
    for (QToolButton* b : w->findChildren<QToolButton*>("btnSnapFolder"))
        snapshotFolder = b->isVisible() ? b : snapshotFolder;
    ASSERT_NE(snapshotFolder, nullptr);
    ASSERT_TRUE(snapshotFolder->isEnabled());
    snapshotFolder->click();
    // The dialog is not run modally. Its buttons are clicked directly, which is enough to see that
    // its boxes belong to it and not to the window behind. It is set up after the snapshot folder
    // was changed, so it shows the new one.
    OptionDialog preferences(w);
    ASSERT_TRUE(preferences.init());
    preferences.findChild<QPushButton*>("btnOutputFolderOpen")->click();
    preferences.findChild<QPushButton*>("btnSnapshotFolderOpen")->click();

    const auto told = [](const QString& where) {
        return "The folder could not be opened: no program to show folders was found.\n\nThe folder is:\n" +
               where;
    };
    // This test does not set the output folder of the settings, so the expected path is taken from
    // the dialog's own field, in its cleaned form.
    const QString output = QDir::cleanPath(preferences.findChild<QLineEdit*>("editOutputFolder")->text());
    // Joined into one string, so that the four boxes are compared in click order and a failure
    // prints the whole texts. The window's two buttons come first, then the two of the dialog.
    EXPECT_EQ(
        g_commandBoxes.join('|').toStdString(),
        QStringList({told(folder), told(snapshots), told(output), told(snapshots)}).join('|').toStdString());
    EXPECT_EQ(g_boxOwners, QList<QWidget*>({w, w, &preferences, &preferences}));
}

// As with folders: with nothing to show a help page, User Help did nothing
// at all.
TEST_F(WindowCommands, UserHelpThatCannotBeShownIsNamedInABoxOverTheWindow)
{
    // The help command belongs to the outer window, so this test builds that one and does not call
    // open().
    base = std::make_unique<MainWindowBase>();
    base->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(base.get()));
    struct Restore
    {
        // Read before the path is emptied and put back by the destructor, also when an ASSERT ends
        // the test early.
        QByteArray path = qgetenv("PATH");
        ~Restore() { qputenv("PATH", path); }
    } restore;
    qputenv("PATH", "");
    g_boxOwners.clear();
    uxMessageBox::setRunHook(recordBoxAndOwner);

    base->on_manual();
    ASSERT_EQ(g_commandBoxes.size(), 1);
    EXPECT_TRUE(g_commandBoxes.first().startsWith(
        "The user help could not be opened: no program to show help pages was found.\n\nThe help page is:\n"))
        << g_commandBoxes.first().toStdString();
    // Takes what follows the last line break, which is the path of the page. It has to lie in the
    // resource tree in use and be an HTML page.
    const QString page = g_commandBoxes.first().section('\n', -1);
    EXPECT_TRUE(page.startsWith(QDir::cleanPath(uxSrcMgr::resourcesPath()))) << page.toStdString();
    EXPECT_TRUE(page.endsWith(".html")) << page.toStdString();
    EXPECT_EQ(g_boxOwners, QList<QWidget*>({base.get()}));
}

TEST_F(WindowCommands, MoreDealsOffersOnlyAWebAddressAndShowsItEscaped)
{
    struct Case
    {
        const char* param; // as written in the product file
        const char* url;   // as read
        bool offered;
    };
    // param is escaped for XML, so "a=1&amp;b=2" in the product file is read as "a=1&b=2". Empty
    // and blank values and schemes other than web ones offer nothing. The fifth address is https
    // but holds a quote and angle brackets, which is enough to refuse it.
    const Case cases[] = {
        {"", "", false},
        {"   ", "   ", false},
        {"javascript:alert(1)", "javascript:alert(1)", false},
        {"file:///etc/passwd", "file:///etc/passwd", false},
        {"https://127.0.0.1/deals?a=1&amp;b=&quot;&gt;&lt;b&gt;x", "https://127.0.0.1/deals?a=1&b=\"><b>x",
         false},
        {"https://127.0.0.1/deals?a=1&amp;b=2", "https://127.0.0.1/deals?a=1&b=2", true},
    };
    for (const Case& c : cases) {
        // The parameter has to be in place before the window is built. The new window is made for
        // each case, so no action or label is carried over from the previous one.
        useProduct(QString("<Param name=\"MoreDealsUrl\" value=\"%1\"/>").arg(c.param));
        base = std::make_unique<MainWindowBase>();
        auto* w = qobject_cast<MainWindow*>(base->UserWindow());
        ASSERT_NE(w, nullptr);
        UrlCatcher catcher;
        base->addUrlLableWidget();
        QLabel* label = base->findChild<QLabel*>("lblMoreDeals");
        EXPECT_EQ(w->ui()->actionMore_Deals->isVisible(), c.offered) << c.url;
        EXPECT_EQ(label != nullptr, c.offered) << c.url;
        // Triggered in the refused cases too: an action that is not shown must open nothing
        // either.
        w->ui()->actionMore_Deals->trigger();
        if (!c.offered) {
            EXPECT_TRUE(catcher.opened.isEmpty()) << c.url;
            continue;
        }
        ASSERT_NE(label, nullptr);
        // The address is escaped for HTML inside the link, so its "&" appears as "&amp;" again.
        // The check after this one names the escaped text outright and does not depend on the same
        // function.
        EXPECT_EQ(label->text(), QString("<a href=\"%1\" style=\"color:#9cff01\">More Deals</a>")
                                     .arg(QString(c.url).toHtmlEscaped()));
        EXPECT_TRUE(label->text().contains("a=1&amp;b=2"));
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_EQ(catcher.opened[0].scheme(), "https");
        EXPECT_EQ(catcher.opened[0].host(), "127.0.0.1");
        // Emptied so that the next check sees only what the label's signal causes.
        catcher.opened.clear();
        // Sent by hand with a link other than the label's own, to show that the receiver judges
        // the address it is given and does not rely on the label's text.
        emit label->linkActivated("javascript:alert(1)");
        EXPECT_TRUE(catcher.opened.isEmpty()) << "the label opens web addresses only";
        base.reset();
    }
}

TEST_F(WindowCommands, ApplyToAllGivesEveryEntryTheShownProfile)
{
    MainWindow* w = open();
    FfProfileModel* profiles = w->profileModel();
    const QModelIndex first = profiles->indexByGroupIDAndProfileID(10, 201);
    const QModelIndex second = profiles->indexByGroupIDAndProfileID(10, 202);
    ASSERT_TRUE(profiles->profileByModelIndex(first));
    ASSERT_TRUE(profiles->profileByModelIndex(second));
    FfVideoItem* edited = addEntry(first);
    FfVideoItem* other = addEntry(first);
    FfVideoItem* third = addEntry(first);
    // A profile chosen in the window goes to the current entry, so one has to be selected before
    // the box is changed.
    select({edited});
    ASSERT_EQ(w->currentItem(), edited);
    w->ui()->cmbProfile->setCurrentItemIndex(second);
    ASSERT_EQ(edited->profileIndex(), second);
    // Choosing alone leaves the other entries as they were; the button below is what spreads the
    // profile to them.
    EXPECT_EQ(other->profileIndex(), first);
    w->ui()->btnProfileApplyToAll->click();
    EXPECT_EQ(other->profileIndex(), second);
    EXPECT_EQ(third->profileIndex(), second);
}

TEST_F(WindowCommands, ProfileSettingsChangeTheEntryOnlyWhenSomethingChanged)
{
    MainWindow* w = open();
    w->show();
    const QModelIndex mp4 = w->profileModel()->indexByGroupIDAndProfileID(10, 202);
    ASSERT_TRUE(w->profileModel()->profileByModelIndex(mp4));
    w->ui()->cmbProfile->setCurrentItemIndex(mp4);
    FfVideoItem* entry = addEntry(mp4);
    select({entry});
    ASSERT_EQ(w->currentItem(), entry);
    COOutput* output = entry->output(0, false);
    ASSERT_NE(output, nullptr);
    const int width = output->width;
    const int height = output->height;
    // If the entry were 320 wide from the start, the last step could pass without any change
    // having been made.
    ASSERT_NE(width, 320);

    // Unchanged sizes would also be seen if no dialog had opened at all. This flag shows that one
    // did, and of the expected class.
    bool ran = false;
    whenDialogRuns([&ran](QDialog* dialog) {
        ran = qobject_cast<FfProfileSettingDlg*>(dialog) != nullptr;
        dialog->accept();
    });
    w->ui()->btnProfileSetting->click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(output->width, width) << "accepted unchanged: nothing changes";
    EXPECT_EQ(output->height, height);
    EXPECT_EQ(w->ui()->cmbProfile->currentItemIndex(), mp4);

    whenDialogRuns([](QDialog* dialog) {
        EXPECT_TRUE(setFrameSize(dialog, "320*240"));
        // Cancel without the question whether to keep the change.
        dialog->done(QDialog::Rejected);
    });
    w->ui()->btnProfileSetting->click();
    EXPECT_EQ(output->width, width) << "cancelled";

    whenDialogRuns([](QDialog* dialog) {
        EXPECT_TRUE(setFrameSize(dialog, "320*240"));
        dialog->accept();
    });
    w->ui()->btnProfileSetting->click();
    // Asked for again, because accepting new settings may give the entry another output object
    // than the one fetched before.
    output = entry->output(0, false);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->width, 320);
    EXPECT_EQ(output->height, 240);
    EXPECT_EQ(w->ui()->cmbProfile->currentItemIndex(), mp4) << "the same profile, new settings";
}

namespace {

// Answers to the replace question, used from the front. When none is left the answer is Cancel, so
// a question the test did not expect ends the run instead of waiting for a user.
QList<int> g_replaceAnswers;
int g_replaceAsked = 0;
void answerReplace(FfConvertFileOverwriteDlg* dialog)
{
    ++g_replaceAsked;
    const int answer =
        g_replaceAnswers.isEmpty() ? int(FfConvertFileOverwriteDlg::Cancel) : g_replaceAnswers.takeFirst();
    QTimer::singleShot(0, dialog, [dialog, answer] { dialog->done(answer); });
}

QStringList g_failedOutputs;
void closeFailures(ConvertErrorDlg* dialog)
{
    // The names are read while the dialog exists; the queued accept then closes it.
    g_failedOutputs = dialog->errorFileNames();
    QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
}

// "name|tick" of every top-level row.
QStringList rowsOf(FfVideoModel* model)
{
    QStringList rows;
    // The tick is the number of its check state, 0 for unticked and 2 for ticked, so a ticked clip
    // reads "alpha|2". One list of strings thus covers names, order and ticks together.
    for (int row = 0; row < model->rowCount(); ++row) {
        FfVideoModelItem* item = model->itemByModelIndex(model->index(row, 0));
        rows << item->name() + "|" + QString::number(int(item->checkState()));
    }
    return rows;
}

} // namespace

TEST_F(WindowCommands, MergingWaitsUntilTheRunIsConfirmedAndCancelLeavesTheListAsItWas)
{
    MainWindow* w = open();
    const QModelIndex mp4 = w->profileModel()->indexByGroupIDAndProfileID(10, 202);
    ASSERT_TRUE(w->profileModel()->profileByModelIndex(mp4));
    w->ui()->cmbProfile->setCurrentItemIndex(mp4);
    const QStringList clips = ListTestSupport::clips();
    ASSERT_EQ(clips.size(), 3);
    // The merge really runs here, so the entries are made by probedEntry() and not by addEntry(),
    // whose three-second length does not fit the files.
    for (const QString& clip : clips)
        ASSERT_TRUE(model()->appendItems({probedEntry(model(), clip, mp4)}));
    // Leaves two of the three clips ticked, so the test can tell a merge of the ticked ones from a
    // merge of all.
    model()->uncheckIndex(model()->index(2, 0));
    const QString out = TestEnv::newDir("merge-confirm");
    w->ui()->editDestination->setText(out);
    {
        // A file under the name the merge will use brings up the replace question. The block
        // closes it, and so writes it out, before the conversion starts.
        QFile existing(out + "/Merge.mp4");
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("an older file of that name");
    }
    w->ui()->chkmerge->setChecked(true);
    const QStringList before = rowsOf(model());
    ASSERT_EQ(before, QStringList({"alpha|2", "beta|2", "gamma|0"}));

    FfConvertFileOverwriteDlg::setRunHook(answerReplace);
    ConvertErrorDlg::setRunHook(closeFailures);
    g_replaceAsked = 0;
    // The second attempt starts from what the first cancel left behind. A merged entry or a lost
    // tick would show in the rows, and the question has to come up again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        g_replaceAnswers = {FfConvertFileOverwriteDlg::Cancel};
        w->ui()->btnConvert->click();
        EXPECT_EQ(g_replaceAsked, attempt) << "the replace question is asked each time";
        EXPECT_EQ(rowsOf(model()), before) << "attempt " << attempt << ": no merged entry, ticks unchanged";
    }
    // Cancelling must not fall back to writing under a numbered name.
    EXPECT_FALSE(QFileInfo::exists(out + "/Merge(1).mp4"));

    g_replaceAnswers = {FfConvertFileOverwriteDlg::Replace};
    g_commandBoxes.clear();
    g_failedOutputs.clear();
    w->ui()->btnConvert->click();
    // Taken away here because TearDown clears only the message box and chooser hooks; these two
    // would otherwise stay set for later tests.
    FfConvertFileOverwriteDlg::setRunHook(nullptr);
    ConvertErrorDlg::setRunHook(nullptr);
    // Two cancelled attempts and the confirmed one make three questions.
    EXPECT_EQ(g_replaceAsked, 3);
    EXPECT_EQ(rowsOf(model()), QStringList({"alpha|0", "beta|0", "gamma|0", "Merge|2"}))
        << "one merged entry, the only one ticked";
    EXPECT_TRUE(g_failedOutputs.isEmpty()) << g_failedOutputs.join(", ").toStdString();
    EXPECT_TRUE(g_commandBoxes.contains("Conversion is completed."))
        << g_commandBoxes.join(" | ").toStdString();
    // Two clips of one second give about 2.0, with some room for encoder padding. With the
    // unticked clip it would be near 3.0.
    EXPECT_NEAR(MediaFixtures::durationOf(out + "/Merge.mp4"), 2.0, 0.3) << "the two ticked clips, joined";

    // Unticking the box after the run puts the list back as it was before it.
    w->ui()->chkmerge->click();
    EXPECT_FALSE(w->ui()->chkmerge->isChecked());
    EXPECT_EQ(rowsOf(model()), before) << "the merged entry goes, and its sources are ticked again";
    // Ticked and unticked with no run in between, so there is no merged entry to take back and the
    // restored ticks must stay as they are.
    w->ui()->chkmerge->click();
    w->ui()->chkmerge->click();
    EXPECT_EQ(rowsOf(model()), before) << "only once: a second untick leaves the list alone";
}

namespace {

// Clicks the row of a profile list whose text is name, as the user would.
bool clickRowNamed(QAbstractItemView* list, const QString& name)
{
    // The first row with that text is clicked; false means that none has it.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data().toString() != name)
            continue;
        // visualRect() is relative to the visible part, so a row out of sight would be clicked
        // outside the viewport and missed.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        return true;
    }
    return false;
}

// Picks a profile in the open picker of a profile box.
void pick(FfProfileBox* box, const QString& group, const QModelIndex& choice)
{
    FfProfileView* popup = box->profileView();
    ASSERT_NE(popup, nullptr);
    // The popup has to be on screen first, because the clicks are sent to positions inside it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    // The group comes first, since it decides which profiles the second list shows. Both are found
    // by their text, so the choice's display name must match its row.
    ASSERT_TRUE(clickRowNamed(popup->ui()->lstGroup, group));
    ASSERT_TRUE(clickRowNamed(popup->ui()->lstItem, choice.data().toString()));
}

} // namespace

TEST_F(WindowCommands, ChoosingAProfileKeepsTheListWhereItWas)
{
    LongList list;
    ASSERT_NO_FATAL_FAILURE(openLongList(list));
    FfVideoView* view = list.view;
    QScrollBar* bar = view->verticalScrollBar();
    FfProfileBox* box = window->ui()->cmbProfile;

    struct Case
    {
        FfVideoView::ViewMode mode;
        int eighths; // where the list is scrolled to, in eighths of its range
    };
    const Case cases[] = {{FfVideoView::ListMode, 4},
                          {FfVideoView::ListMode, 8},
                          {FfVideoView::ReportMode, 4},
                          {FfVideoView::ReportMode, 8}};
    // Goes 1, 0, 1, 0 over the four cases, so successive picks ask for different profiles.
    int next = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("mode %1, scrolled %2/8").arg(int(c.mode)).arg(c.eighths).toStdString());
        view->setViewMode(c.mode);
        // Lets the events of the mode change run, so that the layout and the range of the scroll
        // bar are up to date before they are used.
        QTest::qWait(0);
        ASSERT_GT(bar->maximum(), 0) << "more rows than fit";
        // With a range of 30, for example, 4 eighths give 15, the middle, and 8 give 30, the very
        // end.
        bar->setValue(bar->maximum() * c.eighths / 8);
        // The lowest row in sight, which the list may show only in part.
        QPoint low(view->viewport()->width() / 2, view->viewport()->height() - 2);
        // Starts two pixels above the bottom edge and goes up in steps of four until a row is hit,
        // passing any gap between or below the rows. The bound on y ends the search when there is
        // no row.
        while (low.y() > 0 && !view->indexAt(low).isValid())
            low.ry() -= 4;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, low);
        FfVideoModelItem* under = model()->itemByModelIndex(view->indexAt(low));
        ASSERT_NE(under, nullptr);
        ASSERT_EQ(window->currentItem(), under);
        // Taken after the click, which may itself bring a partly hidden row into sight. The row
        // was looked up after it too, so what follows measures only the effect of choosing a
        // profile.
        const int value = bar->value();

        box->showPopup();
        ASSERT_NO_FATAL_FAILURE(pick(box, list.group, list.choices[next]));
        ASSERT_EQ(under->profileIndex(), list.choices[next]) << "the profile went to the entry";
        next = 1 - next;
        // Gives a scroll that was put off to the event loop the chance to happen before the
        // position is compared.
        QTest::qWait(0);

        EXPECT_EQ(bar->value(), value) << "the list did not scroll";
        EXPECT_EQ(model()->itemByModelIndex(view->indexAt(low)), under) << "the same row under the pointer";
    }
}

// A press on a row that the list shows only in part used to bring that row
// into sight a moment later, under the open picker, so the rows moved by one.
TEST_F(WindowCommands, PickingAProfileInACutOffRowKeepsTheListStill)
{
    LongList list;
    ASSERT_NO_FATAL_FAILURE(openLongList(list));
    FfVideoView* view = list.view;
    QScrollBar* bar = view->verticalScrollBar();
    // The number of the column is asked from the model, because the click has to land in the
    // profile cell to open the row's own picker.
    const int profileColumn = model()->keyColumn(FfVideoModelItem::ffvideo_column_profile);
    // The press waits this long for a second click before it acts alone.
    const int settle = QApplication::doubleClickInterval() + 400;

    int next = 1;
    for (FfVideoView::ViewMode mode : {FfVideoView::ReportMode, FfVideoView::ListMode}) {
        SCOPED_TRACE(QString("mode %1").arg(int(mode)).toStdString());
        view->setViewMode(mode);
        QTest::qWait(0);
        ASSERT_GT(bar->maximum(), 0) << "more rows than fit";
        bar->setValue(bar->maximum() / 2);
        // The middle of the profile column in viewport coordinates, found anew in each mode
        // because the layout may differ.
        const int x = view->columnViewportPosition(profileColumn) + view->columnWidth(profileColumn) / 2;
        // The lowest row in sight, cut off by the bottom edge.
        QPoint low(x, view->viewport()->height() - 2);
        while (low.y() > 0 && !view->indexAt(low).isValid())
            low.ry() -= 4;
        const QModelIndex cell = view->indexAt(low);
        ASSERT_TRUE(cell.isValid());
        // Checks the situation the test is about: the row has to reach past the bottom edge,
        // otherwise there would be no reason to scroll.
        ASSERT_GT(view->visualRect(cell).bottom(), view->viewport()->height()) << "the row is cut off";
        // Aims at the middle of the part in sight. With the row's top at 480 and a viewport 500
        // high that is 490, while the centre of the whole row could lie below the edge.
        const QPoint at(x, (view->visualRect(cell).top() + view->viewport()->height()) / 2);
        FfVideoModelItem* under = model()->itemByModelIndex(view->indexAt(at));
        ASSERT_NE(under, nullptr);
        const int value = bar->value();
        // Set up before the click, as is the value above, so that a scroll caused by the press
        // counts too. It also catches a bar that moves and comes back, which comparing values
        // would miss.
        QSignalSpy moved(bar, &QScrollBar::valueChanged);

        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The picker is placed in the cell as its index widget, so finding one there shows that
        // the click opened it.
        auto* box = qobject_cast<FfProfileBox*>(view->indexWidget(model()->itemIndex(under, profileColumn)));
        ASSERT_NE(box, nullptr) << "the row's picker opened";
        ASSERT_NO_FATAL_FAILURE(pick(box, list.group, list.choices[next]));
        ASSERT_EQ(under->profileIndex(), list.choices[next]) << "the profile went to the entry";
        next = 1 - next;
        // The scroll under test would come with a delay, so the test gives it time. The wait ends
        // as soon as the bar moves and is left out if it already has; a list that stays still uses
        // the whole time.
        if (moved.isEmpty())
            moved.wait(settle);

        EXPECT_TRUE(moved.isEmpty()) << "the list did not scroll";
        EXPECT_EQ(bar->value(), value);
        EXPECT_EQ(model()->itemByModelIndex(view->indexAt(at)), under) << "the same row under the pointer";
        // Takes the focus away from the row's picker before the next mode is set up.
        view->setFocus(Qt::OtherFocusReason);
    }
}
