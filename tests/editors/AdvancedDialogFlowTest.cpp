/*
 * Drives the advanced edit dialog as a user would: through its buttons, sliders, row selection and
 * keys. The editor works on a copy of the entry's settings, and the tests compare that working
 * input with the entry's own input to see when edits are written, kept or dropped. Questions are
 * answered from a list given to AdvancedAnswers before the action that raises them, and the
 * questions asked are read back from there. The fixture holds two video entries and one sound
 * entry; each test calls open before it uses the editor or its form.
 */
#include "AdvancedEditorSupport.h"
#include "FfEditDialogVideoView.h"
#include "FfMergedItem.h"
#include "FfVideoEditDialog.h"
#include "FfVideoEditorEx.h"
#include "FfVideoItem.h"
#include "FfWatermarkHelper.h"
#include "TestEnv.h"
#include "ui_FfVideoEditorEx.h"
#include "uxSrcMgr.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Answer = QDialogButtonBox::StandardButton;

class AdvancedDialogFlowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestCatalogue::Spec hd;
        hd.width = 1280;
        hd.height = 720;
        profile = catalogue.add(hd);
        catalogue.setDefaultIndex(profile);
        model.setShownColumns(TestVideoModel::allColumns);
        a = appendEntry(&model, "/m/a.mp4", profile);
        b = appendEntry(&model, "/m/b.mp4", profile);
        InfoSpec tone;
        tone.video = false;
        c = appendEntry(&model, "/m/c.m4a", profile, tone);
        // With no answers prepared, a test that expects a question has to install its own just
        // before the action.
        AdvancedAnswers::install({});
    }

    void TearDown() override
    {
        // The dialog goes first, while the prepared answers and the model it was given are still
        // in place.
        dialog.reset();
        AdvancedAnswers::uninstall();
    }

    // May be called again within a test. The new dialog is built before reset deletes the old one,
    // so both exist for a moment. The wait is there because the editor may take up the entry only
    // after events have run.
    void open(FfVideoModelItem* item, int page)
    {
        dialog.reset(new FfVideoEditDialog);
        ASSERT_TRUE(dialog->init(&model, indexOf(item), page));
        dialog->show();
        ASSERT_TRUE(waitUntil([&] { return editor()->item() == item; }));
    }

    QModelIndex indexOf(FfVideoModelItem* item) const { return model.itemIndex(item, 0); }
    FfVideoEditorEx* editor() const { return dialog->editor(); }
    Ui::FfVideoEditorEx* ui() const { return editor()->form(); }
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    // Changes the selection through the view's own model, which is what makes the dialog treat it
    // as a change of row and ask about unsaved edits.
    void select(FfVideoModelItem* item)
    {
        auto* view = dialog->findChild<FfEditDialogVideoView*>("videoItemView");
        view->selectionModel()->select(indexOf(item),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    TestCatalogue catalogue;
    QModelIndex profile;
    TestVideoModel model{&catalogue};
    FfVideoItem* a = nullptr;
    FfVideoItem* b = nullptr;
    FfVideoItem* c = nullptr;
    // Declared last and therefore destroyed first, before the model and the catalogue that it
    // works on.
    std::unique_ptr<FfVideoEditDialog> dialog;
};

TEST_F(AdvancedDialogFlowTest, OpensOnTheRequestedPageOrTheEntrysFirstEnabledPage)
{
    open(a, AdvancedEditDialog::PageEffect);
    EXPECT_EQ(dialog->showPage(), int(AdvancedEditDialog::PageEffect));
    EXPECT_TRUE(ui()->btnApplyToAll->isVisible());
    EXPECT_FALSE(button("btnApply")->isEnabled());
    // Restoring is on offer even with no edits, unlike applying, which needs a difference.
    EXPECT_TRUE(button("btnRestoreAll")->isEnabled());
    // The crop page is not there for a sound file: the panel keeps its own choice.
    open(c, AdvancedEditDialog::PageCrop);
    EXPECT_EQ(dialog->showPage(), int(AdvancedEditDialog::PageAudio));
    EXPECT_EQ(dialog->lastEditItem(), indexOf(c));
}

TEST_F(AdvancedDialogFlowTest, ChangingRowsAsksAndCancelYesAndNoDoWhatTheySay)
{
    open(a, AdvancedEditDialog::PageEffect);
    ui()->sliderBrightness->setValue(60);
    EXPECT_TRUE(button("btnApply")->isEnabled());

    AdvancedAnswers::install({QDialogButtonBox::Cancel});
    // By the time the question is answered the view has already moved to b, so Cancel has to bring
    // the dialog back to a.
    select(b);
    EXPECT_EQ(AdvancedAnswers::asked(), QStringList{"You have changed some settings, do you want to save?"});
    EXPECT_EQ(editor()->item(), a);
    EXPECT_EQ(dialog->lastEditItem().row(), indexOf(a).row());
    // The unary plus hands over a copy of the value. EXPECT_EQ takes its arguments by reference,
    // and some kinds of struct field, such as bit-fields, cannot be bound that way.
    EXPECT_EQ(+editor()->workingInput().effect.brightness, 60.0) << "Cancel keeps the edits";
    EXPECT_EQ(+a->input()->effect.brightness, 0.0);

    AdvancedAnswers::install({QDialogButtonBox::No});
    select(b);
    EXPECT_EQ(editor()->item(), b);
    EXPECT_EQ(+a->input()->effect.brightness, 0.0) << "No discards the edits";

    // Installing also empties the record of questions, so the check below sees only what this
    // change of row raises.
    AdvancedAnswers::install({});
    select(a);
    EXPECT_TRUE(AdvancedAnswers::asked().isEmpty()) << "nothing changed, nothing asked";
    ui()->sliderBrightness->setValue(30);
    AdvancedAnswers::install({QDialogButtonBox::Yes});
    select(b);
    EXPECT_EQ(editor()->item(), b);
    // Yes writes to the entry being left, not to the one being opened: a gets the 30 and b stays
    // at 0.
    EXPECT_EQ(+a->input()->effect.brightness, 30.0);
    EXPECT_EQ(+b->input()->effect.brightness, 0.0);
}

TEST_F(AdvancedDialogFlowTest, ALostSelectionReselectsTheEntryWithoutAsking)
{
    open(a, AdvancedEditDialog::PageEffect);
    ui()->sliderBrightness->setValue(60);
    auto* view = dialog->findChild<FfEditDialogVideoView*>("videoItemView");
    // An empty selection gives the dialog no other entry to go to. It is no decision by the user
    // to leave, so the edits stay and no question is due.
    view->selectionModel()->clearSelection();
    EXPECT_TRUE(AdvancedAnswers::asked().isEmpty());
    EXPECT_EQ(editor()->item(), a);
    EXPECT_EQ(dialog->lastEditItem().row(), indexOf(a).row());
    EXPECT_TRUE(view->selectionModel()->isRowSelected(indexOf(a).row(), QModelIndex()));
    EXPECT_EQ(+editor()->workingInput().effect.brightness, 60.0);
}

TEST_F(AdvancedDialogFlowTest, ApplyIsEnabledOnlyWhileSomethingDiffers)
{
    open(a, AdvancedEditDialog::PageAudio);
    QPushButton* apply = button("btnApply");
    ui()->spinOutputVolume->setValue(150);
    EXPECT_TRUE(apply->isEnabled());
    // Back at the starting value nothing differs any more. The button follows a comparison of
    // values, not a flag set by the first touch.
    ui()->spinOutputVolume->setValue(100);
    EXPECT_FALSE(apply->isEnabled());
    ui()->spinOutputVolume->setValue(200);
    apply->click();
    // Volume is stored with 256 for 100 percent, so 200 percent gives 200 * 256 / 100 = 512.
    EXPECT_EQ(+a->input()->effect.volume, 512);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(editor()->isModified());
}

TEST_F(AdvancedDialogFlowTest, RestoreAllResetsOnlyTheEnabledPages)
{
    // Set straight in the entry before the dialog opens, so that the editor starts from them. The
    // crop means nothing for a sound file and serves as a marker to show whether a disabled page
    // gets reset.
    c->input()->crop = CICrop{10, 10, 100, 100};
    c->input()->effect.volume = 512;
    open(c, AdvancedEditDialog::PageAudio);
    ASSERT_EQ(ui()->spinOutputVolume->value(), 200);
    button("btnRestoreAll")->click();
    // Back to 256, which is 100 percent, but only in the working copy: the entry keeps 512 until
    // the user applies, and that is why Apply becomes enabled.
    EXPECT_EQ(+editor()->workingInput().effect.volume, 256);
    EXPECT_EQ(editor()->workingInput().crop.left, 10) << "the crop page is disabled for sound";
    EXPECT_EQ(+c->input()->effect.volume, 512) << "nothing is written";
    EXPECT_TRUE(button("btnApply")->isEnabled());
}

TEST_F(AdvancedDialogFlowTest, ApplyToAllReachesEveryEntryWithVideo)
{
    open(a, AdvancedEditDialog::PageEffect);
    ui()->sliderBrightness->setValue(60);
    // A second edit on another page, made to show that applying to all does not carry the volume
    // along with the effect.
    ui()->spinOutputVolume->setValue(50);
    AdvancedAnswers::install({QDialogButtonBox::Yes});
    ui()->btnApplyToAll->click();
    EXPECT_EQ(AdvancedAnswers::asked(),
              QStringList{"Are you sure you want to apply the settings to all items?"});
    EXPECT_EQ(+a->input()->effect.brightness, 60.0);
    EXPECT_EQ(+b->input()->effect.brightness, 60.0);
    // The sound entry has no picture to brighten, so it is passed over without an error.
    EXPECT_EQ(+c->input()->effect.brightness, 0.0);
    EXPECT_EQ(+b->input()->effect.volume, 256) << "volume is not applied";

    // From here the watermark is the page in view, and the same button now has to spread the
    // rectangle to the other video entry.
    editor()->changeCurrentEditPage(AdvancedEditDialog::PageWatermark);
    ui()->chkWatermarkEnable->setChecked(true);
    ui()->spinWatermarkLeft->setValue(100);
    ui()->spinWatermarkTop->setValue(50);
    ui()->spinWatermarkWidth->setValue(200);
    ui()->spinWatermarkHeight->setValue(100);
    AdvancedAnswers::install({QDialogButtonBox::No});
    ui()->btnApplyToAll->click();
    // b has no watermark yet, so a width of 0 shows that nothing reached it.
    EXPECT_EQ(b->input()->wmW, 0) << "No changes nothing";
    AdvancedAnswers::install({QDialogButtonBox::Yes});
    ui()->btnApplyToAll->click();
    for (FfVideoItem* entry : {a, b}) {
        EXPECT_EQ(entry->input()->wmX, 100);
        EXPECT_EQ(entry->input()->wmY, 50);
        EXPECT_EQ(entry->input()->wmW, 200);
        EXPECT_EQ(entry->input()->wmH, 100);
        EXPECT_TRUE(entry->ffWatermarkHelper()->enabled);
        // The position is also kept as a share of the picture width: 100 / 1280 = 0.078125. The
        // 1280 is the width of the profile made in SetUp.
        EXPECT_DOUBLE_EQ(entry->ffWatermarkHelper()->xRatio, 0.078125);
    }
    EXPECT_FALSE(c->ffWatermarkHelper()->enabled);
}

TEST_F(AdvancedDialogFlowTest, MergedEntryOffersOnlyThreeDAndPassesItToEveryInput)
{
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    // The merged entry is appended last under the root, after the three entries from SetUp.
    auto* merged = qobject_cast<FfMergedItem*>(model.rootItem()->item(model.rootItem()->itemCount() - 1));
    ASSERT_NE(merged, nullptr);
    // Asks for the crop page on purpose: it is disabled for a merged entry, so the dialog has to
    // fall back to the one page that is enabled.
    open(merged, AdvancedEditDialog::PageCrop);
    EXPECT_TRUE(editor()->isEditPageEnabled(AdvancedEditDialog::Page3D));
    for (int page : {AdvancedEditDialog::PageCrop, AdvancedEditDialog::PageEffect,
                     AdvancedEditDialog::PageWatermark, AdvancedEditDialog::PageAudio})
        EXPECT_FALSE(editor()->isEditPageEnabled(page)) << page;
    EXPECT_EQ(dialog->showPage(), int(AdvancedEditDialog::Page3D));
    EXPECT_TRUE(ui()->cmbChildItem->isVisible());
    EXPECT_EQ(ui()->cmbChildItem->count(), 2);
    // The inputs of a merged entry can differ in size, so a dash is expected in place of a
    // resolution.
    EXPECT_EQ(ui()->labelOrgResolution->text(), "Resolution: -");

    ui()->chk3DEnable->setChecked(true);
    ui()->radio3DSide->setChecked(true);
    // Another child keeps the 3D settings on the page.
    ui()->cmbChildItem->setCurrentIndex(1);
    EXPECT_EQ(editor()->childIndex(), 1);
    EXPECT_EQ(editor()->workingInput().out3D, 1);
    ASSERT_TRUE(button("btnApply")->isEnabled());
    button("btnApply")->click();
    // One apply has to reach both inputs, not just the child chosen in the box. Mode and flag are
    // checked together, because an input with only one of them set would carry half a setting.
    for (int i = 0; i < merged->itemCount(); ++i) {
        const CIInput* input = merged->item(i)->input();
        EXPECT_EQ(input->out3D, 1) << i;
        EXPECT_TRUE(input->flags & CI_FLAG_3D) << i;
    }
}

TEST_F(AdvancedDialogFlowTest, ClosingAsksAndYesWritesTheEdits)
{
    open(a, AdvancedEditDialog::PageAudio);
    ui()->spinOutputVolume->setValue(150);
    // The answers are used up in order: Cancel goes to the first click on Close and Yes to the
    // second.
    AdvancedAnswers::install({QDialogButtonBox::Cancel, QDialogButtonBox::Yes});
    button("btnClose")->click();
    EXPECT_TRUE(dialog->isVisible()) << "Cancel keeps the dialog open";
    button("btnClose")->click();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    // 150 percent is 150 * 256 / 100 = 384.
    EXPECT_EQ(+a->input()->effect.volume, 384);

    open(b, AdvancedEditDialog::PageAudio);
    ui()->spinOutputVolume->setValue(150);
    AdvancedAnswers::install({QDialogButtonBox::No});
    // Escape has to ask the same question as the Close button. Answered with No, it ends as
    // Rejected and the entry stays at 256.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
    EXPECT_EQ(+b->input()->effect.volume, 256);
}

TEST_F(AdvancedDialogFlowTest, EngineLogGoesToTheDebugFolderButNeverThroughALink)
{
    const QString base =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vconv_zoom";
    ASSERT_TRUE(QDir().mkpath(base));
    const QString folder = uxSrcMgr::instance()->testOutputDir();
    const QString log = folder + "/edit_log.txt";
    // Starts without a log, so that the text compared below can come only from this run.
    QFile::remove(log);
    {
        // The inner block destroys the dialog before the file is read, so that no text is still
        // waiting in a buffer.
        FfVideoEditDialog logging;
        ASSERT_TRUE(logging.isLogOpen());
        logging.onGotOutputLog("engine says hello");
    }
    EXPECT_EQ(TestEnv::readFile(log), QByteArray("engine says hello"));

    const QString victim = TestEnv::newDir("edit-log-victim") + "/other.txt";
    ASSERT_TRUE(TestEnv::writeFile(victim, "keep"));
    QFile::remove(log);
    // The link stands at the log's path and leads to the other file. Opening it for writing in the
    // usual way would follow the link and overwrite that file.
    ASSERT_TRUE(QFile::link(victim, log));
    {
        FfVideoEditDialog logging;
        EXPECT_FALSE(logging.isLogOpen());
        // Output may still arrive when no log could be opened; it has to be dropped without harm.
        logging.onGotOutputLog("must not arrive");
    }
    EXPECT_EQ(TestEnv::readFile(victim), QByteArray("keep"));
    QFile::remove(log);
    QDir(base).removeRecursively();
}

} // namespace

namespace {

TEST_F(AdvancedDialogFlowTest, ClickOnABranchAreaOpensOrClosesTheRowWithoutSelectingIt)
{
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    FfVideoModelItem* merged = model.rootItem()->item(model.rootItem()->itemCount() - 1);
    open(a, AdvancedEditDialog::PageEffect);
    auto* view = dialog->findChild<FfEditDialogVideoView*>("videoItemView");
    const QModelIndex mergedRow = indexOf(merged);
    const QModelIndex input = model.index(0, 0, mergedRow);
    // Levels count from 1 for a top-level row and go up by one for each parent; an invalid index
    // gives -1.
    EXPECT_EQ(view->levelForIndex(QModelIndex()), -1);
    EXPECT_EQ(view->levelForIndex(mergedRow), 1);
    EXPECT_EQ(view->levelForIndex(input), 2);
    ASSERT_TRUE(view->isExpanded(mergedRow)) << "top-level rows start open";

    const int name = model.keyColumn(FfVideoModelItem::ffvideo_column_name);
    // In a tree view the rectangle of an item starts to the right of its indentation. Its centre
    // therefore lies on the name, while the branch area has to be worked out from the column's
    // left edge.
    const QRect row = view->visualRect(model.index(mergedRow.row(), name));
    // Half an indentation step in from the column's left edge, at the height of the row: the
    // middle of the branch area of a top-level row.
    const QPoint branch(view->columnViewportPosition(name) + view->indentation() / 2, row.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, branch);
    EXPECT_FALSE(view->isExpanded(mergedRow));
    EXPECT_EQ(editor()->item(), a) << "a branch click is not a change of row";
    // The same point again has to open the row, so the branch click works as a toggle.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, branch);
    EXPECT_TRUE(view->isExpanded(mergedRow));

    // A click on the name selects the row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(editor()->item(), merged);
    EXPECT_TRUE(view->isExpanded(mergedRow));
}

TEST_F(AdvancedDialogFlowTest, RowsAreDrawnAtAFixedHeightAndNeverEdited)
{
    open(a, AdvancedEditDialog::PageEffect);
    auto* view = dialog->findChild<FfEditDialogVideoView*>("videoItemView");
    const int name = model.keyColumn(FfVideoModelItem::ffvideo_column_name);
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(name);
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    EXPECT_EQ(delegate->sizeHint(option, indexOf(a)).height(), 24);
    // A bare event that carries only the type, not a QMouseEvent. The delegate has to turn it down
    // without casting it to one.
    QEvent click(QEvent::MouseButtonDblClick);
    EXPECT_FALSE(delegate->editorEvent(&click, &model, option, indexOf(a)));
    // The model shows all its columns, but this view keeps the name alone. The column is looked up
    // by its key, as its position depends on which columns are shown.
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_EQ(view->isColumnHidden(column), column != name) << column;
}

} // namespace

namespace {

TEST_F(AdvancedDialogFlowTest, PreviewStartsByItselfOnlyWhenTheProductSaysSo)
{
    // Set before the dialog is opened, as the timer is expected to be running once open returns.
    setAutoPreview(true);
    open(a, AdvancedEditDialog::PageEffect);
    EXPECT_TRUE(dialog->autoPreviewTimer()->isActive());
    EXPECT_EQ(dialog->autoPreviewTimer()->interval(), 1000);
    // Calls the slot directly in place of waiting out the 1000 ms. It has to stop the timer
    // itself, or the preview would start again every second.
    dialog->onItemChangeAotuPlay();
    EXPECT_FALSE(dialog->autoPreviewTimer()->isActive()) << "it starts once";

    // This also leaves the setting off for tests that run later in the same process.
    setAutoPreview(false);
    open(b, AdvancedEditDialog::PageEffect);
    EXPECT_FALSE(dialog->autoPreviewTimer()->isActive());
}

} // namespace
