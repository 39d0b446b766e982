/*
 * Drives the trim workflow from the main window to converted files on disk, with the real segment
 * editor. A scripted factory hands the form that editor and queues a callback, which operates the
 * dialog's controls from inside its modal loop. The test body therefore blocks in the trim
 * command, and checks the list model once the script has closed the dialog. The clip is converted
 * twice, first as separate segments and then, after a second edit, merged. Message boxes and error
 * dialogs are answered by hooks, which would otherwise leave the run waiting for a user.
 */
#include "ConvertErrorDlg.h"
#include "EditorFactory.h"
#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "FfTrimEditDialog.h"
#include "FfTrimItem.h"
#include "FfTrimPieceListView.h"
#include "FfTrimPieceWidget.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "ListTestSupport.h"
#include "MainWindow.h"
#include "MediaFixtures.h"
#include "SegmentEditDialog.h"
#include "SegmentTestSupport.h"
#include "TestEnv.h"
#include "VideoConverterDlg.h"
#include "ui_MainWindow.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace SegmentTestSupport;

namespace {

// The real segment editor, run by a script once its window is up.
class ScriptedFactory : public EditorFactory
{
public:
    // Read when an editor is created, so it must be set before the trim command runs. The timer
    // holds its own copy, and a later assignment affects only the next editor.
    std::function<void(FfTrimEditDialog*)> script;
    int opened = 0;

    // Builds the editor through the base class and only adds the timer. The count rises only for
    // an editor that gets a script, so the test can tell that the command really came through
    // here.
    std::unique_ptr<SegmentEditDialog> createSegmentEditor(QWidget* parent) override
    {
        std::unique_ptr<SegmentEditDialog> editor = EditorFactory::createSegmentEditor(parent);
        auto* dialog = dynamic_cast<FfTrimEditDialog*>(editor.get());
        if (dialog && script) {
            ++opened;
            runWhenModal(dialog, script);
        }
        return editor;
    }

private:
    // The form places and shows the dialog before it runs it; the script
    // starts only inside the dialog's own loop.
    static void runWhenModal(FfTrimEditDialog* dialog, std::function<void(FfTrimEditDialog*)> script)
    {
        // Tries again every 10 ms until a popup dialog is counted. The dialog is the timer's
        // context object, so destroying it drops a pending call instead of leaving a dangling
        // pointer.
        QTimer::singleShot(10, dialog, [dialog, script] {
            if (uxDialogBase::getPopupDialogCount() > 0)
                script(dialog);
            else
                runWhenModal(dialog, script);
        });
    }
};

void acceptEveryBox(uxMessageBox* box)
{
    // The zero timer lets the hook return first and closes the box from the event loop. The result
    // is the Ok button's value, not QDialog::Accepted.
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

void closeErrors(ConvertErrorDlg* dialog)
{
    QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
}

FfTrimPieceListView* rowsOf(FfTrimEditDialog* d)
{
    return d->findChild<FfTrimPieceListView*>("frmTrimPieceList");
}

// Clicking a disabled button does nothing in Qt, so a missing or disabled button is reported as
// false and the caller's step fails visibly.
bool press(FfTrimEditDialog* d, const char* name)
{
    auto* b = d->findChild<QToolButton*>(name);
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

void pressOk(FfTrimEditDialog* d)
{
    d->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Cuts the coloured source into [0,2], [2,5] and [4,6] with the seek bar,
// Split, Set end point and New, checks the rows' pictures, and accepts.
void cutThreeSegments(FfTrimEditDialog* d)
{
    // Split at 2 s ends the first row there and starts the second, Set end point then closes the
    // second at 5 s, and New at 4 s adds a row running to 6 s. The last two overlap between 4 s
    // and 5 s.
    FfTrimPieceListView* rows = rowsOf(d);
    // A failed step still closes the dialog, so the test ends.
    auto fail = [d](const char* step) {
        ADD_FAILURE() << step;
        d->done(QDialog::Rejected);
    };
    if (!waitUntilReady(d))
        return fail("the preview did not come up");
    if (!showsColour(rows->itemByIndex(0), 'r'))
        return fail("the first row waits for the first frame");
    if (!seekTo(d, 2) || !press(d, "btnPieceSplit"))
        return fail("split at 2 s");
    if (!seekTo(d, 5) || !press(d, "btnTrimEnd"))
        return fail("end at 5 s");
    if (!seekTo(d, 4) || !press(d, "btnPieceNew2"))
        return fail("new at 4 s");
    QList<QPair<int, int>> ranges;
    for (int i = 0; i < rows->itemCount(); ++i)
        ranges << qMakePair(rows->itemByIndex(i)->trimStart(), rows->itemByIndex(i)->trimEnd());
    EXPECT_EQ(ranges, (QList<QPair<int, int>>{{0, 2}, {2, 5}, {4, 6}}));
    // Each picture shows the segment's start: red at 0 s, green at 2 s, blue at 4 s.
    const char colours[] = {'r', 'g', 'b'};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(showsColour(rows->itemByIndex(i), colours[i])) << "row " << i;

    // Dragging the last row's start while paused brings the picture of the
    // new start, and back again.
    FfTrimPieceWidget* last = rows->itemByIndex(2);
    if (rows->currentItem() != last)
        return fail("the new row is current");
    // The picture follows the drag with a delay, so its colour is waited for rather than read at
    // once.
    if (!dragStartHandle(d, 3) || !waitFor([&] { return showsColour(last, 'g'); }))
        return fail("the start dragged to 3 s shows green");
    // Going back to 4 s also restores the range [4,6], on which the converted lengths checked
    // later depend.
    if (!dragStartHandle(d, 4) || !waitFor([&] { return showsColour(last, 'b'); }))
        return fail("the start dragged back to 4 s shows blue");
    EXPECT_EQ(last->trimStart(), 4);
    pressOk(d);
}

// Reopens the clip, expects its three rows to be kept, and changes only the merge choice.
void mergeAndAccept(FfTrimEditDialog* d)
{
    if (!waitUntilReady(d)) {
        ADD_FAILURE() << "the preview did not come up";
        d->done(QDialog::Rejected);
        return;
    }
    EXPECT_EQ(rowsOf(d)->itemCount(), 3);
    d->findChild<QCheckBox*>("chkMerge")->setChecked(true);
    pressOk(d);
}

class SegmentEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        uxMessageBox::setRunHook(acceptEveryBox);
        ConvertErrorDlg::setRunHook(closeErrors);
    }
    void TearDown() override
    {
        // The hooks are static and outlive the fixture, so they are cleared here, which happens
        // even after a failed ASSERT.
        uxMessageBox::setRunHook(nullptr);
        ConvertErrorDlg::setRunHook(nullptr);
        // The program's other tests read the tree's resources too: only the window's state goes.
        uxSrcMgr::release();
    }

    // Converts the ticked entries as the main window's run does.
    static int convert(FfVideoModel* model, const QString& out)
    {
        QList<QModelIndex> list;
        double total = 0;
        // A fatal ASSERT needs a void function, so this one can only use EXPECT.
        EXPECT_TRUE(model->createConvertItemList(list, total, nullptr, out));
        VideoConverterDlg dialog;
        dialog.setVideoModel(model);
        dialog.setDestination(out);
        dialog.setConvertItemsList(list);
        dialog.setTotalConvertLength(int(total));
        dialog.startConvert();
        return dialog.exec();
    }
};

} // namespace

TEST_F(SegmentEndToEnd, TheTrimCommandCutsAColouredClipIntoSegmentsThatConvert)
{
    ASSERT_FALSE(colourClip().isEmpty());
    // The installation's resources, read afresh.
    uxSrcMgr::setResourcesPathOverride(QString(VC_TREE_DIR) + "/Resources");
    uxSrcMgr::release();
    FfProfileModel unused;
    ListTestSupport::loadCatalogue(&unused);
    ListTestSupport::setProductParameters({{"corvaneProduct", "1"}, {"enableVideoInput", "1"}});
    MainWindow window;
    FfVideoForm* form = window.videoForm();
    // The form takes ownership below; this plain pointer stays for setting scripts and reading the
    // count.
    auto* factory = new ScriptedFactory;
    form->setEditorFactory(std::unique_ptr<EditorFactory>(factory));
    // Taken from the window's own profile model, because an index is valid only in the model that
    // made it.
    const QModelIndex mp4 = window.profileModel()->indexByGroupIDAndProfileID(10, 202);
    ASSERT_TRUE(window.profileModel()->profileByModelIndex(mp4));
    window.ui()->cmbProfile->setCurrentItemIndex(mp4);
    window.show();

    FfVideoModel* model = form->ffVideoModel();
    ASSERT_TRUE(ListTestSupport::addFiles(model, {colourClip()}, {mp4}));
    FfVideoModelItem* source = model->itemByModelIndex(model->index(0, 0));
    ASSERT_NE(source, nullptr);
    form->ffVideoView()->setCurrentItem(model->itemIndex(source, 0));

    factory->script = cutThreeSegments;
    form->onActTrim();
    ASSERT_EQ(factory->opened, 1) << "Trim opens the segment editor";
    ASSERT_EQ(model->rowCount(), 2);
    auto* clip = qobject_cast<FfTrimItem*>(model->itemByModelIndex(model->index(1, 0)));
    ASSERT_NE(clip, nullptr) << "the clip joins the list";
    ASSERT_EQ(clip->itemCount(), 3);
    EXPECT_FALSE(clip->isMerged());
    const char colours[] = {'r', 'g', 'b'};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colourOf(clip->item(i)->thumbnail()), colours[i]) << "segment " << i;
    // Segment 2 was the current row when the editor was accepted.
    EXPECT_EQ(form->currentItem(), model->itemIndex(clip->item(2), 0)) << "the chosen segment is selected";

    // With the source unticked, only the clip's segments are converted, which gives exactly three
    // files.
    model->uncheckIndex(model->itemIndex(source, 0));
    const QString separate = TestEnv::newDir("segment-end-to-end-separate");
    EXPECT_EQ(convert(model, separate), 0);
    // Sorting by name lines up file i with segment i + 1.
    const QStringList files = QDir(separate).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3) << files.join(", ").toStdString();
    // From the ranges: 2 - 0, 5 - 2 and 6 - 4 seconds.
    const double lengths[] = {2, 3, 2};
    for (int i = 0; i < 3; ++i) {
        const QString path = separate + "/" + files.at(i);
        EXPECT_TRUE(files.at(i).endsWith(QString("Segment %1.mp4").arg(i + 1))) << files.at(i).toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(path), lengths[i], 0.1) << files.at(i).toStdString();
    }

    form->ffVideoView()->setCurrentItem(model->itemIndex(clip, 0));
    factory->script = mergeAndAccept;
    form->onActTrim();
    ASSERT_EQ(factory->opened, 2);
    ASSERT_EQ(model->rowCount(), 2);
    // Fetched again, since the edit replaces the item and the earlier pointer must not be used.
    auto* merged = qobject_cast<FfTrimItem*>(model->itemByModelIndex(model->index(1, 0)));
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->isMerged()) << "the edited clip is replaced in its row";
    // A fresh directory keeps the three separate files out of the count.
    const QString joined = TestEnv::newDir("segment-end-to-end-merged");
    EXPECT_EQ(convert(model, joined), 0);
    const QStringList one = QDir(joined).entryList(QDir::Files);
    ASSERT_EQ(one.size(), 1) << one.join(", ").toStdString();
    // 2 + 3 + 2 seconds: the overlapping second from 4 to 5 appears twice in the joined file.
    EXPECT_NEAR(MediaFixtures::durationOf(joined + "/" + one.front()), 7.0, 0.1);
}
