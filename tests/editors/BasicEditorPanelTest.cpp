/*
 * Exercises the basic editor, both as a bare panel and inside its dialog, on entries of a test
 * model. An edit shows at once in the panel's working input, while GetEditParams carries it into
 * the entry, so the tests compare the two sides. Message boxes are recorded and answered through
 * shared state that SetUp resets; file, colour and font dialogs get their answer from a hook or
 * from one queued ahead. Opening a panel or dialog replaces the one of its kind before it, and
 * TearDown destroys both before it empties the model.
 */
#include "BasicEditorSupport.h"
#include "BoxAnswers.h"
#include "FfCropHelper.h"
#include "FfVideoEditDlg.h"
#include "FfVideoEditor.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "FfWatermarkHelper.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "TimeTyping.h"
#include "WatermarkPicture.h"
#include "uxColorDialog.h"
#include "uxFileUtils.h"
#include "uxFontDialog.h"
#include "uxLongTimeEdit.h"
#include "uxMessageBox.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxVideoOperationViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using BasicEditorSupport::answerNextDialog;
using BasicEditorSupport::child;

namespace {

using BoxAnswers::answerBox;
// References to the objects that answerBox itself uses, so clearing or setting them here changes
// what the next message box records and answers.
QStringList& g_panelQuestions = BoxAnswers::questions();
int& g_panelAnswer = BoxAnswers::answer();

// Takes a copy, so the snapshot stays as it was while the record changes. Pointer fields are
// compared as addresses: a wmFile that points elsewhere counts as a change even if the path reads
// the same.
QByteArray recordBytes(const CIInput* input)
{
    return QByteArray(reinterpret_cast<const char*>(input), sizeof(CIInput));
}

QStringList sortedTempFolderFiles()
{
    // Sorted by name, so two listings of an unchanged folder compare equal.
    return QDir(uxSettings::instance()->outputTempDir()).entryList(QDir::Files, QDir::Name);
}

QStringList g_chosen;
QStringList choosePanelPicture(const QString&, const QString&, const QString&)
{
    return g_chosen;
}

} // namespace

class BasicEditorTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("basic-editor");
        ASSERT_TRUE(BasicEditorSupport::makeHalvesClip(s_dir + "/halves.mp4", 4));
    }

    void SetUp() override
    {
        TestCatalogue::Spec mp4;
        mp4.width = 320;
        mp4.height = 240;
        profile = catalogue.add(mp4);
        model.setShownColumns(TestVideoModel::allColumns);
        g_panelQuestions.clear();
        // A box answered without further setup gets No; a test that needs another answer sets it
        // after this.
        g_panelAnswer = QDialogButtonBox::No;
        uxMessageBox::setRunHook(answerBox);
    }

    void TearDown() override
    {
        // The dialog and the editor work on entries of the model, so they go before the rows are
        // removed. The hook stays until then, so a box opened on the way out would still be
        // answered.
        dialog.reset();
        editor.reset();
        uxMessageBox::setRunHook(nullptr);
        model.rootItem()->removeAll(true);
    }

    FfVideoItem* addClip(const QModelIndex& withProfile = QModelIndex())
    {
        FfVideoItem* e =
            probedEntry(&model, s_dir + "/halves.mp4", withProfile.isValid() ? withProfile : profile);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that has to return one.
        EXPECT_TRUE(model.appendItems({e}));
        return e;
    }
    // A 1280 x 720 profile.
    QModelIndex hdProfile()
    {
        TestCatalogue::Spec hd;
        hd.name = "HD";
        hd.width = 1280;
        hd.height = 720;
        hd.id = 8;
        return catalogue.add(hd);
    }
    // A green 640 x 480 picture in the suite's folder; its path, empty when
    // it could not be written.
    static QString greenPicture(const QString& name)
    {
        QImage big(640, 480, QImage::Format_RGB32);
        big.fill(Qt::green);
        const QString path = s_dir + "/" + name;
        return big.save(path) ? path : QString();
    }
    QModelIndex indexOf(FfVideoModelItem* item) const
    {
        // Searches the top-level rows for this very item. One that is not in the list gives an
        // invalid index, which Init refuses.
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.itemByModelIndex(model.index(row, 0)) == item)
                return model.index(row, 0);
        return QModelIndex();
    }

    // The panel alone, without the dialog's preview start.
    FfVideoEditor* openEditor(FfVideoModelItem* item, int page)
    {
        // Destroys the panel of an earlier call, so pointers to it or to its widgets must not be
        // used afterwards. The new panel is built before the old one goes.
        editor.reset(new FfVideoEditor);
        EXPECT_TRUE(editor->Init(indexOf(item), page));
        return editor.get();
    }
    FfVideoEditDlg* openDialog(FfVideoModelItem* item, int tab)
    {
        // Like openEditor, this ends the previous dialog and with it each pointer taken from it.
        // The result of Init is not checked here.
        dialog.reset(new FfVideoEditDlg);
        dialog->setPreviewVolume(true, 50);
        dialog->Init(indexOf(item), tab);
        return dialog.get();
    }

    template <typename T> T* in(const QWidget* w, const char* name) { return child<T>(w, name); }

    static QString s_dir;
    // Members are destroyed from the last to the first, so the editor and the dialog go while the
    // model and the catalogue still exist.
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
    std::unique_ptr<FfVideoEditDlg> dialog;
    std::unique_ptr<FfVideoEditor> editor;
};
QString BasicEditorTest::s_dir;

TEST_F(BasicEditorTest, OpeningEmptiesTheLogAndShowsTheEntrysValues)
{
    const QString log = uxSrcMgr::instance()->convertOutputLogPath();
    // Old content goes in first, so the size of 0 after opening shows that the log was emptied and
    // not merely never written.
    ASSERT_TRUE(TestEnv::writeFile(log, "an older run's log\n"));
    FfVideoItem* entry = addClip();
    CIInput* record = entry->input();
    record->effect.brightness = 20;
    record->effect.contrast = -10;
    record->effect.volume = 85;
    record->effect.deinterlace = 1;
    record->trimStart = 1;
    record->trimLength = 2;

    FfVideoEditDlg* dlg = openDialog(entry, FfVideoEditDlg::TabTrim);
    EXPECT_TRUE(dlg->isLoaded());
    EXPECT_EQ(QFileInfo(log).size(), 0);
    EXPECT_EQ(dlg->windowTitle(), "Edit");
    // The literal 1 ties TabTrim to the second tab, which comparing with the constant would not
    // do.
    EXPECT_EQ(in<QTabWidget>(dlg, "tabVideoEdit")->currentIndex(), 1);
    EXPECT_EQ(in<QSlider>(dlg, "sliderBrightness")->value(), 20);
    EXPECT_EQ(in<QSpinBox>(dlg, "spxContrast")->value(), -10);
    // The stored 85 is 85 * 100 / 256 = 33.2 percent, shown rounded down.
    EXPECT_EQ(in<QSlider>(dlg, "outputVolume")->value(), 33);
    EXPECT_EQ(in<QSpinBox>(dlg, "spxOutputVolume")->value(), 33);
    EXPECT_TRUE(in<QCheckBox>(dlg, "chkDeinterlacing")->isChecked());
    EXPECT_EQ(in<uxLongTimeEdit>(dlg, "tmTrimStart")->value(), 1);
    // The record holds a start and a length; the end is their sum, 1 + 2 = 3.
    EXPECT_EQ(in<uxLongTimeEdit>(dlg, "tmTrimEnd")->value(), 3);
    EXPECT_EQ(in<uxLongTimeEdit>(dlg, "tmTrimLength")->value(), 2);
    EXPECT_EQ(in<QLabel>(dlg, "labelTotalTime")->text(), "00:00:04");
    EXPECT_EQ(in<QLabel>(dlg, "labelTrimEnd")->text(), "00:00:03");
    // Filling the widgets must not count as an edit, or closing an untouched dialog would ask
    // about saving.
    EXPECT_FALSE(dlg->editor()->isParamsChanged());

    // Output is appended just as it arrives, with no line break added, so the two pieces join into
    // one line.
    emit dlg->editor()->gotOutputLog("engine says hello");
    emit dlg->editor()->gotOutputLog(" and more");
    EXPECT_EQ(TestEnv::readFile(log), "engine says hello and more");
}

TEST_F(BasicEditorTest, TimesPastADayShowTheirHoursAndTypedOnesAreKeptToTheSecond)
{
    FfVideoItem* entry = addClip();
    CIInput* record = entry->input();
    // Only the recorded duration is raised; the clip itself still lasts four seconds. The section
    // starts at 24:00:05 and its 3595 seconds end exactly at 25:00:00.
    record->mediaInfo.duration = 25 * 3600;
    record->trimStart = 24 * 3600 + 5;
    record->trimLength = 3600 - 5;

    FfVideoEditDlg* dlg = openDialog(entry, FfVideoEditDlg::TabTrim);
    auto* start = in<uxLongTimeEdit>(dlg, "tmTrimStart");
    EXPECT_EQ(start->text(), "24:00:05");
    EXPECT_EQ(in<uxLongTimeEdit>(dlg, "tmTrimEnd")->text(), "25:00:00");
    EXPECT_EQ(in<uxLongTimeEdit>(dlg, "tmTrimLength")->text(), "00:59:55");
    EXPECT_EQ(in<QLabel>(dlg, "labelTotalTime")->text(), "25:00:00");
    EXPECT_EQ(in<QLabel>(dlg, "labelTrimStart")->text(), "24:00:05");
    EXPECT_FALSE(dlg->editor()->isParamsChanged()) << "opening changes nothing";

    // Key by key: each half-typed time that reads as one must not rewrite
    // the text under the cursor; Return takes it.
    start->setFocus();
    start->selectAll();
    QTest::keyClicks(start, "24:30:01");
    EXPECT_EQ(start->text(), "24:30:01");
    QTest::keyClick(start, Qt::Key_Return);
    // 24:30:01 is 86400 + 1801 = 88201 seconds. The end stays at 90000, which leaves 1799 seconds,
    // shown as 00:29:59.
    EXPECT_EQ(start->value(), 24 * 3600 + 1801);
    EXPECT_EQ(in<uxLongTimeEdit>(dlg, "tmTrimLength")->text(), "00:29:59");
    EXPECT_EQ(in<QLabel>(dlg, "labelTrimStart")->text(), "24:30:01");
    EXPECT_EQ(in<QLabel>(dlg, "labelTrimEnd")->text(), "25:00:00");
}

// A time is typed digit by digit; one taken at the first digit was put right
// at once, and the second digit then had nothing to follow.
TEST_F(BasicEditorTest, ATypedTrimTimeIsTakenWhenTheEditIsFinished)
{
    FfVideoItem* entry = addClip();
    CIInput* record = entry->input();
    record->mediaInfo.duration = 6;
    record->trimStart = 0;
    record->trimLength = 6;
    FfVideoEditDlg* dlg = openDialog(entry, FfVideoEditDlg::TabTrim);
    dlg->show();
    dlg->activateWindow();
    // A field has keyboard focus only while its window is active, so the typing waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    // The section as the page shows it beside the bar.
    auto* shownStart = in<QLabel>(dlg, "labelTrimStart");
    auto* shownEnd = in<QLabel>(dlg, "labelTrimEnd");
    // The section is read back from the labels and not from the field being typed in, so a case
    // passes only once the time has reached the rest of the page.
    TimeTyping::typeEach(dlg, TimeTyping::sixSecondCases(), [shownStart, shownEnd] {
        return qMakePair(uxLongTimeEdit::secondsOf(shownStart->text()),
                         uxLongTimeEdit::secondsOf(shownEnd->text()));
    });
    // The section left by the last of the typed cases.
    EXPECT_EQ(in<uxLongTimeEdit>(dlg, "tmTrimLength")->text(), "00:00:02");
    EXPECT_TRUE(dlg->editor()->isParamsChanged());
    EXPECT_TRUE(dlg->isVisible()) << "Return stays with the field; OK is the dialog's default button";
}

TEST_F(BasicEditorTest, ClosingAsksOnlyAfterAChangeAndFollowsTheAnswer)
{
    FfVideoItem* entry = addClip();
    FfVideoEditDlg* dlg = openDialog(entry, FfVideoEditDlg::TabEffect);
    // -1 is neither Accepted nor Rejected, so the Rejected expected below must have been set by
    // reject().
    dlg->setResult(-1);
    dlg->reject();
    EXPECT_TRUE(g_panelQuestions.isEmpty());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);

    struct Case
    {
        int answer;
        // Cancel keeps the dialog open and so leaves the -1 in place, while Yes and No close it
        // with a result of their own.
        int result;
    } cases[] = {{QDialogButtonBox::Cancel, -1},
                 {QDialogButtonBox::Yes, QDialog::Accepted},
                 {QDialogButtonBox::No, QDialog::Rejected}};
    for (const Case& c : cases) {
        FfVideoEditDlg* d = openDialog(entry, FfVideoEditDlg::TabWatermark);
        in<QCheckBox>(d, "chkWatermarkEnable")->setChecked(true);
        in<QSpinBox>(d, "spinWatermarkTop")->setValue(10);
        ASSERT_TRUE(d->editor()->isParamsChanged()) << "the top position alone is a change";
        g_panelQuestions.clear();
        g_panelAnswer = c.answer;
        // Shown first, so that isVisible() below tells a dialog that stayed open from one that
        // closed. One that was never shown would look closed in each case.
        d->show();
        d->setResult(-1);
        d->reject();
        ASSERT_EQ(g_panelQuestions.size(), 1);
        EXPECT_EQ(g_panelQuestions[0],
                  "You have changed some settings. Do you want to save the changes before exiting?");
        EXPECT_EQ(d->result(), c.result) << c.answer;
        EXPECT_EQ(d->isVisible(), c.answer == QDialogButtonBox::Cancel) << c.answer;

        // The title bar's close button asks the same.
        d->show();
        d->setResult(-1);
        // Forgets the question asked by reject(), so the count of one belongs to close() alone.
        // The edits are still in the panel, which is why it asks again.
        g_panelQuestions.clear();
        d->close();
        EXPECT_EQ(g_panelQuestions.size(), 1);
        EXPECT_EQ(d->result(), c.result) << c.answer;
        EXPECT_EQ(d->isVisible(), c.answer == QDialogButtonBox::Cancel) << c.answer;
    }
}

TEST_F(BasicEditorTest, RestoreDefaultsResetsOnlyTheShownPage)
{
    FfVideoItem* entry = addClip();
    FfVideoEditDlg* dlg = openDialog(entry, FfVideoEditDlg::TabEffect);
    // Edits two pages while only the effect page is shown, so the first restore has something on
    // the crop page that it must leave alone.
    in<QSpinBox>(dlg, "spxBrightness")->setValue(40);
    in<QSpinBox>(dlg, "spxOutputVolume")->setValue(150);
    in<QCheckBox>(dlg, "chkKeepAspectRatio")->setChecked(false);
    // The zone is narrowed before it is moved: at the full width of 320 the room for the left edge
    // is 320 - 320 = 0, and the 8 would not hold.
    in<QSpinBox>(dlg, "spinCropWidth")->setValue(160);
    in<QSpinBox>(dlg, "spinCropLeft")->setValue(8);
    EXPECT_EQ(dlg->editor()->workingInput().crop.left, 8);

    in<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::RestoreDefaults)->click();
    EXPECT_EQ(in<QSlider>(dlg, "sliderBrightness")->value(), 0);
    EXPECT_EQ(+dlg->editor()->workingInput().effect.volume, 256);
    EXPECT_EQ(dlg->editor()->workingInput().crop.left, 8) << "the crop page was not shown";

    in<QTabWidget>(dlg, "tabVideoEdit")->setCurrentIndex(FfVideoEditDlg::TabCrop);
    // Moves the zoom away from its default, so the 1 read below must come from the restore.
    in<QComboBox>(dlg, "cmbZoomMode")->setCurrentIndex(in<QComboBox>(dlg, "cmbZoomMode")->findData(0));
    in<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::RestoreDefaults)->click();
    const CIInput& w = dlg->editor()->workingInput();
    // The default zone is the whole 320 x 240 source.
    EXPECT_EQ(QRect(w.crop.left, w.crop.top, w.crop.width, w.crop.height), QRect(0, 0, 320, 240));
    EXPECT_EQ(w.zoom, 1) << "letterbox";
    EXPECT_TRUE(in<QCheckBox>(dlg, "chkKeepAspectRatio")->isChecked());
    EXPECT_EQ(in<QComboBox>(dlg, "cmbAspectRatioMode")->currentData().toInt(), 0);
}

TEST_F(BasicEditorTest, VolumeIsStoredAsTheRecordsValueAndShownAgain)
{
    FfVideoItem* entry = addClip();
    struct Case
    {
        int percent;
        int stored;
    } cases[] = {{33, 85}, {200, 512}, {0, 0}, {100, 256}};
    for (const Case& c : cases) {
        FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageEffect);
        in<QSpinBox>(e, "spxOutputVolume")->setValue(c.percent);
        EXPECT_EQ(in<QSlider>(e, "outputVolume")->value(), c.percent);
        // Starts as true, so the false expected below must have been written by the call.
        bool all = true;
        ASSERT_TRUE(e->GetEditParams(indexOf(entry), all));
        EXPECT_FALSE(all);
        EXPECT_EQ(+entry->input()->effect.volume, c.stored) << c.percent;
        // Reopens the entry from its record: a stored 85 has to read as 33 again, so that opening
        // and saving repeatedly does not shift the volume.
        e = openEditor(entry, FfVideoEditor::PageEffect);
        EXPECT_EQ(in<QSpinBox>(e, "spxOutputVolume")->value(), c.percent);
    }
}

TEST_F(BasicEditorTest, AnEntryWithoutSoundOpensWithTheVolumeDisabled)
{
    FfVideoItem* entry = addClip();
    // The clip does have sound; only the record is changed to say that no audio stream is used.
    // The picture controls must stay enabled, which the hue slider stands for.
    entry->input()->audioIdx = -1;
    FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageEffect);
    EXPECT_FALSE(in<QSlider>(e, "outputVolume")->isEnabled());
    EXPECT_FALSE(in<QSpinBox>(e, "spxOutputVolume")->isEnabled());
    EXPECT_TRUE(in<QSlider>(e, "sliderHue")->isEnabled());
}

TEST_F(BasicEditorTest, CropValuesStayInsideTheSource)
{
    InfoSpec pal;
    pal.width = 720;
    pal.height = 576;
    // The 720 x 576 size comes from the InfoSpec, and the limits below follow from it and not from
    // the suite's own clip.
    FfVideoItem* entry = appendEntry(&model, s_dir + "/pal.mpg", profile, pal);
    FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageCrop);
    auto* left = in<QSpinBox>(e, "spinCropLeft");
    auto* top = in<QSpinBox>(e, "spinCropTop");
    auto* width = in<QSpinBox>(e, "spinCropWidth");
    auto* height = in<QSpinBox>(e, "spinCropHeight");
    EXPECT_EQ(left->minimum(), 0);
    // The largest offset still leaves room for the smallest zone: 720 - 32 = 688 across and,
    // further down, 576 - 24 = 552.
    EXPECT_EQ(left->maximum(), 688);
    EXPECT_EQ(width->minimum(), 32);
    EXPECT_EQ(width->maximum(), 720);
    EXPECT_EQ(top->maximum(), 552);
    EXPECT_EQ(height->minimum(), 24);
    EXPECT_EQ(height->maximum(), 576);

    in<QCheckBox>(e, "chkKeepAspectRatio")->setChecked(false);
    EXPECT_FALSE(in<QComboBox>(e, "cmbAspectRatioMode")->isEnabled());
    width->setValue(700);
    EXPECT_EQ(e->workingInput().crop.width, 700);
    // 50 is within the spin box's range of 0 to 688, so the box accepts it and the panel then
    // corrects it. With a width of 700 only 720 - 700 = 20 is left.
    left->setValue(50);
    EXPECT_EQ(left->value(), 20);
    EXPECT_EQ(e->workingInput().crop.left, 20);
    // 10 is below the spin box's own minimum, so setValue already raises it to 32.
    width->setValue(10);
    EXPECT_EQ(width->value(), 32);
    EXPECT_EQ(e->workingInput().crop.width, 32);

    // Arrow keys move the zone by one pixel; other keys do nothing.
    height->setValue(500);
    // The lower height leaves 576 - 500 = 76 rows free; at full height the Down key below would
    // have no room to move the zone.
    EXPECT_EQ(e->workingInput().crop.height, 500);
    auto* viewer = in<uxVideoOperationViewer>(e, "wdgOrgVideo");
    QTest::keyClick(viewer, Qt::Key_Right);
    // One more than the 20 that was left after the correction above.
    EXPECT_EQ(e->workingInput().crop.left, 21);
    QTest::keyClick(viewer, Qt::Key_Down);
    EXPECT_EQ(e->workingInput().crop.top, 1);
    QTest::keyClick(viewer, Qt::Key_A);
    EXPECT_EQ(e->workingInput().crop.left, 21);
    // The rectangle drawn in the viewer must follow the record, in pixels of the source.
    EXPECT_EQ(viewer->focusRect().left(), 21);
}

TEST_F(BasicEditorTest, AFailedLoadNeverReplacesTheEntry)
{
    FfVideoItem* entry = addClip();
    // The whole record is compared, so a change to a field that no widget shows is noticed too.
    const QByteArray before = recordBytes(entry->input());
    editor.reset(new FfVideoEditor);
    EXPECT_FALSE(editor->Init(QModelIndex(), FfVideoEditor::PageEffect));
    EXPECT_FALSE(editor->isParamsChanged());
    bool all = true;
    // The target index is valid here. The call must be refused because the panel never loaded an
    // entry, and its empty values would otherwise overwrite this one.
    EXPECT_FALSE(editor->GetEditParams(indexOf(entry), all));
    EXPECT_EQ(recordBytes(entry->input()), before);
}

TEST_F(BasicEditorTest, CancelAfterChangesOnEveryPageLeavesTheEntryAsItWas)
{
    FfVideoItem* entry = addClip();
    // An entry that already has a text watermark of its own.
    FfWatermarkHelper* helper = entry->ffWatermarkHelper();
    helper->enabled = true;
    helper->textMode = true;
    helper->text = "Old";
    helper->buildUsableTextWatermarkFilePath();
    ASSERT_FALSE(helper->textFile.isEmpty());
    // What the picture shows does not matter; the test only needs its bytes to stay the same.
    ASSERT_TRUE(QImage(60, 20, QImage::Format_ARGB32).save(helper->textFile, "PNG"));
    helper->chooseFileInUse();
    CIInput* in0 = entry->input();
    // wmFile points into the helper's fileBytes and holds no copy of its own, so the file is
    // chosen first and fileBytes must not change while the record is in use.
    in0->wmFile = helper->fileBytes.constData();
    in0->wmW = 60;
    in0->wmH = 20;
    in0->flags |= CI_FLAG_WATERMARK;
    // These three snapshots cover the places an abandoned edit could reach: the record, the
    // entry's own text picture and the files in the temp folder.
    const QByteArray record = recordBytes(in0);
    const QByteArray picture = TestEnv::readFile(helper->textFile);
    const QStringList files = sortedTempFolderFiles();

    // No closes the dialog without saving, while Cancel leaves it open with its edits until it is
    // destroyed below. Neither may touch the entry.
    for (int answer : {int(QDialogButtonBox::No), int(QDialogButtonBox::Cancel)}) {
        FfVideoEditDlg* dlg = openDialog(entry, FfVideoEditDlg::TabEffect);
        in<QSpinBox>(dlg, "spxBrightness")->setValue(30);
        in<uxLongTimeEdit>(dlg, "tmTrimStart")->setValue(1);
        in<QCheckBox>(dlg, "chkKeepAspectRatio")->setChecked(false);
        in<QSpinBox>(dlg, "spinCropWidth")->setValue(160);
        QTest::keyClicks(in<QLineEdit>(dlg, "edtWatermarkText"), " and new");
        // Queued before the click, because the click opens the colour dialog and waits for it.
        answerNextDialog<uxColorDialog>([](uxColorDialog* d) { d->setCurrentColor(Qt::green); });
        in<QToolButton>(dlg, "btnWatermarkTextColor")->click();
        // The path is copied while the dialog exists, as it is needed after the dialog has gone.
        const QString privateFile = dlg->editor()->textPictureFile();
        EXPECT_FALSE(privateFile.isEmpty());
        EXPECT_NE(privateFile, helper->textFile) << "the entry's own picture is not drawn on";
        EXPECT_EQ(QString::fromUtf8(dlg->editor()->workingInput().wmFile), privateFile);

        g_panelAnswer = answer;
        g_panelQuestions.clear();
        dlg->reject();
        EXPECT_EQ(g_panelQuestions.size(), 1);
        // After Cancel the dialog is still open here, so destroying it has to be enough to remove
        // the private picture.
        dialog.reset();
        EXPECT_FALSE(QFile::exists(privateFile));
        EXPECT_EQ(recordBytes(in0), record) << answer;
        EXPECT_EQ(TestEnv::readFile(helper->textFile), picture) << answer;
        EXPECT_EQ(sortedTempFolderFiles(), files) << answer;
        EXPECT_EQ(helper->text, "Old");
    }
}

TEST_F(BasicEditorTest, KeepingTheEditWritesTheTextPictureIntoTheEntrysOwnFile)
{
    FfVideoItem* entry = addClip();
    FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageWatermark);
    in<QCheckBox>(e, "chkWatermarkEnable")->setChecked(true);
    in<QRadioButton>(e, "radioWatermarkText")->setChecked(true);
    QTest::keyClicks(in<QLineEdit>(e, "edtWatermarkText"), "Mine");
    // The box that was fitted to the typed text, kept to check the stored ratios further down.
    const QSize box(e->workingInput().wmW, e->workingInput().wmH);
    EXPECT_GT(box.width(), 0);
    EXPECT_GT(box.height(), 0);
    EXPECT_TRUE(e->isParamsChanged());
    bool all = false;
    ASSERT_TRUE(e->GetEditParams(indexOf(entry), all));

    FfWatermarkHelper* helper = entry->ffWatermarkHelper();
    ASSERT_FALSE(helper->textFile.isEmpty());
    EXPECT_EQ(QString::fromUtf8(entry->input()->wmFile), helper->textFile);
    // Same bytes in two files: the entry gets its own copy, because the private picture goes away
    // with the panel. The check after editor.reset() shows that the copy stays.
    EXPECT_EQ(TestEnv::readFile(helper->textFile), TestEnv::readFile(e->textPictureFile()));
    EXPECT_EQ(helper->text, "Mine");
    // Ratios are parts of the 320 x 240 output frame, so a box 80 pixels wide would be stored as
    // 0.25.
    EXPECT_DOUBLE_EQ(helper->widthRatio, double(box.width()) / 320);
    EXPECT_DOUBLE_EQ(helper->heightRatio, double(box.height()) / 240);
    EXPECT_FALSE(e->isParamsChanged()) << "the entry now holds what the panel shows";
    editor.reset();
    EXPECT_TRUE(QFile::exists(helper->textFile));

    // A disabled watermark leaves no file in the entry's record.
    e = openEditor(entry, FfVideoEditor::PageWatermark);
    in<QCheckBox>(e, "chkWatermarkEnable")->setChecked(false);
    // Switching the watermark off clears the file in the working input at once; the entry follows
    // only with GetEditParams.
    EXPECT_EQ(e->workingInput().wmFile, nullptr);
    ASSERT_TRUE(e->GetEditParams(indexOf(entry), all));
    EXPECT_EQ(entry->input()->wmFile, nullptr);
}

TEST_F(BasicEditorTest, AnOutputWithoutAFrameSizePlacesTheWatermarkInTheSourceSize)
{
    TestCatalogue::Spec unsized;
    unsized.name = "Same size";
    unsized.width = 0;
    unsized.height = 0;
    unsized.id = 7;
    FfVideoItem* entry = addClip(catalogue.add(unsized));
    ASSERT_EQ(entry->output(0, false)->width, 0);
    FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageWatermark);
    EXPECT_EQ(e->watermarkFrameSize(), QSize(320, 240));
    // The range of the left position comes from the source's width, since a range up to the
    // output's 0 would allow no move at all.
    EXPECT_EQ(in<QSpinBox>(e, "spinWatermarkLeft")->maximum(), 320);
    in<QCheckBox>(e, "chkWatermarkEnable")->setChecked(true);
    in<QRadioButton>(e, "radioWatermarkText")->setChecked(true);
    QTest::keyClicks(in<QLineEdit>(e, "edtWatermarkText"), "W");
    in<QSpinBox>(e, "spinWatermarkLeft")->setValue(16);
    bool all = false;
    ASSERT_TRUE(e->GetEditParams(indexOf(entry), all));
    const FfWatermarkHelper* helper = entry->ffWatermarkHelper();
    // Measured in the source frame, 16 pixels are 16 / 320 = 0.05 of the width.
    EXPECT_DOUBLE_EQ(helper->xRatio, 16.0 / 320);
    EXPECT_GT(helper->widthRatio, 0.0);
    // The box must end inside the frame, also when expressed in ratios.
    EXPECT_LE(helper->xRatio + helper->widthRatio, 1.0);
}

TEST_F(BasicEditorTest, AColourChangeKeepsTheBoxAndAFontChangeRefitsIt)
{
    FfVideoItem* entry = addClip();
    FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageWatermark);
    e->show();
    in<QCheckBox>(e, "chkWatermarkEnable")->setChecked(true);
    in<QRadioButton>(e, "radioWatermarkText")->setChecked(true);
    QTest::keyClicks(in<QLineEdit>(e, "edtWatermarkText"), "ab");
    // A smaller box than the text: a colour change must not refit it.
    in<QSpinBox>(e, "spinWatermarkWidth")->setValue(20);
    // Read before the colour changes, because the redrawn picture is compared with it.
    const QByteArray before = TestEnv::readFile(e->textPictureFile());

    answerNextDialog<uxColorDialog>([](uxColorDialog* d) { d->setCurrentColor(QColor(255, 0, 255)); });
    in<QToolButton>(e, "btnWatermarkTextColor")->click();
    EXPECT_EQ(e->workingInput().wmW, 20);
    // The bytes differ, so the text was drawn again in the new colour, although the box kept its
    // width of 20.
    EXPECT_NE(TestEnv::readFile(e->textPictureFile()), before);

    answerNextDialog<uxFontDialog>([](uxFontDialog* d) { d->setCurrentFont(QFont("DejaVu Sans", 20)); });
    in<QToolButton>(e, "btnWatermarkTextFont")->click();
    const QImage rendered(e->textPictureFile());
    ASSERT_FALSE(rendered.isNull());
    // After a font change the box takes the size of the new picture, with the height held to the
    // 240 rows of the frame.
    EXPECT_EQ(e->workingInput().wmW, rendered.width());
    EXPECT_EQ(e->workingInput().wmH, qMin(rendered.height(), 240));

    // A text wider than the room to the right gets exactly that room.
    in<QSpinBox>(e, "spinWatermarkWidth")->setValue(0);
    // The width is 0 at this point, which lets the left edge go to 300. A box wider than 20 would
    // pass the right edge at 320.
    in<QSpinBox>(e, "spinWatermarkLeft")->setValue(300);
    QTest::keyClicks(in<QLineEdit>(e, "edtWatermarkText"), "cdefgh");
    // 320 - 300 = 20 is all the room there is, however long the text gets.
    EXPECT_EQ(e->workingInput().wmW, 20);
    // A box that would pass the frame is refused.
    in<QSpinBox>(e, "spinWatermarkWidth")->setValue(21);
    // 300 + 21 = 321 passes the frame, so the field must return to the last width that fitted and
    // not go on showing the refused one.
    EXPECT_EQ(in<QSpinBox>(e, "spinWatermarkWidth")->value(), 20);

    // An empty text gives no watermark file.
    in<QLineEdit>(e, "edtWatermarkText")->selectAll();
    QTest::keyClick(in<QLineEdit>(e, "edtWatermarkText"), Qt::Key_Backspace);
    EXPECT_EQ(e->workingInput().wmFile, nullptr);
}

TEST_F(BasicEditorTest, AChosenPictureGetsAQuarterFrameBoxAndABadOneIsRefused)
{
    FfVideoItem* entry = addClip(hdProfile());
    const QString png = greenPicture("green.png");
    ASSERT_FALSE(png.isEmpty());
    const QString bad = s_dir + "/bad \"name\".png";
    // The copy is a readable picture, so only the quotes in its name can be the reason for
    // refusing it.
    ASSERT_TRUE(QFile::copy(png, bad));

    FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageWatermark);
    in<QCheckBox>(e, "chkWatermarkEnable")->setChecked(true);
    in<QRadioButton>(e, "radioWatermarkPic")->setChecked(true);
    uxFileUtils::setChooserHook(choosePanelPicture);
    g_chosen = QStringList{png};
    in<QToolButton>(e, "btnWatermarkPicSel")->click();
    EXPECT_EQ(in<QLineEdit>(e, "edtWatermarkPic")->text(), png);
    // A quarter of 1280 x 720. The 640 x 480 picture is larger both ways, so each side is cut to
    // its own limit and the picture's shape is not kept.
    EXPECT_EQ(QSize(e->workingInput().wmW, e->workingInput().wmH), QSize(320, 180));
    EXPECT_EQ(QString::fromUtf8(e->workingInput().wmFile), png);

    // Choosing it again refits a box the user changed.
    in<QSpinBox>(e, "spinWatermarkWidth")->setValue(100);
    in<QToolButton>(e, "btnWatermarkPicSel")->click();
    EXPECT_EQ(e->workingInput().wmW, 320);

    g_chosen = QStringList{bad};
    g_panelQuestions.clear();
    in<QToolButton>(e, "btnWatermarkPicSel")->click();
    // Cleared ahead of the ASSERT below, which could otherwise leave the test with the hook still
    // installed.
    uxFileUtils::setChooserHook(nullptr);
    ASSERT_EQ(g_panelQuestions.size(), 1);
    EXPECT_TRUE(g_panelQuestions[0].contains("double quote"));
    EXPECT_EQ(QString::fromUtf8(e->workingInput().wmFile), png) << "the refused picture is not taken";
}

// Each case gives an entry a box that a fresh fit would not produce, then opens it twice: once to
// see that nothing is changed or asked, and once to save it untouched and compare the record.
TEST_F(BasicEditorTest, OpeningKeepsTheEntrysWatermarkBoxWhateverThePictureOrTextMeasures)
{
    const QModelIndex hd = hdProfile();
    // A picture that a fresh choice would give a 320 x 180 box.
    const QString png = greenPicture("opened.png");
    ASSERT_FALSE(png.isEmpty());

    struct Case
    {
        const char* what;
        bool enabled;
        bool textMode;
        QRect box;
    } cases[] = {
        {"enabled picture", true, false, QRect(40, 30, 100, 50)},
        {"disabled picture", false, false, QRect(0, 0, 100, 50)},
        {"enabled text in a box smaller than the text", true, true, QRect(600, 300, 20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FfVideoItem* entry = addClip(hd);
        FfWatermarkHelper* helper = entry->ffWatermarkHelper();
        helper->enabled = c.enabled;
        helper->textMode = c.textMode;
        helper->pictureFile = c.textMode ? QString() : png;
        helper->text = c.textMode ? "Kept" : QString();
        if (c.textMode) {
            // An entry in text mode needs its picture on disk, so it is drawn here from the
            // helper's own text, font and colour.
            helper->buildUsableTextWatermarkFilePath();
            ASSERT_TRUE(WatermarkPicture::textImage(helper->text, helper->font, helper->color)
                            .save(helper->textFile, "PNG"));
        }
        CIInput* record = entry->input();
        // Only an enabled watermark names a file in the record; the box and the transparency are
        // filled in for the disabled case too.
        if (c.enabled && helper->chooseFileInUse())
            record->wmFile = helper->fileBytes.constData();
        record->wmX = c.box.x();
        record->wmY = c.box.y();
        record->wmW = c.box.width();
        record->wmH = c.box.height();
        record->wmTrans = 30;

        FfVideoEditDlg* dlg = openDialog(entry, FfVideoEditDlg::TabWatermark);
        const CIInput& w = dlg->editor()->workingInput();
        EXPECT_EQ(QRect(w.wmX, w.wmY, w.wmW, w.wmH), c.box);
        // The widgets are checked apart from the record, since a spin box could cut a value to its
        // range while the record still holds the right one.
        EXPECT_EQ(QRect(in<QSpinBox>(dlg, "spinWatermarkLeft")->value(),
                        in<QSpinBox>(dlg, "spinWatermarkTop")->value(),
                        in<QSpinBox>(dlg, "spinWatermarkWidth")->value(),
                        in<QSpinBox>(dlg, "spinWatermarkHeight")->value()),
                  c.box);
        EXPECT_EQ(in<QSpinBox>(dlg, "spinWatermarkTransparent")->value(), 30);
        EXPECT_EQ(in<QRadioButton>(dlg, "radioWatermarkPic")->isChecked(), !c.textMode);
        // The path can be edited only when the watermark is on and is a picture.
        EXPECT_EQ(in<QLineEdit>(dlg, "edtWatermarkPic")->isEnabled(), c.enabled && !c.textMode);
        if (c.enabled && c.textMode) {
            // Text mode uses the panel's private picture from the moment it opens. The path then
            // differs from the entry's, yet that must not count as a change.
            EXPECT_EQ(QString::fromUtf8(w.wmFile), dlg->editor()->textPictureFile());
        }
        EXPECT_FALSE(dlg->editor()->isParamsChanged());

        // Cancel has nothing to ask about; OK keeps the entry's box.
        g_panelQuestions.clear();
        dlg->show();
        dlg->reject();
        EXPECT_TRUE(g_panelQuestions.isEmpty());
        dlg = openDialog(entry, FfVideoEditDlg::TabWatermark);
        bool all = false;
        // Saves straight after opening, with nothing edited, which is where an unwanted refit
        // would reach the entry.
        ASSERT_TRUE(dlg->editor()->GetEditParams(indexOf(entry), all));
        EXPECT_EQ(QRect(record->wmX, record->wmY, record->wmW, record->wmH), c.box);
        EXPECT_EQ(record->wmTrans, 30);
        if (c.enabled) {
            // The ratio is taken of the 1280 wide frame: 100 / 1280 = 0.078125 for the picture and
            // 20 / 1280 = 0.015625 for the text.
            EXPECT_DOUBLE_EQ(helper->widthRatio, c.box.width() / 1280.0);
        }
        if (!c.textMode) {
            // fromUtf8 turns a null pointer into an empty string, so the disabled case compares
            // equal when wmFile is null.
            EXPECT_EQ(QString::fromUtf8(record->wmFile), c.enabled ? png : QString());
        }
        dialog.reset();
    }
}

TEST_F(BasicEditorTest, AnEntryWithoutVideoOffersOnlySoundAndTimeEdits)
{
    MediaFixtures::Clip tone;
    tone.video = false;
    tone.vcodec.clear();
    const QString path = s_dir + "/tone.m4a";
    // The folder is shared by the suite, so a tone file that is already there is used again.
    ASSERT_TRUE(QFileInfo::exists(path) || MediaFixtures::makeClip(path, tone));
    FfVideoItem* entry = probedEntry(&model, path, profile);
    ASSERT_TRUE(model.appendItems({entry}));

    FfVideoEditor* e = openEditor(entry, FfVideoEditor::PageEffect);
    auto* tabs = in<QTabWidget>(e, "tabVideoEdit");
    // Without video the picture pages stay in place but cannot be opened, while trimming still
    // applies to sound.
    EXPECT_FALSE(tabs->isTabEnabled(FfVideoEditor::PageCrop));
    EXPECT_FALSE(tabs->isTabEnabled(FfVideoEditor::PageWatermark));
    EXPECT_TRUE(tabs->isTabEnabled(FfVideoEditor::PageTrim));
    EXPECT_FALSE(in<QSlider>(e, "sliderBrightness")->isEnabled());
    EXPECT_FALSE(in<QCheckBox>(e, "chkDeinterlacing")->isEnabled());
    EXPECT_TRUE(in<QSlider>(e, "outputVolume")->isEnabled());
    // There is no video to show, so both viewers are expected to hold a still picture.
    EXPECT_TRUE(in<uxVideoOperationViewer>(e, "wdgOrgVideo")->isShowStaticPicture());
    EXPECT_TRUE(in<uxVideoOperationViewer>(e, "wdgOutVideo")->isShowStaticPicture());

    // Audio mode takes the picture pages away altogether.
    FfVideoEditor* audio = openEditor(addClip(), FfVideoEditor::PageEffect);
    // Opening this panel destroyed the one before, so e and tabs must not be used from here on.
    // The new entry does have video, so it is the audio mode itself that takes the pages away.
    audio->setAudioMode();
    // Here the pages are gone, not merely disabled as they were for the sound-only entry.
    EXPECT_EQ(in<QTabWidget>(audio, "tabVideoEdit")->count(), 2);
    EXPECT_FALSE(in<QSlider>(audio, "sliderHue")->isEnabled());
    EXPECT_TRUE(in<QSlider>(audio, "outputVolume")->isEnabled());
}
