/*
 * Exercises the list form as a user would: files are added to its model, rows are selected, keys
 * and drops are sent, and the page shown, the current item and the emitted signals are compared
 * with what is expected. Two plain tests call the rule functions directly, while the others share
 * a fixture that loads a profile catalogue and sets the product parameters. Parameters and the
 * saved view mode take effect as a form is built, so the tests set them first. After that attach()
 * hands over the player and the profiles and shows the form, and add() appends clips.
 */
#include "FfVideoForm.h"
#include "FfProfileModel.h"
#include "FfVideoFormRules.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoModelItemContainer.h"
#include "FfVideoPlayer.h"
#include "FfVideoView.h"
#include "GettingStartedFrm.h"
#include "ListTestSupport.h"
#include "MediaFixtures.h"
#include "OptionDialog.h"
#include "TestEnv.h"
#include "ui_FfVideoForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Sees the Remove command without the model's removal behind it.
class RecordingForm : public FfVideoForm
{
public:
    void onActRemove() override { ++removes; }
    int removes = 0;
};

// The catalogue is a member and the forms are locals of the test bodies, so a form is gone before
// the profiles its model points to.
class ListForm : public testing::Test
{
protected:
    ListForm()
    {
        // QSignalSpy stores signal arguments as QVariant, which needs the pointer type registered
        // before a spy on an item signal is made.
        qRegisterMetaType<FfVideoModelItem*>();
        profile = ListTestSupport::loadCatalogue(&catalogue);
        ListTestSupport::setProductParameters({{"enableVideoInput", "1"}});
    }

    // Without a player the form does not follow the selection, so tests of the current item pass
    // one in. The player has to be declared after the form or outlive its use there, because only
    // its address is handed over.
    void attach(FfVideoForm& form, FfVideoPlayer* player = nullptr)
    {
        form.setFfVideoPlayer(player);
        form.ffVideoModel()->setProfileModel(&catalogue);
        form.resize(700, 400);
        form.show();
        // Lets the show and resize events through, so that the tests start from a form that is
        // laid out.
        QApplication::processEvents();
    }
    // A failed ASSERT leaves only this helper, not the calling test, so later expectations in the
    // test may fail as a consequence.
    void add(FfVideoForm& form, int files)
    {
        ASSERT_GE(ListTestSupport::clips().size(), files);
        ASSERT_TRUE(ListTestSupport::addFiles(form.ffVideoModel(), ListTestSupport::clips().mid(0, files),
                                              {profile}));
    }
    // Removing an item from the root does not free it: the caller owns it afterwards and deletes
    // it. Taking index 0 until the count is zero avoids indexes that shift under the loop.
    void removeAllRows(FfVideoForm& form)
    {
        FfVideoModelItemContainer* root = form.ffVideoModel()->rootItem();
        while (root->itemCount() > 0) {
            FfVideoModelItem* item = root->item(0);
            root->removeItemWithUpdate(item);
            delete item;
        }
    }

    FfProfileModel catalogue;
    QModelIndex profile;
};

} // namespace

TEST(ListFormRules, StartModeFollowsTheSavedModeOnlyWhereTheProductAllowsSwitching)
{
    struct Case
    {
        int saved, switching, byDefault, mode;
    };
    // A saved mode counts only when switching is exactly 1 and the value is 1 to 3, where 3 opens
    // as 2. Otherwise the default decides: saved 4 with default 1 gives 1, and switching 2 with
    // saved 2 and default 1 also gives 1. A default of 0 gives 2.
    const Case cases[] = {
        {1, 1, 2, 1}, {2, 1, 1, 2}, {3, 1, 1, 2}, {-1, 1, 1, 1}, {-1, 1, 0, 2},
        {0, 1, 1, 1}, {4, 1, 1, 1}, {1, 0, 2, 2}, {2, 0, 1, 1},  {2, 2, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FfVideoFormRules::initialViewMode(c.saved, c.switching, c.byDefault), c.mode)
            << c.saved << " " << c.switching << " " << c.byDefault;
}

TEST(ListFormRules, GettingStartedBorderTakesFourBlankSeparatedWidths)
{
    struct Case
    {
        const char* parameter;
        const char* widths;
    };
    // Anything but four parts falls back to 3 220 130 3. Two blanks in a row make an empty fifth
    // part, so "1 2  3 4" falls back too, while "a b c d" has four parts that simply read as 0.
    const Case cases[] = {
        {"", "3 220 130 3"},         {"0 0 0 0", "0 0 0 0"}, {"1 2 3", "3 220 130 3"},
        {"1 2  3 4", "3 220 130 3"}, {"a b c d", "0 0 0 0"}, {"10 20 30 40", "10 20 30 40"},
    };
    for (const Case& c : cases) {
        const QStringList w = QString(c.widths).split(' ');
        // A place marker is filled in wherever it occurs, so four widths serve three properties:
        // 10 20 30 40 gives a border width of 10px 20px 30px 40px and a padding of -10px -20px
        // -30px -40px.
        const QString expected =
            QString("QFrame#frmGettingStarted {border-image: url(/res/getting_start_bg.png) %1 %2 %3 %4; "
                    "border-width: %1px %2px %3px %4px; padding: -%1px -%2px -%3px -%4px;}")
                .arg(w[0], w[1], w[2], w[3]);
        EXPECT_EQ(FfVideoFormRules::gettingStartedStyleSheet(c.parameter, "/res"), expected) << c.parameter;
    }
}

TEST_F(ListForm, BuildsItsPagesAroundTheView)
{
    FfVideoForm form;
    Ui::FfVideoForm* ui = form.ui();
    EXPECT_EQ(form.objectName(), "FfVideoForm");
    EXPECT_EQ(ui->stackedContent->count(), 2);
    EXPECT_EQ(ui->stackedContent->widget(0), ui->pageGettingStarted);
    EXPECT_EQ(ui->stackedContent->widget(1), ui->pageFfVideoView);
    EXPECT_EQ(ui->ffVideoView->parentWidget(), ui->frmViewBg);
    EXPECT_EQ(ui->ffVideoView->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(ui->ffVideoView->model(), form.ffVideoModel());
    EXPECT_EQ(form.ffVideoModel()->view(), ui->ffVideoView);
    // The model's parent(index) hides QObject's parent() without arguments, so the cast is needed
    // to ask for the owner.
    EXPECT_EQ(static_cast<QObject*>(form.ffVideoModel())->parent(), &form);
    EXPECT_EQ(form.totalItemCount(), 0);
    QStringList keys;
    // The shortcuts are compared as one joined string, so the order in which the form adds its
    // actions matters as well as the keys.
    for (QAction* action : form.actions()) {
        EXPECT_TRUE(action->text().isEmpty());
        keys << action->shortcut().toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(keys.join(" ").toStdString(),
              "Ctrl+Alt+Shift+P Ctrl+Alt+Shift+M Ctrl+Alt+Shift+H Ctrl+Alt+Shift+I")
        << "the hidden accelerators";

    // Both pages feed one signal. The positions differ so that the two relayed calls can be told
    // apart, and they have to arrive unchanged.
    QSignalSpy menu(&form, &FfVideoForm::contextMenu);
    emit ui->ffVideoView->customContextMenuRequested(QPoint(3, 4));
    emit ui->frmGettingStarted->customContextMenuRequested(QPoint(5, 6));
    ASSERT_EQ(menu.count(), 2);
    EXPECT_EQ(menu.at(0).first().toPoint(), QPoint(3, 4));
    EXPECT_EQ(menu.at(1).first().toPoint(), QPoint(5, 6));
}

TEST_F(ListForm, ShowsTheListOnlyWhileItHasEntries)
{
    FfVideoForm form;
    attach(form);
    EXPECT_EQ(form.currentPage(), FfVideoForm::PageGettingStarted);
    add(form, 2);
    EXPECT_EQ(form.currentPage(), FfVideoForm::PageList);
    EXPECT_EQ(form.totalItemCount(), 2);
    EXPECT_EQ(form.selectionCount(), 1) << "the last added row is selected";
    EXPECT_EQ(form.currentItem(), form.ffVideoModel()->index(1, 0));

    // One of two rows goes first: the page may change only when the last row leaves, not on any
    // removal.
    FfVideoModelItemContainer* root = form.ffVideoModel()->rootItem();
    FfVideoModelItem* first = root->item(0);
    root->removeItemWithUpdate(first);
    delete first;
    EXPECT_EQ(form.currentPage(), FfVideoForm::PageList);
    removeAllRows(form);
    EXPECT_EQ(form.currentPage(), FfVideoForm::PageGettingStarted);

    add(form, 1);
    EXPECT_EQ(form.currentPage(), FfVideoForm::PageList);
    // A reset follows the row count as well.
    static const char* keys[] = {FfVideoModelItem::ffvideo_column_name, nullptr};
    // The column list ends with a null pointer. Setting it resets the model, which does not go
    // through the row signals that switched the page so far.
    form.ffVideoModel()->setShownColumns(keys);
    EXPECT_EQ(form.currentPage(), FfVideoForm::PageList);
    removeAllRows(form);
    // Here the reset meets an empty list, so a form that took a reset as a sign of new rows would
    // wrongly show the list page.
    form.ffVideoModel()->setShownColumns(keys);
    EXPECT_EQ(form.currentPage(), FfVideoForm::PageGettingStarted);
}

TEST_F(ListForm, CurrentItemIsTheSingleSelectedRowAndGoesToThePreview)
{
    FfVideoForm form;
    FfVideoPlayer player;
    attach(form, &player);
    add(form, 2);
    FfVideoView* view = form.ffVideoView();
    FfVideoModel* model = form.ffVideoModel();
    // Made after the files are added, because adding selects the last row and would be counted
    // too. Row 1 is therefore selected now, and choosing row 0 is a real change.
    QSignalSpy current(&form, &FfVideoForm::currentItemChanged);

    view->selectItem(model->index(0, 0));
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.last().at(0).value<FfVideoModelItem*>(), model->itemByModelIndex(model->index(0, 0)));
    EXPECT_FALSE(current.last().at(1).toBool());
    EXPECT_EQ(form.currentModelItem(), model->itemByModelIndex(model->index(0, 0)));

    // Select without Clear adds the row to the selection. With two rows selected there is no
    // single current item, and the form announces that with a null pointer instead of staying
    // silent.
    view->selectionModel()->select(model->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(form.selectionCount(), 2);
    EXPECT_EQ(form.currentModelItem(), nullptr);
    EXPECT_EQ(current.last().at(0).value<FfVideoModelItem*>(), nullptr);
    EXPECT_FALSE(form.currentItem().isValid());
}

TEST_F(ListForm, AModelResetForgetsTheCurrentItem)
{
    FfVideoForm form;
    FfVideoPlayer player;
    attach(form, &player);
    add(form, 2);
    form.ffVideoView()->selectItem(form.ffVideoModel()->index(0, 0));
    ASSERT_NE(form.currentModelItem(), nullptr);
    QSignalSpy current(&form, &FfVideoForm::currentItemChanged);

    // The rows are deleted here, so a current item kept by the form would point to freed memory.
    // After the reset it has to be null, and listeners must have been told.
    removeAllRows(form);
    add(form, 1);
    static const char* keys[] = {FfVideoModelItem::ffvideo_column_name, nullptr};
    form.ffVideoModel()->setShownColumns(keys);
    EXPECT_EQ(form.currentModelItem(), nullptr);
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.last().at(0).value<FfVideoModelItem*>(), nullptr);
}

TEST_F(ListForm, WithoutAPreviewPanelSelectionChangesAreIgnored)
{
    FfVideoForm form;
    attach(form);
    add(form, 1);
    QSignalSpy current(&form, &FfVideoForm::currentItemChanged);
    // Adding the clip has already selected row 0. Clearing first makes the next call a true
    // selection change, so the missing signal cannot be put down to nothing having changed.
    form.ffVideoView()->selectItem(QModelIndex());
    form.ffVideoView()->selectItem(form.ffVideoModel()->index(0, 0));
    EXPECT_TRUE(current.isEmpty());
    EXPECT_EQ(form.currentModelItem(), nullptr);
}

TEST_F(ListForm, TheDeleteKeyRunsRemoveAndStillReachesTheView)
{
    RecordingForm form;
    attach(form);
    // The filter is first called directly to see its return value: false lets Qt deliver the key
    // to the view after the form has counted it.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_FALSE(form.eventFilter(form.ffVideoView(), &del)) << "the key goes on to the view";
    EXPECT_EQ(form.removes, 1);
    // A real key click shows that the filter is installed on the view. It sends a press and a
    // release, yet the count grows by one, so only the press acts.
    QTest::keyClick(form.ffVideoView(), Qt::Key_Delete);
    EXPECT_EQ(form.removes, 2);
    // Three near misses that must leave the count at 2: another key, the release of Delete, and a
    // Delete press watched on an object other than the view.
    QTest::keyClick(form.ffVideoView(), Qt::Key_Backspace);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    form.eventFilter(form.ffVideoView(), &release);
    form.eventFilter(&form, &del);
    EXPECT_EQ(form.removes, 2);
}

TEST_F(ListForm, DropsAreOfferedOnlyWhenTheProductTakesFiles)
{
    for (const char* on : {"1", "0", ""}) {
        // Set before the form is built, and with a new form in each round. An empty value counts
        // as no, just like 0.
        ListTestSupport::setProductParameters({{"enableVideoInput", on}});
        FfVideoForm form;
        const bool accepts = QString(on) == "1";
        EXPECT_EQ(form.ui()->frmGettingStarted->acceptDrops(), accepts) << on;
        EXPECT_EQ(form.ffVideoView()->acceptDrops(), accepts) << on;
    }
}

TEST_F(ListForm, StartModeComesFromTheSettingsAndIsStoredBack)
{
    struct Case
    {
        int saved;
        const char* switching;
        const char* byDefault;
        FfVideoView::ViewMode mode;
    };
    // The mode the form starts in is also written to the settings. In the last case switching is
    // off, so saved 1 gives way to default 2 and report mode's number is what is stored
    // afterwards. An empty default starts in report mode.
    const Case cases[] = {
        {3, "1", "1", FfVideoView::ReportMode}, {1, "1", "2", FfVideoView::ListMode},
        {-1, "1", "1", FfVideoView::ListMode},  {-1, "1", "", FfVideoView::ReportMode},
        {1, "0", "2", FfVideoView::ReportMode},
    };
    for (const Case& c : cases) {
        OptionDialog::setVideoViewShowMode(c.saved);
        ListTestSupport::setProductParameters(
            {{"switchVideoShowMode", c.switching}, {"defaultVideoShowMode", c.byDefault}});
        FfVideoForm form;
        EXPECT_EQ(form.ffVideoView()->viewMode(), c.mode) << c.saved;
        EXPECT_EQ(OptionDialog::videoViewShowMode(), int(c.mode)) << c.saved;
    }
}

TEST_F(ListForm, TheGettingStartedPagePassesOnDroppedLocalFiles)
{
    FfVideoForm form;
    attach(form);
    GettingStartedFrm* page = form.ui()->frmGettingStarted;
    QSignalSpy dropped(page, &GettingStartedFrm::fileDropped);
    QMimeData files;
    // A web address sits between two local files: it has to drop out without stopping the rest,
    // and the order of the others has to stay.
    files.setUrls({QUrl::fromLocalFile("/tmp/one.mp4"), QUrl("http://127.0.0.1/two.mp4"),
                   QUrl::fromLocalFile("/tmp/three.mov")});
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.first().first().toStringList(), QStringList({"/tmp/one.mp4", "/tmp/three.mov"}));
}

TEST_F(ListForm, SelectionAndExpansionHelpersWorkOnTheModelsRows)
{
    FfVideoForm form;
    attach(form);
    form.selectLastRow();
    EXPECT_EQ(form.selectionCount(), 0) << "nothing to select in an empty list";
    add(form, 3);
    FfVideoModel* model = form.ffVideoModel();
    form.ffVideoView()->selectItem(model->index(0, 0));
    form.selectLastRow();
    EXPECT_EQ(form.currentItem(), model->index(2, 0));

    // A row that is not open has nothing to save, which the call reports with false.
    QList<FfVideoModelItem*> open;
    EXPECT_FALSE(form.saveExpandItem(model->index(0, 0), open));
    form.selectDVDDefaultRow();
    EXPECT_EQ(form.currentItem(), model->index(2, 0)) << "no DVD entry, nothing changes";
}

TEST_F(ListForm, AddedFilesEndingInACueSheetOpenItsFirstTrackForEditing)
{
    const QString dir = TestEnv::newDir("added-cue");
    // Two seconds of plain sound are enough for two tracks: the second starts at 00:01:00, which
    // is minutes, seconds and frames, so the tracks cover one second each.
    MediaFixtures::Clip sound;
    sound.video = false;
    sound.seconds = 2;
    sound.acodec = "pcm_s16le";
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/album.wav", sound));
    QFile sheet(dir + "/album.cue");
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // The sheet names the sound file without a folder, so both have to lie in the same directory.
    sheet.write("FILE \"album.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
    sheet.close();

    FfVideoForm form;
    FfVideoPlayer player;
    attach(form, &player);
    FfVideoModel* model = form.ffVideoModel();
    // The sheet added last, then a clip after it: the sheet's first track,
    // then the clip's own row.
    ASSERT_TRUE(
        ListTestSupport::addFiles(model, {ListTestSupport::clips().first(), dir + "/album.cue"}, {profile}));
    // The clip took row 0 and the sheet row 1. The sheet's row is only a group, so the selection
    // goes to its first child, and the group has to be open for that child to be seen.
    const QModelIndex group = model->index(1, 0);
    ASSERT_EQ(model->itemByModelIndex(group)->itemType(), FfVideoModelItem::TypeCUE);
    EXPECT_TRUE(form.ffVideoView()->isExpanded(group));
    EXPECT_EQ(form.currentItem(), model->index(0, 0, group));
    EXPECT_EQ(form.currentModelItem(), model->itemByModelIndex(model->index(0, 0, group)));
    EXPECT_EQ(form.selectionCount(), 1);
    EXPECT_TRUE(form.isTrimCanPerformed());
    EXPECT_TRUE(form.isEditCanPerformed());

    // A plain clip added next becomes row 2 and takes the selection from the track, so the special
    // case holds only when a sheet comes last.
    ASSERT_TRUE(ListTestSupport::addFiles(model, {ListTestSupport::clips()[1]}, {profile}));
    EXPECT_EQ(form.currentItem(), model->index(2, 0));
}

TEST_F(ListForm, OnlyAProfileChangeOfTheCurrentItemIsAnnounced)
{
    FfVideoForm form;
    FfVideoPlayer player;
    attach(form, &player);
    add(form, 2);
    FfVideoModel* model = form.ffVideoModel();
    form.ffVideoView()->selectItem(model->index(0, 0));
    FfVideoModelItem* current = form.currentModelItem();
    ASSERT_NE(current, nullptr);
    QSignalSpy changed(&form, &FfVideoForm::currentItemProfileChanged);

    const int profileColumn = model->keyColumn(FfVideoModelItem::ffvideo_column_profile);
    const int nameColumn = model->keyColumn(FfVideoModelItem::ffvideo_column_name);
    // The model's signal is sent by hand to reach the two near misses: the current row without its
    // profile column, then the profile column of a row that is not current.
    emit model->dataChanged(model->index(0, nameColumn), model->index(0, nameColumn));
    emit model->dataChanged(model->index(1, 0), model->index(1, profileColumn));
    EXPECT_TRUE(changed.isEmpty()) << "another column, or another row";

    // Picks row 1 if the fixture's profile is row 0, and row 0 otherwise, so the new profile
    // differs from the old one. The catalogue must hold a profile there, which the next line
    // checks.
    const QModelIndex other = profile.sibling(profile.row() == 0 ? 1 : 0, 0);
    ASSERT_TRUE(catalogue.profileByModelIndex(other));
    QString reason;
    ASSERT_TRUE(current->setProfileIndex(other, nullptr, false, false, reason)) << reason.toStdString();
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().first().value<FfVideoModelItem*>(), current);
}
