/*
 * Drives the profile settings dialog against the installed catalogue with nobody at the screen:
 * hooks answer its message boxes and its name prompt from globals that a test fills beforehand.
 * The fixture loads a new catalogue for each test and gives a list entry its profile; the tests
 * then open the dialog, work its controls and read back the dialog, the catalogue or a converted
 * file. The resources path must be set before the product information is read, and product
 * parameters before a dialog is built. Hooks and parameters belong to the whole process, so
 * TearDown puts them back.
 */
#include "ControlWords.h"
#include "ConversionFixtures.h"
#include "FfMediaOutputItem.h"
#include "FfProfileAllGroup.h"
#include "FfProfileBox.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileSettingDlg.h"
#include "FfProfileUserGroup.h"
#include "FfProfileView.h"
#include "LabelInk.h"
#include "MediaFixtures.h"
#include "ProfileTestSupport.h"
#include "QFFConverterWrapper.h"
#include "TestEnv.h"
#include "WidgetTestHelpers.h"
#include "ui_FfProfileSettingDlg.h"
#include "ui_FfProfileView.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

namespace {

// These constants are built in the order written, so this one must stay above the two that extend
// it.
const QString kInstalledResources = QString(VC_TREE_DIR) + "/Resources";
const QString kInstalledDatabase = kInstalledResources + "/cfg/profile.data";
const QString kInstalledIcons = kInstalledResources + "/cfg/profile/icons";
const int kEntryProfile = 202; // MPEG-4 with AAC: 640*480, stereo
// This profile also shows 640*480 and stereo, so a test that switches between the two must first
// give the entry other values.
const int kOtherProfile = 201;

// The texts of the message boxes in the order they appeared. Tests clear it between steps so that
// each comparison covers one step.
QStringList g_boxes;
// The button that answers every box until a test changes it; SetUp puts it back to Ok.
int g_answer = QDialogButtonBox::Ok;

// Records the text and answers through a zero timer, which fires only when an event loop runs, so
// done() comes after this hook has returned. The answer is copied now, so a later change of
// g_answer cannot reach this box. With the box as context the call is dropped if the box is
// destroyed first.
void answerBox(uxMessageBox* box)
{
    g_boxes << box->labelInfo();
    const int answer = g_answer;
    QTimer::singleShot(0, box, [box, answer] { box->done(answer); });
}

// The names for the coming prompts, used up from the front. They must be queued before the slot
// that asks is called.
QStringList g_names;
// An empty queue returns false, which stands for a cancelled prompt. An empty string in the queue
// is different: it is a name given as empty.
bool answerName(QWidget*, QString& name)
{
    if (g_names.isEmpty())
        return false;
    name = g_names.takeFirst();
    return true;
}

int installedProductParameter(const QString& name)
{
    return ProfileTestSupport::productParameter(kInstalledResources, name);
}

// Parses the product information again with the extra parameters placed before its closing tag.
// The text is fetched anew on each call, and an empty extra parses it without an addition, which
// is how the fixture restores it.
void useProductParameters(const QString& extra)
{
    uxSrcMgr::setResourcesPathOverride(kInstalledResources);
    QString content = uxSrcMgr::instance()->productExtendInfoContent();
    content.replace("</Extend>", extra + "</Extend>");
    uxProductInfo::instance()->parseProductExtendInfoContent(content);
}

// Holds one catalogue, one list entry and the clip behind it. The folder, the catalogue and the
// entry are new for each test, while the clip is shared by the whole suite.
class SettingsDialog : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        clipDir = TestEnv::newDir("settings-clip");
        // Made once, since the tests only read the clip. The outcome is kept so that each SetUp
        // can stop its own test when there is no clip.
        clipMade = MediaFixtures::makeClip(clipDir + "/clip.mp4");
    }

    void SetUp() override
    {
        ASSERT_TRUE(clipMade);
        // An earlier test's widgets may have made the resources from the default folder.
        uxSrcMgr::setResourcesPathOverride(kInstalledResources);
        // Comes after the path override and before the next use of instance(), so that the
        // resources are made again from the installed folder.
        uxSrcMgr::release();
        useProductParameters(QString());
        // A new folder for each test keeps saved user profiles and recent choices from reaching
        // the next one.
        dir = TestEnv::newDir("settings-dialog");
        loadCatalogue(model);
        entryIndex = model.indexByGroupIDAndProfileID(model.groupAll()->groupID(), kEntryProfile);
        otherIndex = model.indexByGroupIDAndProfileID(model.groupAll()->groupID(), kOtherProfile);
        // A failed ASSERT in loadCatalogue() leaves only that helper, so these checks are what
        // stops SetUp when the catalogue lacks a profile.
        ASSERT_NE(model.profileByModelIndex(entryIndex), nullptr);
        ASSERT_NE(model.profileByModelIndex(otherIndex), nullptr);
        // The list entry: the clip with the profile chosen for its output.
        input = ConversionFixtures::fileInput(clipDir + "/clip.mp4");
        QString why;
        ASSERT_TRUE(entry.setProfileIndex(entryIndex, model.profileByModelIndex(entryIndex), true, true, why))
            << why.toStdString();
        g_boxes.clear();
        g_answer = QDialogButtonBox::Ok;
        g_names.clear();
        uxMessageBox::setRunHook(answerBox);
        FfProfileSettingDlg::setNamePromptHook(answerName);
    }

    // The hooks and the product information outlive the fixture; without this a later test in the
    // same program would meet this one's answers and parameters.
    void TearDown() override
    {
        uxMessageBox::setRunHook(nullptr);
        FfProfileSettingDlg::setNamePromptHook(nullptr);
        useProductParameters(QString());
    }

    // Takes the model as an argument so that a test can load a second one from the same user file,
    // as a restart would.
    void loadCatalogue(FfProfileModel& m)
    {
        ASSERT_TRUE(m.loadProfileFromDB(kInstalledDatabase, installedProductParameter("profile_set_id"),
                                        kInstalledIcons, userFile(), dir + "/recent_profile.data"));
    }

    QString userFile() const { return dir + "/user_profile.data"; }
    // Gives the entry's own record: what a test writes through it before open() is what the dialog
    // then shows.
    COOutput* output() { return entry.output(0, false); }

    // A failed ASSERT here ends only this helper, not the test that called it.
    void open(FfProfileSettingDlg& dlg) { ASSERT_TRUE(dlg.init(&model, entryIndex, input.get(), output())); }

    static Ui_FfProfileSettingDlg* ui(FfProfileSettingDlg& dlg) { return dlg.form(); }

    // Looks the profile up anew on each call, because saving and deleting change the selected
    // index. The result is null when the index leads to no profile.
    FfProfileItem* chosen(FfProfileSettingDlg& dlg)
    {
        return model.profileByModelIndex(dlg.selectedItemIndex());
    }

    static QString clipDir;
    static bool clipMade;
    QString dir;
    FfProfileModel model;
    QModelIndex entryIndex;
    QModelIndex otherIndex;
    std::unique_ptr<CIInput> input;
    FfMediaOutputItem entry{nullptr};
};

QString SettingsDialog::clipDir;
bool SettingsDialog::clipMade = false;

// Chooses by the stored value and not by the label, so it does not depend on the dialog's
// language. A value that is not in the list fails the check and leaves the choice as it was.
void chooseData(QComboBox* box, const QVariant& value)
{
    const int i = box->findData(value);
    ASSERT_GE(i, 0) << value.toString().toStdString();
    box->setCurrentIndex(i);
}

} // namespace

TEST_F(SettingsDialog, CancelWithoutAChangeClosesWithoutAQuestion)
{
    FfProfileSettingDlg dlg;
    open(dlg);
    EXPECT_EQ(ui(dlg)->cmbResolutions->currentText(), "640*480");
    EXPECT_EQ(ui(dlg)->cmbChannels->currentData().toInt(), 2);
    EXPECT_FALSE(dlg.isModified());
    // A new dialog's result is 0, the same as Rejected, so without this the check below would pass
    // even if reject() had done nothing.
    dlg.setResult(-1);
    dlg.reject();
    EXPECT_TRUE(g_boxes.isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(SettingsDialog, AChangedFrameSizeAsksAndYesActsAsOk)
{
    struct Case
    {
        int answer;
        int result;
    };
    const Case cases[] = {{QDialogButtonBox::Yes, QDialog::Accepted},
                          {QDialogButtonBox::No, QDialog::Rejected},
                          {QDialogButtonBox::Cancel, -1}};
    for (const Case& c : cases) {
        FfProfileSettingDlg dlg;
        open(dlg);
        // Typed text counts as a change just as a choice from the list does.
        ui(dlg)->cmbResolutions->setEditText("320*240");
        EXPECT_TRUE(dlg.isModified());
        g_boxes.clear();
        g_answer = c.answer;
        dlg.setResult(-1);
        // Yes must end as Accepted, No as Rejected, and Cancel must leave the -1 in place because
        // the dialog stays open.
        dlg.reject();
        EXPECT_EQ(g_boxes, QStringList{"You have changed some settings. Do you want to save?"}) << c.answer;
        EXPECT_EQ(dlg.result(), c.result) << c.answer;

        // The title bar's close button asks the same and follows the answer.
        dlg.show();
        // The call to reject() above has already left its result here, so it is cleared before the
        // second way of closing is tried.
        dlg.setResult(-1);
        g_boxes.clear();
        dlg.close();
        EXPECT_EQ(g_boxes, QStringList{"You have changed some settings. Do you want to save?"}) << c.answer;
        EXPECT_EQ(dlg.result(), c.result) << c.answer;
        // Only Cancel keeps the window on the screen.
        EXPECT_EQ(dlg.isVisible(), c.answer == QDialogButtonBox::Cancel) << c.answer;
    }
}

TEST_F(SettingsDialog, AnotherProfileAndBackShowsTheEntrysValues)
{
    // The entry now differs from its profile, which has 640*480 and stereo. Without that the
    // switch away and back would show the same values throughout.
    output()->width = 320;
    output()->height = 240;
    output()->channels = 1;
    FfProfileSettingDlg dlg;
    open(dlg);
    auto shown = [&] {
        return QString("%1 %2")
            .arg(ui(dlg)->cmbResolutions->currentText())
            .arg(ui(dlg)->cmbChannels->currentData().toInt());
    };
    EXPECT_EQ(shown(), "320*240 1");
    // A change is measured against what the dialog opened with, not against the profile: 320*240
    // in mono differs from the profile, yet nothing has been modified.
    EXPECT_FALSE(dlg.isModified());
    ui(dlg)->cmbProfile->setCurrentItemIndex(otherIndex);
    EXPECT_EQ(shown(), "640*480 2");
    EXPECT_TRUE(dlg.isModified());
    // Going back must bring the entry's own 320*240 and mono again, not the profile's 640*480 and
    // stereo, and the dialog then counts as unchanged.
    ui(dlg)->cmbProfile->setCurrentItemIndex(entryIndex);
    EXPECT_EQ(shown(), "320*240 1");
    EXPECT_FALSE(dlg.isModified());
}

TEST_F(SettingsDialog, RestoreDefaultsPutsTheProfilesValuesBack)
{
    output()->width = 320;
    output()->height = 240;
    output()->channels = 1;
    output()->abitrate = 96000;
    FfProfileSettingDlg dlg;
    open(dlg);
    // A ratio typed by hand, in a box that accepts free text, must give way to the profile's ratio
    // as well.
    ui(dlg)->cmbOutputAspectRatio->setEditText("1.85");
    ui(dlg)->buttonBox->button(QDialogButtonBox::RestoreDefaults)->click();
    FfProfileItem* profile = model.profileByModelIndex(entryIndex);
    EXPECT_EQ(ui(dlg)->cmbResolutions->currentText(),
              QString("%1*%2").arg(profile->width).arg(profile->height));
    EXPECT_EQ(ui(dlg)->cmbChannels->currentData().toInt(), profile->channel);
    EXPECT_EQ(ui(dlg)->cmbAudioBitrates->currentData().toInt(), profile->audio_bitrate);
    FfProfileItem read;
    // The ratio is read through the record, where the box's text has become a width and a height.
    ASSERT_TRUE(dlg.getUserSettings(&read));
    EXPECT_EQ(read.display_ratio_width, profile->display_ratio_width);
    EXPECT_EQ(read.display_ratio_height, profile->display_ratio_height);
    // The defaults differ from the values the entry came with, so restoring them is itself a
    // change.
    EXPECT_TRUE(dlg.isModified());
}

TEST_F(SettingsDialog, SaveAsKeepsAUserProfileAcrossARestart)
{
    {
        FfProfileSettingDlg dlg;
        open(dlg);
        ui(dlg)->cmbResolutions->setEditText("320*240");
        chooseData(ui(dlg)->cmbChannels, 1);
        // The name has to be queued first, as the prompt takes it during the call below.
        g_names << "Small mono";
        dlg.onBtnProfileSaveAsClicked();
        FfProfileItem* saved = chosen(dlg);
        ASSERT_NE(saved, nullptr);
        EXPECT_TRUE(model.isUserProfile(saved));
        EXPECT_EQ(saved->name(), "Small mono");
        EXPECT_TRUE(ui(dlg)->btnProfileDelete->isEnabled());
        QString error;
        // Writes the same file that loadCatalogue() hands to the second model; without it there
        // would be nothing to find after the restart.
        ASSERT_TRUE(model.saveUserProfiles(userFile(), &error)) << error.toStdString();
    }
    FfProfileModel restarted;
    loadCatalogue(restarted);
    FfProfileItem* kept = restarted.groupUserDefined()->findProfileByName("Small mono");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width, 320);
    EXPECT_EQ(kept->height, 240);
    EXPECT_EQ(kept->channel, 1);
    // The codec was not touched in the dialog, so it shows that the saved profile also takes the
    // values of the profile it started from.
    EXPECT_EQ(kept->video_codec_name, "mpeg4");
}

TEST_F(SettingsDialog, SaveAsWithATakenNameWarnsAndAsksAgain)
{
    FfProfileSettingDlg dlg;
    open(dlg);
    const QString taken = model.profileByModelIndex(otherIndex)->name();
    const int users = model.groupUserDefined()->itemCount();

    g_names << taken;
    // Cancel on the warning ends the attempt: one name is used up, one box appears and no profile
    // is added.
    g_answer = QDialogButtonBox::Cancel;
    dlg.onBtnProfileSaveAsClicked();
    EXPECT_EQ(g_boxes, QStringList{"The name you specified already exists, please input another one."});
    EXPECT_EQ(model.groupUserDefined()->itemCount(), users);

    g_boxes.clear();
    // Ok on the warning brings the prompt back. The taken name causes the single box, the second
    // prompt gets "Fresh name", and the count rises by one.
    g_names << taken << "Fresh name";
    g_answer = QDialogButtonBox::Ok;
    dlg.onBtnProfileSaveAsClicked();
    EXPECT_EQ(g_boxes.size(), 1);
    ASSERT_EQ(model.groupUserDefined()->itemCount(), users + 1);
    EXPECT_EQ(chosen(dlg)->name(), "Fresh name");

    // An empty name nobody uses is accepted.
    g_names << "";
    dlg.onBtnProfileSaveAsClicked();
    EXPECT_EQ(model.groupUserDefined()->itemCount(), users + 2);
}

TEST_F(SettingsDialog, DeletingTheLastOfThreeUserProfilesMovesToTheSecond)
{
    FfProfileSettingDlg dlg;
    open(dlg);
    g_names << "First"
            << "Second"
            << "Third";
    // Each save also chooses the new profile, so after the loop "Third" is the one that will be
    // deleted.
    for (int i = 0; i < 3; ++i)
        dlg.onBtnProfileSaveAsClicked();
    ASSERT_EQ(chosen(dlg)->name(), "Third");
    g_answer = QDialogButtonBox::Yes;
    dlg.onBtnProfileDeleteClicked();
    EXPECT_EQ(g_boxes, QStringList{"Delete user defined profile \"Third\", are you sure?"});
    ASSERT_NE(chosen(dlg), nullptr);
    EXPECT_EQ(chosen(dlg)->name(), "Second");
    // The catalogue's default must follow the choice, or it would still point at the deleted
    // profile.
    EXPECT_EQ(model.defaultIndex(), dlg.selectedItemIndex());
    // The profile need not be gone when the slot returns, so the check lets events run until it
    // is, up to the limit.
    QTRY_VERIFY_WITH_TIMEOUT(model.groupUserDefined()->findProfileByName("Third") == nullptr,
                             TestEnv::kStateLimit);
    EXPECT_EQ(model.groupUserDefined()->itemCount(), 2);
}

// Rows after a deleted user profile move up; what the dialog, the picker
// and the catalogue's default hold must move with them.
TEST_F(SettingsDialog, DeletingAUserProfileChoosesTheRowThatNowHoldsTheNext)
{
    struct Case
    {
        int deleted; // row among three user profiles
        int next;    // the row whose profile is chosen after the delete
    };
    // Both numbers are positions in names from before the delete. After 0 is deleted, profile 1
    // has moved up to row 0 and is chosen; after the last one is deleted, the choice falls back to
    // the one before it.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 1}};
    FfProfileUserGroup* users = model.groupUserDefined();
    for (const Case& c : cases) {
        FfProfileSettingDlg dlg;
        open(dlg);
        dlg.show();
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            names << QString("Case %1 profile %2").arg(c.deleted).arg(i);
            g_names << names.last();
            dlg.onBtnProfileSaveAsClicked();
        }
        // Builds an index from the profile's id at the moment of the call, because an index made
        // earlier may name a row that has since moved. A deleted profile gives an invalid index.
        auto indexOf = [&](const QString& name) {
            FfProfileItem* profile = users->findProfileByName(name);
            return profile ? model.indexByGroupIDAndProfileID(users->groupID(), profile->profileID())
                           : QModelIndex();
        };
        // Picks a profile that survives the delete. With 0 or 1 deleted it is the one in row 2,
        // which moves up to row 1; with 2 deleted it is row 1, which does not move.
        const int kept = c.deleted == 2 ? 1 : 2;
        const QModelIndex keptBefore = indexOf(names[kept]);
        // The delete acts on the chosen profile, which after the loop is the last one saved, so
        // the case's own row is chosen first.
        ui(dlg)->cmbProfile->setCurrentItemIndex(indexOf(names[c.deleted]));
        g_answer = QDialogButtonBox::Yes;
        dlg.onBtnProfileDeleteClicked();
        QTRY_VERIFY_WITH_TIMEOUT(users->findProfileByName(names[c.deleted]) == nullptr, TestEnv::kStateLimit);

        const QModelIndex next = indexOf(names[c.next]);
        ASSERT_TRUE(next.isValid()) << c.deleted;
        EXPECT_EQ(dlg.selectedItemIndex(), next) << c.deleted;
        // New list entries take the default.
        EXPECT_EQ(model.defaultIndex(), next) << c.deleted;
        FfProfileBox* box = ui(dlg)->cmbProfile;
        // Opening the list shows which row the picker itself marks, apart from the index the
        // dialog reports.
        box->showPopup();
        QAbstractItemView* rows = box->profileView()->ui()->lstItem;
        EXPECT_EQ(rows->currentIndex().data().toString(), names[c.next]) << c.deleted;
        box->hidePopup();

        // An index kept from before the delete, as a list entry holds it,
        // still shows its own profile.
        box->setCurrentItemIndex(keptBefore);
        box->showPopup();
        EXPECT_EQ(rows->currentIndex().data().toString(), names[kept]) << c.deleted;
        box->hidePopup();
        // Removes the survivors so that the next case starts with no user profiles and its row
        // numbers hold. The deleted name finds nothing and is skipped.
        for (const QString& name : names) {
            if (FfProfileItem* profile = users->findProfileByName(name))
                model.removeUserProfile(profile);
        }
    }
}

// The catalogue refuses a profile whose extra options set filters; the
// refused copy, its id and its zoom choice must all go.
TEST_F(SettingsDialog, ASaveAsTheCatalogueRefusesLeavesNoTrace)
{
    FfProfileUserGroup* users = model.groupUserDefined();
    ASSERT_EQ(users->itemCount(), 0);
    FfProfileItem* entryProfile = model.profileByModelIndex(entryIndex);
    // The change below is made in the catalogue's own record, so the old text is kept for the
    // second half of the test.
    const QString extra = entryProfile->extra_param;
    entryProfile->extra_param = "-vf hflip";
    FfProfileSettingDlg dlg;
    dlg.setZoomSettingEnabled(true);
    open(dlg);
    // Zero differs from the 1 that is read for an id with no stored choice, so a choice left
    // behind by the refused copy would be seen.
    chooseData(ui(dlg)->cmbZoomMode, 0);
    const int all = model.groupAll()->itemCount();
    // Ownership is counted apart from the groups: a copy taken out of every group could still be a
    // child of the model.
    const int owned = model.findChildren<FfProfileItem*>().size();

    g_names << "Flipped";
    dlg.onBtnProfileSaveAsClicked();
    ASSERT_EQ(g_boxes.size(), 1);
    EXPECT_TRUE(g_boxes[0].contains("-vf")) << g_boxes[0].toStdString();
    EXPECT_EQ(users->itemCount(), 0);
    EXPECT_EQ(model.groupAll()->itemCount(), all);
    EXPECT_EQ(model.findChildren<FfProfileItem*>().size(), owned);
    // This is the id the refused profile would have had; reading 1 shows that its zoom choice of 0
    // is gone.
    EXPECT_EQ(model.getprofileextdata(FfProfileUserGroup::FirstUserProfileID), 1);
    EXPECT_EQ(dlg.selectedItemIndex(), entryIndex);

    // The next profile saved takes the first id, and the name is still free.
    entryProfile->extra_param = extra;
    g_names << "Flipped";
    dlg.onBtnProfileSaveAsClicked();
    FfProfileItem* saved = users->findProfileByName("Flipped");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->profileID(), int(FfProfileUserGroup::FirstUserProfileID));
    // Now that the save succeeded, the same id must carry the zoom choice of 0 made before the
    // refusal.
    EXPECT_EQ(model.getprofileextdata(saved->profileID()), 0);
}

TEST_F(SettingsDialog, PageButtonsFollowTheProductParameter)
{
    for (const char* value : {"1", "0"}) {
        useProductParameters(QString("<Param name=\"enableShow3DSettings\" value=\"%1\"/>").arg(value));
        FfProfileSettingDlg dlg;
        open(dlg);
        // The dialog is not shown in this test, so isVisible() would be false either way;
        // isHidden() tells whether the frame itself was switched off.
        EXPECT_EQ(!ui(dlg)->frmPageTitle->isHidden(), QString(value) == "1") << value;
        EXPECT_EQ(ui(dlg)->stackedWidget->currentWidget(), ui(dlg)->pageGeneral) << value;
        // The slot is called directly, so the page changes even when the buttons that lead to it
        // are hidden.
        dlg.onBtnPage3DClicked();
        EXPECT_EQ(ui(dlg)->stackedWidget->currentWidget(), ui(dlg)->page3D) << value;
        EXPECT_TRUE(ui(dlg)->btnPage3D->isChecked());
        EXPECT_FALSE(ui(dlg)->btnPageGeneral->isChecked());
    }
}

// The addresses are written as XML text, so the product information holds them decoded: "&amp;"
// arrives as "&" and must be escaped again in the link, which gives "&amp;" in the expected text.
// "&quot;" arrives as a quotation mark, which would end the href attribute, so only the plain
// words are shown. The same goes for an address that is empty or is neither http nor https.
TEST_F(SettingsDialog, The3DLinkIsOnlyAWebAddressAndEscaped)
{
    const struct
    {
        const char* url;
        const char* text;
    } cases[] = {
        {"https://example.com/3d", "<a href=\"https://example.com/3d\">Learn more about 3D format</a>"},
        {"http://example.com/?a=1&amp;b=2",
         "<a href=\"http://example.com/?a=1&amp;b=2\">Learn more about 3D format</a>"},
        {"http://example.com/&quot;onclick=&quot;x", "Learn more about 3D format"},
        {"javascript:alert(1)", "Learn more about 3D format"},
        {"file:///etc/passwd", "Learn more about 3D format"},
        {"", "Learn more about 3D format"},
    };
    for (const auto& c : cases) {
        useProductParameters(QString("<Param name=\"about3DUrl\" value=\"%1\"/>").arg(c.url));
        // The label is read without open(), because its text is already set when the dialog is
        // built. The parameter therefore has to be in place first.
        FfProfileSettingDlg dlg;
        EXPECT_EQ(ui(dlg)->labelAbout3DUrl->text(), QString(c.text)) << c.url;
    }
}

TEST_F(SettingsDialog, ShowsTheEntrys3DSettings)
{
    input->flags |= 0x20;
    // This value is the one that the dialog shows as the green/magenta monochrome anaglyph.
    input->out3D = 14;
    input->depth = 8;
    input->swap = 1;
    FfProfileSettingDlg dlg;
    open(dlg);
    Ui_FfProfileSettingDlg* f = ui(dlg);
    EXPECT_TRUE(f->chk3DEnable->isChecked());
    EXPECT_TRUE(f->radio3DAnaglyph->isChecked());
    EXPECT_EQ(f->cmb3DAnaglyph->currentText(), "Green/magenta anaglyph, monochrome");
    // Two radio buttons are on at once because the side-by-side form is a choice of its own, kept
    // even while the anaglyph is the chosen output.
    EXPECT_TRUE(f->radio3DSideHalf->isChecked());
    EXPECT_EQ(f->slider3DDepth->value(), 8);
    EXPECT_EQ(f->spin3DDepth->value(), 8);
    EXPECT_TRUE(f->chk3DSwitchLR->isChecked());
    EXPECT_TRUE(f->cmb3DAnaglyph->isEnabled());
    EXPECT_FALSE(f->radio3DSide->isEnabled());
    // The slider and the number box show one value, so moving the first must move the second.
    f->slider3DDepth->setValue(20);
    EXPECT_EQ(f->spin3DDepth->value(), 20);
    f->chk3DEnable->setChecked(false);
    EXPECT_FALSE(f->radio3DAnaglyph->isEnabled());
    int depth = -1;
    bool sw = true;
    // With 3D switched off the type is 0, whatever the buttons underneath still hold.
    EXPECT_EQ(dlg.get3DOutputType(depth, sw, false), 0);
}

// The bit rates' lists took the catalogue's English labels ("1200 kbps") and
// the audio checks wrote the unit into their sentences, so a German dialog
// read "kbps" where the properties read "kbit/s".
TEST_F(SettingsDialog, BitratesReadInTheLanguagesUnit)
{
    struct Case
    {
        bool german;
        const char* rate;    // a pattern of every bit rate entry
        const char* tooHigh; // the check's sentence for an AC-3 rate above its limit
    };
    const Case cases[] = {
        {false, "^[1-9][0-9]* kbps$", "Audio Bitrate is larger than 448 kbps."},
        {true, "^[1-9][0-9]* kbit/s$", "Die Audiobitrate ist größer als 448 kbit/s."},
    };
    QTranslator german;
    ASSERT_TRUE(german.load(kInstalledResources + "/i18n/de/videoconverter_de.qm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german ? "German" : "English");
        // The translator goes in before the dialog is built, since the texts are looked up while
        // the lists are filled.
        if (c.german)
            QCoreApplication::installTranslator(&german);
        FfProfileSettingDlg dlg;
        open(dlg);
        // The pattern covers the whole entry, so a label with anything before the number or after
        // the unit fails.
        const QRegularExpression rate(c.rate);
        for (QComboBox* box : {ui(dlg)->cmbVideoBitrates, ui(dlg)->cmbAudioBitrates}) {
            ASSERT_GT(box->count(), 0) << box->objectName().toStdString();
            for (int i = 0; i < box->count(); ++i)
                EXPECT_TRUE(rate.match(box->itemText(i)).hasMatch()) << box->itemText(i).toStdString();
        }
        QString message;
        // 449000 is just above the 448000 limit named in the sentence.
        EXPECT_FALSE(FfProfileSettingDlg::isAudioParameterValid("ac3", 48000, 2, 449000, message));
        EXPECT_EQ(message.toStdString(), c.tooHigh);
        // In the English case it was not installed, and removing it then does nothing. In the
        // German case it must go before the next test reads English texts.
        QCoreApplication::removeTranslator(&german);
    }
}

TEST_F(SettingsDialog, AFailedAudioCheckKeepsTheDialogOpen)
{
    FfProfileSettingDlg dlg;
    open(dlg);
    // This callback accepts every profile, so the outcome of accept() rests on the dialog's own
    // checks of the values.
    dlg.setCheckProfileUsableCallBack([](void*, FfProfileItem*) { return true; }, nullptr);
    // The height is odd, which breaks the rule of multiples of 2 although 320*241 lies within the
    // allowed range.
    ui(dlg)->cmbResolutions->setEditText("320*241");
    dlg.setResult(-1);
    dlg.accept();
    EXPECT_EQ(g_boxes,
              QStringList{"Please input valid resolution. Both width and height must be multiples of 2, "
                          "and range from 64*64 to 1920*1280."});
    EXPECT_EQ(dlg.result(), -1);
    ui(dlg)->cmbResolutions->setEditText("320*240");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// The dialog set to 320*240 and mono on an entry; the entry takes the result
// and converts into a file of that size and channel count.
TEST_F(SettingsDialog, TheEntryConvertsWithTheChosenValues)
{
    FfProfileSettingDlg dlg;
    open(dlg);
    chooseData(ui(dlg)->cmbResolutions, "320*240");
    chooseData(ui(dlg)->cmbChannels, 1);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_TRUE(dlg.isModified());
    FfProfileItem record;
    ASSERT_TRUE(dlg.getUserSettings(&record));
    QString why;
    // The entry takes the dialog's values through this record, together with the index of the
    // profile they are based on.
    ASSERT_TRUE(entry.setProfileIndex(dlg.selectedItemIndex(), &record, true, true, why))
        << why.toStdString();

    // Works on a copy, so the output path set below does not end up in the entry's own record.
    COOutput out = *output();
    EXPECT_EQ(out.width, 320);
    EXPECT_EQ(out.channels, 1);
    const QString path = dir + "/out.mp4";
    std::strncpy(out.file, ("ufile:" + path).toUtf8().constData(), sizeof out.file - 1);
    QFFConverterWrapper bridge;
    ASSERT_TRUE(bridge.Init(dir + "/", false, QSize(160, 120), 1));
    ASSERT_TRUE(bridge.AddTask(&out, input.get()));
    // The spy must be connected before Start(), or the end of a very short conversion could go
    // unseen.
    QSignalSpy stopped(&bridge, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(bridge.Start());
    ASSERT_TRUE(stopped.wait(120000));
    int result = -1;
    bridge.TaskResults(1, &result);
    EXPECT_EQ(result, 1);
    // Reads the finished file itself, so a value that was set in the record but lost in the
    // conversion would show here.
    const QJsonObject video = MediaFixtures::firstStream(path, "video");
    EXPECT_EQ(video.value("width").toInt(), 320);
    EXPECT_EQ(video.value("height").toInt(), 240);
    EXPECT_EQ(MediaFixtures::firstStream(path, "audio").value("channels").toInt(), 1);
}

TEST_F(SettingsDialog, SaveAsAndDeleteNeedTheCataloguesGroups)
{
    // This catalogue has neither the group of all profiles nor the user group. A dialog on it must
    // still open, also with no input and no output record.
    FfProfileModel bare;
    ASSERT_TRUE(
        bare.loadProfileFromDB(ProfileTestSupport::fixtureDatabase(), 2, dir, dir + "/u", dir + "/r"));
    ASSERT_EQ(bare.groupAll(), nullptr);
    ASSERT_EQ(bare.groupUserDefined(), nullptr);
    const QModelIndex index = bare.indexByGroupIDAndProfileID(4, 102);
    ASSERT_NE(bare.profileByModelIndex(index), nullptr);
    FfProfileSettingDlg dlg;
    ASSERT_TRUE(dlg.init(&bare, index, nullptr, nullptr));
    EXPECT_FALSE(ui(dlg)->btnProfileSaveAs->isEnabled());
    EXPECT_FALSE(ui(dlg)->btnProfileDelete->isEnabled());
    // The name is queued so that an empty prompt cannot be the reason why nothing is saved.
    g_names << "Anything";
    // Calls the slots directly, past the disabled buttons, so each has to cope with the absent
    // groups by itself.
    dlg.onBtnProfileSaveAsClicked();
    dlg.onBtnProfileDeleteClicked();
    EXPECT_EQ(dlg.selectedItemIndex(), index);
    EXPECT_TRUE(g_boxes.isEmpty());
}

// Both pages under the Default skin: the 3D page shows the skin's preview.
TEST_F(SettingsDialog, PagesUnderTheDefaultSkinAreNotBlank)
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    ASSERT_TRUE(resources->isSkinInstalled("Default"));
    resources->setCurrentSkin("Default");
    {
        FfProfileSettingDlg dlg;
        open(dlg);
        dlg.show();
        // The layout and the style are settled only once events have run; sizes and pictures taken
        // earlier would not be those the user sees.
        QCoreApplication::processEvents();
        // Every list of the General page shows whole inside its group.
        for (QComboBox* box : {ui(dlg)->cmbVideoCodecs, ui(dlg)->cmbAudioBitrates}) {
            const QWidget* group = box->parentWidget();
            EXPECT_LE(box->geometry().right(), group->contentsRect().right())
                << box->objectName().toStdString();
        }
        EXPECT_FALSE(dlg.property("image3D_SBS_LR_HALF").toString().isEmpty());
        // A blank page would have only a few colours, so the count tells a drawn page from an
        // empty one without comparing pictures.
        EXPECT_GT(WidgetTest::distinctColours(WidgetTest::screenshot(&dlg, "profile-settings-general")), 20);

        dlg.onBtnPage3DClicked();
        // Switched on because the preview checked below is the one for 3D output as an anaglyph.
        ui(dlg)->chk3DEnable->setChecked(true);
        ui(dlg)->radio3DAnaglyph->setChecked(true);
        QCoreApplication::processEvents();
        const QPixmap preview = ui(dlg)->label3DPreview->pixmap(Qt::ReturnByValue);
        ASSERT_FALSE(preview.isNull());
        EXPECT_EQ(preview.size(), ui(dlg)->label3DPreview->size());
        EXPECT_GT(WidgetTest::distinctColours(preview.toImage()), 8);
        EXPECT_GT(WidgetTest::distinctColours(WidgetTest::screenshot(&dlg, "profile-settings-3d")), 20);
    }
    // The skin's style sheet belongs to the application. It is cleared after the block has
    // destroyed the dialog, so that later tests start without it.
    qApp->setStyleSheet(QString());
}

// The dialog opens over the main window, whose skin then reaches it too: its
// captions look like captions and stand in line, the audio rows level with the
// video rows beside them, a caption greys with the switched-off control it
// names, and every control has a name.
TEST_F(SettingsDialog, CaptionsAndControlsUnderTheMainWindowsSkin)
{
    uxSrcMgr::instance()->setCurrentSkin("Default");
    {
        QMainWindow main;
        main.setObjectName("MainWindow");
        FfProfileSettingDlg dlg(&main);
        open(dlg);
        dlg.show();
        QCoreApplication::processEvents();
        const QStringList silent = ControlWords::silentControls(&dlg);
        EXPECT_TRUE(silent.isEmpty()) << silent.join("\n").toStdString();
        QStringList dim = LabelInk::dimCaptions(&dlg);
        EXPECT_TRUE(dim.isEmpty()) << "General page:\n" << dim.join("\n").toStdString();

        // The video captions begin where the column does (a letter's own
        // side bearing may differ by a pixel).
        Ui_FfProfileSettingDlg* form = ui(dlg);
        // Measures where the letters begin, not where the label begins, and maps that into the
        // group box so that all captions share one scale.
        const auto textLeft = [form](QLabel* label) {
            return label->mapTo(form->groupBox, QPoint(LabelInk::inkLeft(label), 0)).x();
        };
        const int column = textLeft(form->label_3);
        for (QLabel* label : {form->label_2, form->label_4, form->label_5, form->label_6, form->label_12}) {
            // A hidden caption has no place in the column, so its position means nothing here.
            if (!label->isHidden()) {
                EXPECT_NEAR(textLeft(label), column, 1) << label->text().toStdString();
            }
        }

        // The paired controls do not share a parent box, so their heights are compared in the
        // dialog's own coordinates.
        const auto top = [&dlg](QWidget* w) { return w->mapTo(&dlg, QPoint(0, 0)).y(); };
        const std::pair<QWidget*, QWidget*> rows[] = {
            {form->cmbVideoCodecs, form->cmbAudioCodecs},
            {form->cmbResolutions, form->cmbSampleRates},
            {form->cmbOutputAspectRatio, form->cmbChannels},
            {form->cmbFrameRates, form->cmbAudioBitrates},
        };
        for (const auto& row : rows) {
            EXPECT_EQ(top(row.first), top(row.second))
                << row.first->objectName().toStdString() << " and " << row.second->objectName().toStdString();
        }

        dlg.onBtnPage3DClicked();
        form->chk3DEnable->setChecked(false);
        QCoreApplication::processEvents();
        // With 3D off the test is turned round: it lists captions that stayed bright although the
        // control they name is disabled.
        const QStringList bright = LabelInk::brightCaptions(&dlg);
        EXPECT_TRUE(bright.isEmpty()) << "3D page, 3D off:\n" << bright.join("\n").toStdString();
        form->chk3DEnable->setChecked(true);
        QCoreApplication::processEvents();
        dim = LabelInk::dimCaptions(&dlg);
        EXPECT_TRUE(dim.isEmpty()) << "3D page:\n" << dim.join("\n").toStdString();
    }
    qApp->setStyleSheet(QString());
}

// The channel rules as the user meets them through both lists.
TEST_F(SettingsDialog, ChannelListFollowsTheAudioCodec)
{
    FfProfileItem* profile = model.profileByModelIndex(entryIndex);
    // The lists are replaced before init() fills the boxes from them. Codecs are then 0 aac, 1
    // wmapro_dmo and 2 libfaac; channels are 0 stereo, 1 5.1 and 2 mono.
    profile->audio_codecs = "aac$AAC,wmapro_dmo$WMA9,libfaac$AAC";
    profile->channels = "2$Stereo,6$5.1,1$Mono";
    FfProfileSettingDlg dlg;
    ASSERT_TRUE(dlg.init(&model, entryIndex, nullptr, nullptr));
    QComboBox* codecs = ui(dlg)->cmbAudioCodecs;
    QComboBox* channels = ui(dlg)->cmbChannels;
    const QString warning = "The Channels you selected does not support the Audio Encoder.";

    channels->setCurrentIndex(2); // mono, the last entry
    codecs->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt sends only for a user's
    // choice, so the test sends it itself.
    emit codecs->activated(1);
    // Mono does not go with this codec, and after a change of codec the dialog moves to 5.1
    // without a warning.
    EXPECT_EQ(channels->currentIndex(), 1);
    EXPECT_TRUE(g_boxes.isEmpty());

    // The same pair reached from the channel list does warn, and the choice goes back to 5.1.
    channels->setCurrentIndex(2);
    emit channels->activated(2);
    EXPECT_EQ(g_boxes, QStringList{warning});
    EXPECT_EQ(channels->currentIndex(), 1);

    g_boxes.clear();
    codecs->setCurrentIndex(0);
    channels->setCurrentIndex(1); // 5.1 with a codec that cannot carry it
    emit channels->activated(1);
    EXPECT_EQ(g_boxes, QStringList{warning});
    // For aac the refused 5.1 is replaced by stereo, the first entry.
    EXPECT_EQ(channels->currentIndex(), 0);

    // libfaac's limit is per channel: with none chosen OK refuses instead of dividing.
    g_boxes.clear();
    codecs->setCurrentIndex(2);
    channels->setCurrentIndex(-1);
    dlg.setResult(-1);
    // Accepts every profile, so that only the missing channel choice can hold the dialog open.
    dlg.setCheckProfileUsableCallBack([](void*, FfProfileItem*) { return true; }, nullptr);
    dlg.accept();
    EXPECT_EQ(g_boxes, QStringList{"Please choose the audio channels."});
    EXPECT_EQ(dlg.result(), -1);
}
