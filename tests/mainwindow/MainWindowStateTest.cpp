/*
 * Drives the real MainWindow with small generated clips and checks what the user would see:
 * notices before a conversion, the disk space question, drops, menus, the profile box, remembered
 * choices and adding files. Message boxes and file choosers go to hooks that record each call in
 * globals and answer from them, so the fixture resets these before every test. A test changes the
 * product first and calls open() afterwards. Files added through the window load in the
 * background, so those tests pump events in waitForRows before they look at the list.
 */
#include "FfFileInputFilter.h"
#include "FfProfileBox.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfVideoForm.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "ListTestSupport.h"
#include "MainWindow.h"
#include "MediaFixtures.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "ff_records.h"
#include "ui_MainWindow.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// What one message box showed, copied while the box existed.
struct Box
{
    QString title;
    QString text;
};
QList<Box> g_stateBoxes;
// Result code for the next boxes; a test sets it before the action that asks.
int g_answer = QDialogButtonBox::Ok;

// Each chooser call adds one entry to all three lists, so the same index in each belongs to the
// same call.
struct Chooser
{
    QStringList answer;
    QStringList captions;
    QStringList dirs;
    QStringList filters;
};
Chooser g_chooser;

// Returns the prepared answer at once; an empty list stands for a cancelled dialog.
QStringList choose(const QString& caption, const QString& dir, const QString& filter)
{
    g_chooser.captions << caption;
    g_chooser.dirs << dir;
    g_chooser.filters << filter;
    return g_chooser.answer;
}

// Records the box and answers it without a user. The answer comes from a zero timer, so done()
// runs from the event loop and not inside the hook. With the box as context object, the timer call
// is dropped if the box is destroyed first.
void recordStateBox(uxMessageBox* box)
{
    g_stateBoxes << Box{box->windowTitle(), box->labelInfo()};
    // Copied now, so a later change to the global cannot alter the answer to this box.
    const int answer = g_answer;
    QTimer::singleShot(0, box, [box, answer] { box->done(answer); });
}

// The application hands a drop only to the target of a drag in progress;
// the window's own handling is what is tested here.
void deliverDrop(QObject* window, QDropEvent* event)
{
    // Called through QObject because event() is public there but protected in QWidget.
    window->event(event);
}

// Returns the shipped product text with some values replaced. For enableVideoInput it finds the
// name and value prefix, takes everything up to the next quote as the old value and puts the new
// one there. The new value goes in as it stands, so it must already be valid inside an XML
// attribute.
QString productExtend(const QList<QPair<QString, QString>>& changes)
{
    QString text = uxSrcMgr::instance()->productExtendInfoContent();
    for (const auto& c : changes) {
        const QString from = QString("name=\"%1\" value=\"").arg(c.first);
        const int at = text.indexOf(from);
        EXPECT_GE(at, 0) << c.first.toStdString();
        const int end = text.indexOf('"', at + from.size());
        text.replace(at + from.size(), end - at - from.size(), c.second);
    }
    return text;
}

// The real window on the built tree's resources and product files.
class MainWindowStateTest : public testing::Test
{
protected:
    // The clips are made once for the whole suite, and the tests only read them.
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("mainwindow-state");
        MediaFixtures::Clip clip;
        clip.width = 160;
        clip.height = 120;
        clip.seconds = 1.0;
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/clip.mkv", clip));
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/other.mkv", clip));
        // One clip lies at the top and one a level below, so a load that skips subfolders would
        // give one entry instead of two.
        ASSERT_TRUE(QDir().mkpath(s_dir + "/folder/inner"));
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/folder/top.mkv", clip));
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/folder/inner/deep.mkv", clip));
    }

    void SetUp() override
    {
        ListTestSupport::useTreeResources();
        // The product info is a singleton, so changes made by another test would still be there
        // without this.
        useProduct({});
        g_stateBoxes.clear();
        g_answer = QDialogButtonBox::Ok;
        uxMessageBox::setRunHook(recordStateBox);
        g_chooser = Chooser();
        uxFileUtils::setChooserHook(choose);
    }
    void TearDown() override
    {
        uxFileUtils::setChooserHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
        // Destroyed here rather than with the fixture, so that the window goes while the product
        // and resources it was built on are still set.
        window.reset();
        useProduct({});
        uxSrcMgr::setResourcesPathOverride(QString());
    }

    // Acts on the shared product info; calling it with no changes restores the shipped values.
    static void useProduct(const QList<QPair<QString, QString>>& changes)
    {
        uxProductInfo::instance()->parseProductExtendInfoContent(productExtend(changes));
    }

    // The fixture keeps ownership of the window. When one is already open, the new window is
    // constructed before the old one is destroyed, so a test that needs them one after the other
    // must reset the member first.
    MainWindow* open()
    {
        window.reset(new MainWindow);
        return window.get();
    }

    // Reads the clip and appends its entry directly, so the row exists on return and no waiting is
    // needed. The entry gets exactly the profile passed in, whatever the box shows.
    FfVideoItem* addClip(const QModelIndex& profile)
    {
        FfVideoModel* model = window->videoForm()->ffVideoModel();
        const QString path = s_dir + "/clip.mkv";
        std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo);
        QImage thumbnail;
        bool got = false;
        EXPECT_TRUE(
            QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info.get(), QSize(160, 120), thumbnail, got));
        auto* item = new FfVideoItem(model);
        EXPECT_TRUE(item->initFromFileInfo(path, profile, info.get(), thumbnail, got));
        EXPECT_TRUE(model->appendItems({item}));
        return item;
    }

    // Waits for the list's background add to end with `rows` entries.
    bool waitForRows(int rows)
    {
        FfVideoModel* model = window->videoForm()->ffVideoModel();
        QElapsedTimer t;
        t.start();
        // The row count alone is not enough: it can reach the target while the progress dialog is
        // still up. If the list already has the wanted rows and no dialog, the loop does not run
        // at all.
        while ((model->rowCount() != rows || model->addProgressDialog()) &&
               t.elapsed() < TestEnv::kStateLimit) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Keeps the wait from spinning at full load while the background work goes on.
            QThread::msleep(10);
        }
        // Checked again because the loop also ends on the time limit, which has to count as a
        // failure.
        return model->rowCount() == rows && !model->addProgressDialog();
    }

    QStringList entryNames() const
    {
        FfVideoModel* model = window->videoForm()->ffVideoModel();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->itemByModelIndex(model->index(row, 0))->name();
        return names;
    }

    // Joined into the failure message, so an unexpected box shows its text.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const Box& b : g_stateBoxes)
            texts << b.text;
        return texts;
    }

    // Static because SetUpTestSuite fills it before any fixture object exists.
    static QString s_dir;
    std::unique_ptr<MainWindow> window;
};
QString MainWindowStateTest::s_dir;

} // namespace

TEST_F(MainWindowStateTest, ConvertSaysWhatIsMissingAndRunsNothing)
{
    MainWindow* w = open();
    // Stays at zero through both clicks, which shows that neither of them began a run.
    QSignalSpy runs(w, &MainWindow::stateConvertChanged);
    w->ui()->btnConvert->click();
    ASSERT_EQ(g_stateBoxes.size(), 1);
    EXPECT_EQ(g_stateBoxes[0].title, "Conversion");
    EXPECT_EQ(g_stateBoxes[0].text, "Please add file(s).");

    addClip(w->currentProfileIndex());
    // Now the list has an entry but none is checked, which must give the other notice.
    w->ui()->actionUncheckAll->trigger();
    // Emptied so that the size and index 0 below speak of the second click only.
    g_stateBoxes.clear();
    w->ui()->btnConvert->click();
    ASSERT_EQ(g_stateBoxes.size(), 1);
    EXPECT_EQ(g_stateBoxes[0].title, "Conversion");
    EXPECT_EQ(g_stateBoxes[0].text, "Please check file(s) to convert.");
    EXPECT_EQ(runs.count(), 0);
    EXPECT_FALSE(w->isConverting());
}

TEST_F(MainWindowStateTest, AnOutputFolderThatCannotBeMadeIsReportedAndNothingRuns)
{
    MainWindow* w = open();
    addClip(w->currentProfileIndex());
    // A regular file takes the place of the parent folder, so creating a folder below it has to
    // fail.
    const QString blocker = TestEnv::newDir("mainwindow-blocked") + "/file";
    ASSERT_TRUE(TestEnv::writeFile(blocker, "not a folder"));
    const QString folder = blocker + "/out";
    w->ui()->editDestination->setText(folder);
    QSignalSpy runs(w, &MainWindow::stateConvertChanged);
    w->ui()->btnConvert->click();
    ASSERT_EQ(g_stateBoxes.size(), 1) << boxTexts().join(" | ").toStdString();
    // The notice must name the full folder, so the user can tell which path failed.
    EXPECT_TRUE(g_stateBoxes[0].text.contains(folder)) << g_stateBoxes[0].text.toStdString();
    EXPECT_EQ(runs.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(MainWindowStateTest, DiskSpaceQuestionNamesTheWholeFolderAndNoStopsTheRun)
{
    MainWindow* w = open();
    FfVideoItem* item = addClip(w->currentProfileIndex());
    // An entry far larger than any disk.
    item->input()->trimLength = 1.0e9;
    // At this bit rate, a billion seconds come to about 1.3e17 bytes. Halving INT_MAX leaves room
    // to add an audio rate without overflowing an int.
    item->output(0, true)->vbitrate = INT_MAX / 2;
    FfVideoModel* model = w->videoForm()->ffVideoModel();
    const QString folder = TestEnv::newDir("mainwindow-disk-space");
    // The same call is made twice with different answers, so the return value can only follow the
    // user's choice: No stops, Yes goes on.
    g_answer = QDialogButtonBox::No;
    EXPECT_FALSE(w->outputDiskSpace(folder, {model->index(0, 0)}));
    ASSERT_EQ(g_stateBoxes.size(), 1);
    // The path is expected in canonical form, with links resolved, so the text also matches when
    // the temporary folder is reached through a link.
    EXPECT_EQ(g_stateBoxes[0].text, QString("%1 Disk space may be inadequate,Are you sure to continue?")
                                        .arg(QDir(folder).canonicalPath()));
    g_answer = QDialogButtonBox::Yes;
    EXPECT_TRUE(w->outputDiskSpace(folder, {model->index(0, 0)}));

    // A small entry asks nothing.
    item->input()->trimLength = 1.0;
    item->output(0, true)->vbitrate = 1000;
    // With the earlier boxes gone, an empty list proves that the small entry raised no question.
    g_stateBoxes.clear();
    EXPECT_TRUE(w->outputDiskSpace(folder, {model->index(0, 0)}));
    EXPECT_TRUE(g_stateBoxes.isEmpty());
}

TEST_F(MainWindowStateTest, WindowDropsPassOnlyLocalFiles)
{
    MainWindow* w = open();
    EXPECT_TRUE(w->acceptDrops());
    // The list would load the paths; here only what the window passes on counts.
    QObject::disconnect(w, &MainWindow::fileDropped, nullptr, nullptr);
    // Must come after the disconnect, which removes every receiver of the signal and would cut off
    // the spy as well.
    QSignalSpy dropped(w, &MainWindow::fileDropped);
    // Builds a drop of the given addresses, hands it to the window and returns whether the window
    // accepted it.
    const auto drop = [w](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        deliverDrop(w, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/media/a.mkv"), QUrl("http://127.0.0.1/b.mkv"),
                      QUrl::fromLocalFile("/media/c d.avi")}));
    ASSERT_EQ(dropped.count(), 1);
    // The web address in the middle is left out, the other two keep their order, and the space in
    // the second name survives the trip through a URL.
    EXPECT_EQ(dropped[0][0].toStringList(), QStringList({"/media/a.mkv", "/media/c d.avi"}));
    drop({QUrl("https://127.0.0.1/only.mkv")});
    EXPECT_EQ(dropped.count(), 1) << "a drop of no local file adds nothing";
}

TEST_F(MainWindowStateTest, ProductWithoutInputsRefusesDropsAndHidesTheAddControls)
{
    // These changes have to be in place before open(), since the window decides on its controls
    // while it is built.
    useProduct({{"enableVideoInput", "0"}, {"enableDVDInput", "0"}, {"enableBDInput", "0"}});
    MainWindow* w = open();
    Ui::MainWindow* ui = w->ui();
    EXPECT_FALSE(w->acceptDrops());
    // isHidden() reports an explicit hide even when the window is not on screen; isVisible() would
    // then be false for every child widget and prove nothing.
    EXPECT_TRUE(ui->btnLoadDisc->isHidden());
    EXPECT_TRUE(ui->btnAddVideo->isHidden());
    QStringList shown;
    // Separators are skipped, so the check is about entries a user could pick.
    for (QAction* a : ui->menuFile->actions()) {
        if (a->isVisible() && !a->isSeparator())
            shown << a->objectName();
    }
    EXPECT_EQ(shown, QStringList({"actionProperties"}));
}

TEST_F(MainWindowStateTest, AllInputsBuildTheFileMenuAndTheDiscButton)
{
    MainWindow* w = open();
    Ui::MainWindow* ui = w->ui();
    QStringList entries;
    // Writes the menu as names: a dash for a separator, the submenu's own name where an action
    // opens one, and the action's name otherwise. That makes the order and the grouping comparable
    // in one list.
    for (QAction* a : ui->menuFile->actions())
        entries << (a->isSeparator() ? "-" : a->menu() ? a->menu()->objectName() : a->objectName());
    EXPECT_EQ(entries, QStringList({"menuLoadBD", "actionLoadBDFolder", "-", "menuLoadDVD",
                                    "actionLoadDVDFolder", "actionLoadDVDIFO", "-", "actionAddVideo",
                                    "actionAddFolder", "-", "actionProperties"}));
    ASSERT_NE(ui->btnLoadDisc->menu(), nullptr);
    EXPECT_EQ(ui->btnLoadDisc->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(ui->btnAddVideo->menu(), nullptr);
    // Compares pointers: the button must offer the very same actions as the File menu, so that
    // their state stays shared.
    EXPECT_EQ(ui->btnAddVideo->menu()->actions(), QList<QAction*>({ui->actionAddVideo, ui->actionAddFolder}));
    // The advanced product of the shipped files.
    EXPECT_FALSE(ui->btnTrim->isHidden());
    // btnEffect, menuClip and the move actions belong to basic products, so their absence confirms
    // which kind was read.
    EXPECT_TRUE(ui->btnEffect->isHidden());
    EXPECT_FALSE(ui->menuClip->menuAction()->isVisible());
    EXPECT_FALSE(ui->actionMoveUp->isVisible());
    EXPECT_FALSE(ui->actionOptions->isVisible());
}

TEST_F(MainWindowStateTest, DeletingAUserProfileResetsTheBoxOnlyForThatVeryProfile)
{
    MainWindow* w = open();
    FfProfileModel* profiles = w->profileModel();
    FfProfileBox* box = w->ui()->cmbProfile;
    const QModelIndex chosen = profiles->indexByGroupIDAndProfileID(10, 202);
    // The same profile under "All Profiles": the same profile id, another group.
    const QModelIndex sameIdElsewhere = profiles->indexByGroupIDAndProfileID(1, 202);
    // Both indexes must point to real profiles; two invalid ones would compare equal and make the
    // checks below empty.
    ASSERT_TRUE(profiles->profileByModelIndex(chosen));
    ASSERT_TRUE(profiles->profileByModelIndex(sameIdElsewhere));
    box->setCurrentItemIndex(chosen);
    const QModelIndex fallback = profiles->indexByGroupIDAndProfileID(10, 201);
    // The default index is where the box has to go once its own profile is deleted.
    profiles->setDefaultIndex(fallback);

    // Only the signal is sent and no profile is removed, so both indexes stay usable. Profile id
    // 202 matches here but the group does not, and the box must keep its choice.
    emit profiles->userprofileDelete(sameIdElsewhere);
    EXPECT_EQ(box->currentItemIndex(), chosen);
    emit profiles->userprofileDelete(chosen);
    EXPECT_EQ(box->currentItemIndex(), fallback);
}

TEST_F(MainWindowStateTest, TheBoxFollowsTheCurrentEntryAndAppliesAChoiceToIt)
{
    MainWindow* w = open();
    FfProfileModel* profiles = w->profileModel();
    const QModelIndex first = profiles->indexByGroupIDAndProfileID(10, 201);
    const QModelIndex second = profiles->indexByGroupIDAndProfileID(10, 202);
    // The entry starts with 202, which it must keep when it becomes current; the box has to adapt
    // to the entry and not the other way round.
    FfVideoItem* item = addClip(second);
    QSignalSpy boxChanges(w->ui()->cmbProfile, &FfProfileBox::currentItemIndexChanged);

    // Called directly in place of a selection in the list.
    w->onCurrentItemChanged(item, false);
    EXPECT_EQ(w->currentItem(), item);
    EXPECT_EQ(w->ui()->cmbProfile->currentItemIndex(), second);
    EXPECT_EQ(profiles->defaultIndex(), second) << "new entries get the current entry's profile";
    EXPECT_EQ(item->profileIndex(), second);

    // Now the other direction: a choice in the box reaches the entry, the default for new entries
    // and the window's current profile.
    w->ui()->cmbProfile->setCurrentItemIndex(first);
    EXPECT_EQ(item->profileIndex(), first) << "a choice in the box applies to the current entry";
    EXPECT_EQ(profiles->defaultIndex(), first);
    EXPECT_EQ(w->currentProfileIndex(), first);

    // Losing the current entry must clear the pointer and leave the box usable, so a profile can
    // be chosen for files still to be added.
    w->onCurrentItemChanged(nullptr, false);
    EXPECT_EQ(w->currentItem(), nullptr);
    EXPECT_TRUE(w->ui()->cmbProfile->isEnabled());
}

TEST_F(MainWindowStateTest, StartProfileAndPreviewChoicesComeBackInTheNextWindow)
{
    MainWindow* w = open();
    const QModelIndex hd = w->profileModel()->indexByGroupIDAndProfileID(11, 211);
    ASSERT_TRUE(w->profileModel()->profileByModelIndex(hd));
    w->ui()->cmbProfile->setCurrentItemIndex(hd);
    w->ui()->ffVideoPlayer->setPreviewVolume(false, 35);
    // Writes the choices to the settings; the second window has no other source for them.
    w->saveQuitState();
    // The first window has to be gone before the next is built, otherwise open() would construct
    // the new one while the old still exists.
    window.reset();

    MainWindow* next = open();
    FfProfileModel* profiles = next->profileModel();
    FfProfileItem* shown = profiles->profileByModelIndex(next->ui()->cmbProfile->currentItemIndex());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->profileID(), 211);
    EXPECT_EQ(next->currentProfileIndex(), profiles->indexByGroupIDAndProfileID(11, 211));
    // Starts at zero, so 35 below can only have been written by previewVolume(). The first
    // argument of setPreviewVolume comes back as its return value.
    int volume = 0;
    EXPECT_FALSE(next->ui()->ffVideoPlayer->previewVolume(volume));
    EXPECT_EQ(volume, 35);
    // Overwrites the remembered profile with zeros and empty strings, so that windows in later
    // tests do not start with 211.
    uxSettings::instance()->setRegisterProfile(0, 0, QString(), 0, 0, 0, 0, 0, 0, QString(), 0, 0, 0);
}

TEST_F(MainWindowStateTest, AddFileHandsEveryChosenFileOverAndRemembersTheFirst)
{
    MainWindow* w = open();
    const QString setting = "Edit/LastVideoFilePath";
    // Chosen against alphabetical order, so the names below show that the list keeps the chooser's
    // order.
    g_chooser.answer = QStringList{s_dir + "/other.mkv", s_dir + "/clip.mkv"};
    w->ui()->actionAddVideo->trigger();
    ASSERT_TRUE(waitForRows(2));
    EXPECT_EQ(entryNames(), QStringList({"other", "clip"}));
    ASSERT_EQ(g_chooser.captions.size(), 1);
    EXPECT_EQ(g_chooser.captions[0], "Select Video File");
    EXPECT_EQ(g_chooser.filters[0], w->fileInputFilter()->openFileInputfilterString());
    EXPECT_FALSE(g_chooser.filters[0].isEmpty());
    EXPECT_EQ(uxSettings::instance()->applicationParam(setting, QString()).toString(), s_dir + "/other.mkv");
    FfVideoModel* model = w->videoForm()->ffVideoModel();
    // Entries added through the window take the profile that is current there.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(model->itemByModelIndex(model->index(row, 0))->profileIndex(), w->currentProfileIndex());

    // Cancelled: the dialog opened in the last file's folder, nothing changes.
    g_chooser.answer.clear();
    // Goes through the button this time, which must open the same chooser as the action.
    w->ui()->btnAddVideo->click();
    ASSERT_EQ(g_chooser.dirs.size(), 2);
    EXPECT_EQ(g_chooser.dirs[1], s_dir);
    // Returns at once if the two rows are still there and nothing is loading, which is the
    // expected case after a cancel.
    EXPECT_TRUE(waitForRows(2));
    EXPECT_EQ(uxSettings::instance()->applicationParam(setting, QString()).toString(), s_dir + "/other.mkv");
}

TEST_F(MainWindowStateTest, AddFolderLoadsItsSubfoldersAndRemembersIt)
{
    MainWindow* w = open();
    // The chooser hook is shared by file and folder dialogs, so a folder is also answered as a
    // list with one path.
    g_chooser.answer = QStringList{s_dir + "/folder"};
    w->ui()->actionAddFolder->trigger();
    ASSERT_TRUE(waitForRows(2));
    QStringList names = entryNames();
    // Sorted because the order in which the subfolders are walked is not part of what is tested.
    names.sort();
    EXPECT_EQ(names, QStringList({"deep", "top"}));
    EXPECT_EQ(g_chooser.captions, QStringList({"Select Video Folder"}));
    EXPECT_EQ(uxSettings::instance()->applicationParam("Edit/LastVideoFolder", QString()).toString(),
              s_dir + "/folder");
}

TEST_F(MainWindowStateTest, FilesDroppedOnTheWindowJoinTheListInDropOrder)
{
    MainWindow* w = open();
    QMimeData data;
    // Unlike in the test of the window's own drop handling, the signal stays connected here, so
    // the paths go all the way into the list.
    data.setUrls({QUrl::fromLocalFile(s_dir + "/clip.mkv"), QUrl::fromLocalFile(s_dir + "/other.mkv")});
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    deliverDrop(w, &event);
    ASSERT_TRUE(waitForRows(2));
    // Together with the Add File test, which expects other before clip, this shows that the order
    // given is kept and not sorted.
    EXPECT_EQ(entryNames(), QStringList({"clip", "other"}));
    EXPECT_TRUE(g_chooser.captions.isEmpty()) << "a drop asks nothing";
}
