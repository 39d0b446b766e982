/*
 * Drives the preferences dialog, the DVD mode rules and the ATI notice box through their real
 * widgets and checks what reaches the settings. Hooks take the place of the user at message boxes
 * and folder choosers: a test sets g_preferencesAnswer or g_chosen, triggers an action, then looks
 * at g_boxes and the store. Product parameters come from a small XML text that useProduct parses
 * before a dialog is built. The rule behind most dialog tests is that edits stay in the widgets
 * until the dialog is accepted, while opening it may already rewrite the DVD mode.
 */
#include "ATISupportNotifyDlg.h"
#include "DvdModeRules.h"
#include "OptionDialog.h"
#include "TestEnv.h"
#include "UrlCatcher.h"
#include "ui_OptionDialog.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shared between the hooks and the tests, and reset by the fixture before each of its tests.
// g_boxes gets one "title|text" entry per message box, so its size is the number of times the user
// was asked or told something.
QStringList g_boxes;
int g_preferencesAnswer = QDialogButtonBox::No;
QStringList g_chosen;

// The answer is queued with a zero timer, so done() runs from an event loop after this hook has
// returned. It is copied first, so changing the global later doesn't affect a box already up, and
// with the box as context the call is dropped if the box dies before the timer fires.
void answerPreferencesBox(uxMessageBox* box)
{
    g_boxes << box->windowTitle() + "|" + box->labelInfo();
    const int answer = g_preferencesAnswer;
    QTimer::singleShot(0, box, [box, answer] { box->done(answer); });
}

// Ignores what the caller asks for; an empty g_chosen plays a chooser that was cancelled.
QStringList choose(const QString&, const QString&, const QString&)
{
    return g_chosen;
}

// The address a click on the label's link hands on.
QString hrefOf(const QLabel* label)
{
    // Qt's own rich text parser decodes the label, so entities come out as they would for a click,
    // and markup broken by a stray quote shows up as a different address. The first anchor wins; a
    // label without one gives a null string.
    QTextDocument document;
    document.setHtml(label->text());
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                return it.fragment().charFormat().anchorHref();
        }
    }
    return QString();
}

// Goes round the OptionDialog readers, so a test sees the stored value itself and not what a
// reader makes of it.
QVariant stored(const char* key)
{
    return uxSettings::instance()->applicationParam(key, QVariant());
}

// Replaces the product parameters by the given pairs; an empty list gives a bare Extend element.
// ASSERT_TRUE returns from this helper only, so after a failed parse the test is marked as failed
// but its caller runs on.
void useProduct(const QList<QPair<QString, QString>>& params)
{
    QString xml = "<Extend>";
    // Values land inside a quoted attribute, where a raw ampersand or quote would break the XML,
    // hence the escaping. The two-argument arg() fills both places in one pass, so a "%2" inside a
    // name isn't taken for the second place.
    for (const auto& p : params)
        xml += QString("<Param name=\"%1\" value=\"%2\"/>").arg(p.first, p.second.toHtmlEscaped());
    xml += "</Extend>";
    // The old instance goes first, so the text is parsed into a new one and not on top of an
    // earlier test's parameters.
    uxProductInfo::release();
    ASSERT_TRUE(uxProductInfo::instance()->parseProductExtendInfoContent(xml));
}

class Preferences : public testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        useProduct({});
        g_boxes.clear();
        g_preferencesAnswer = QDialogButtonBox::No;
        g_chosen.clear();
        uxMessageBox::setRunHook(answerPreferencesBox);
        uxFileUtils::setChooserHook(choose);
    }
    // Hooks and product instance are shared by the whole process, so leaving them set would change
    // how tests outside this fixture behave.
    void TearDown() override
    {
        uxFileUtils::setChooserHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
        uxProductInfo::release();
        QSettings().clear();
    }

    static QPushButton* button(OptionDialog& d, QDialogButtonBox::StandardButton which)
    {
        return d.ui()->buttonBox->button(which);
    }

    // Runs the dialog and presses `which` once it is up.
    static int run(OptionDialog& d, QDialogButtonBox::StandardButton which)
    {
        // exec() blocks until the dialog finishes, so the click has to be queued beforehand and
        // fires from the dialog's own event loop. A click that leaves the dialog open would keep
        // exec() from returning, so this helper doesn't suit a question answered with Cancel.
        QTimer::singleShot(0, &d, [&d, which] { button(d, which)->click(); });
        return d.exec();
    }
};

TEST(DvdModeRules, TypesOpeningAndStoring)
{
    // Only "2" and "3" lead away from type 1; the empty, out-of-range, negative and non-numeric
    // texts all end there.
    const struct
    {
        const char* product;
        int type;
    } types[] = {{"", 1}, {"0", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 1}, {"-2", 1}, {"deep", 1}};
    for (const auto& t : types)
        EXPECT_EQ(DvdModeRules::loadingModeType(t.product), t.type) << t.product;

    using B = DvdModeRules::Button;
    // Type 1 takes 1 as Navigator and the other values as Parser, with 2 to write back. Type 2
    // takes 2 and 3 as Deep with 3 to write back, and the rest as Fast. Type 3 takes 1 and 3 as
    // Navigator with 3, and the rest as Parser. So a stored 3 under type 1 opens as Parser and
    // becomes 2.
    const struct
    {
        int type;
        int stored;
        B button;
        int writeBack;
    } opening[] = {
        {1, 1, B::Navigator, 0}, {1, 2, B::Parser, 2},    {1, 3, B::Parser, 2}, {1, 0, B::Parser, 2},
        {2, 2, B::Deep, 3},      {2, 3, B::Deep, 3},      {2, 1, B::Fast, 0},   {2, 7, B::Fast, 0},
        {3, 1, B::Navigator, 3}, {3, 3, B::Navigator, 3}, {3, 2, B::Parser, 0}, {3, -1, B::Parser, 0},
    };
    for (const auto& o : opening) {
        const DvdModeRules::Opening got = DvdModeRules::onOpening(o.type, o.stored);
        EXPECT_EQ(got.button, o.button) << o.type << "/" << o.stored;
        EXPECT_EQ(got.writeBack, o.writeBack) << o.type << "/" << o.stored;
    }

    // The same button stores different numbers under different types: Navigator is 1 under type 1
    // but 3 under type 3, so a stored number can't be read without the type. A button foreign to
    // the type gives 0, as Deep does under type 1.
    const struct
    {
        int type;
        B button;
        int value;
    } storing[] = {{1, B::Navigator, 1}, {1, B::Parser, 2}, {1, B::Deep, 0},
                   {2, B::Deep, 3},      {2, B::Fast, 1},   {2, B::Navigator, 0},
                   {3, B::Navigator, 3}, {3, B::Parser, 2}, {3, B::NoButton, 0}};
    for (const auto& s : storing)
        EXPECT_EQ(DvdModeRules::storedValue(s.type, s.button), s.value) << s.type << "/" << s.button;

    // Default mode and default button have to agree with the storing table: for type 2 the button
    // is Deep, which stores 3, and the mode is 3.
    EXPECT_EQ(DvdModeRules::defaultMode(1), 1);
    EXPECT_EQ(DvdModeRules::defaultMode(2), 3);
    EXPECT_EQ(DvdModeRules::defaultMode(3), 3);
    EXPECT_EQ(DvdModeRules::defaultButton(2), B::Deep);
    EXPECT_EQ(DvdModeRules::defaultButton(1), B::Navigator);
    EXPECT_EQ(DvdModeRules::defaultButton(3), B::Navigator);
}

TEST_F(Preferences, OpeningShowsTheStoredValuesAndBringsTheDvdModeInLine)
{
    const QString out = TestEnv::newDir("prefs-open-out");
    const QString snap = TestEnv::newDir("prefs-open-snap");
    uxSettings* s = uxSettings::instance();
    s->setOutputVideoDir(out);
    s->setSnapshotDir(snap);
    s->setSnapshotFormat("png");
    s->setAppAutoUpdateEnabled(false);
    s->setAppUpdateCheckInterval(30);
    // The product names no type, so type 1 applies. The 3 isn't a value type 1 stores, which makes
    // the rewrite to 2 visible below.
    s->setApplicationParam("DVD/DVDLoadingMode", 3);
    s->setApplicationParam("DVD/ShowModeSel", false);

    OptionDialog d;
    ASSERT_TRUE(d.init());
    Ui::OptionDialog* ui = d.ui();
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_EQ(ui->stackedWidget->currentIndex(), 0);
    // isHidden() tells whether the group itself was hidden. isVisible() would prove nothing, being
    // false for every child of a dialog not yet shown.
    EXPECT_TRUE(ui->groupConversionDone->isHidden());
    EXPECT_TRUE(ui->groupBoxCPU->isHidden());
    EXPECT_EQ(ui->editOutputFolder->text(), out);
    EXPECT_EQ(ui->editSnapshotFolder->text(), snap);
    EXPECT_EQ(ui->cmbSnapshotType->currentText(), "PNG") << "the stored format matches in any case";
    EXPECT_FALSE(ui->chkAutoUpdate->isChecked());
    // The interval list is disabled along with the update switch, yet it still has to show the
    // stored 30 days.
    EXPECT_FALSE(ui->cmbUpdateInterval->isEnabled());
    EXPECT_EQ(ui->cmbUpdateInterval->currentData().toInt(), 30);
    EXPECT_FALSE(ui->chkBoxShowModeSel->isChecked());
    EXPECT_TRUE(ui->rBtnParserMode->isChecked());
    EXPECT_EQ(stored("DVD/DVDLoadingMode").toInt(), 2) << "type 1 writes its value back at once";
    EXPECT_EQ(ui->cmbProgressCount->count(), 8);
    EXPECT_EQ(ui->cmbProgressCount->currentText(), "1");
    EXPECT_GE(d.minimumWidth(), 580);

    // The DVD mode was rewritten on opening, but that isn't a change by the user, so rejecting
    // must not ask.
    d.reject();
    EXPECT_TRUE(g_boxes.isEmpty()) << "nothing changed, nothing asked";
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(Preferences, ChosenFolderIsStoredOnOkAndAnUnwritableOneRefused)
{
    const QString start = TestEnv::newDir("prefs-start");
    const QString chosen = TestEnv::newDir("prefs-chosen");
    // A path below a regular file can't be created whatever the user's rights, so the refusal
    // doesn't depend on permissions or on who runs the tests.
    const QString plain = TestEnv::newDir("prefs-plain") + "/file";
    ASSERT_TRUE(TestEnv::writeFile(plain, "x"));
    uxSettings::instance()->setOutputVideoDir(start);

    OptionDialog d;
    d.init();
    // The refused folder must leave both the edit field and the changed flag alone; the steps
    // after it reuse this dialog and rely on start still being shown.
    g_chosen = QStringList{plain + "/sub"};
    d.ui()->btnOutputFolderBrowse->click();
    ASSERT_EQ(g_boxes.size(), 1);
    EXPECT_TRUE(
        g_boxes.first().endsWith("|\"" + plain + "/sub\" is not writable, please select another one."))
        << g_boxes.first().toStdString();
    EXPECT_EQ(d.ui()->editOutputFolder->text(), start);
    EXPECT_FALSE(d.isOutputFolderChanged());

    g_chosen = QStringList{start};
    d.ui()->btnOutputFolderBrowse->click();
    EXPECT_EQ(g_boxes.size(), 1) << "the folder already shown changes nothing";
    g_chosen.clear();
    d.ui()->btnOutputFolderBrowse->click();
    EXPECT_EQ(d.ui()->editOutputFolder->text(), start) << "a cancelled chooser";

    g_chosen = QStringList{chosen};
    d.ui()->btnOutputFolderBrowse->click();
    EXPECT_EQ(d.ui()->editOutputFolder->text(), chosen);
    EXPECT_TRUE(d.isOutputFolderChanged());
    EXPECT_EQ(uxSettings::instance()->outputVideoDir(), start) << "nothing stored before OK";
    EXPECT_EQ(run(d, QDialogButtonBox::Ok), QDialog::Accepted);
    EXPECT_EQ(uxSettings::instance()->outputVideoDir(), chosen);
}

TEST_F(Preferences, SnapshotFolderTakesOnlyAWritableOne)
{
    const QString chosen = TestEnv::newDir("prefs-snap");
    const QString plain = TestEnv::newDir("prefs-snap-plain") + "/file";
    ASSERT_TRUE(TestEnv::writeFile(plain, "x"));
    OptionDialog d;
    d.init();
    const QString before = d.ui()->editSnapshotFolder->text();
    // Here the regular file itself is chosen: a path that exists but is no folder has to be
    // refused as well.
    g_chosen = QStringList{plain};
    d.ui()->btnSnapshotFolderBrowse->click();
    ASSERT_EQ(g_boxes.size(), 1);
    EXPECT_TRUE(g_boxes.first().endsWith("\"" + plain + "\" is not writable, Please select another one."));
    EXPECT_EQ(d.ui()->editSnapshotFolder->text(), before);
    g_chosen = QStringList{chosen};
    d.ui()->btnSnapshotFolderBrowse->click();
    EXPECT_EQ(d.ui()->editSnapshotFolder->text(), chosen);
    // Calling accept() directly is enough to store the folder; no event loop or button click is
    // needed.
    d.accept();
    EXPECT_EQ(uxSettings::instance()->snapshotDir(), chosen);
}

TEST_F(Preferences, RestoreDefaultsStoresNothingUntilOk)
{
    // type and offered are product texts; mode and prompt are what the store must hold after OK.
    // Type "9" falls back to type 1 and so ends with mode 1, and an empty offered text leaves the
    // prompt off just as "0" does.
    const struct
    {
        const char* type;
        const char* offered;
        int mode;
        bool prompt;
    } cases[] = {{"1", "1", 1, true}, {"2", "0", 3, false}, {"3", "1", 3, true}, {"9", "", 1, false}};
    for (const auto& c : cases) {
        QSettings().clear();
        useProduct({{"DVDLoadingModeType", c.type}, {"isShowDVDLodeModeDlg", c.offered}});
        uxSettings* s = uxSettings::instance();
        const QString out = TestEnv::newDir("prefs-restore-out");
        const QString snap = TestEnv::newDir("prefs-restore-snap");
        s->setOutputVideoDir(out);
        s->setSnapshotDir(snap);
        s->setSnapshotFormat("BMP");
        s->setAppAutoUpdateEnabled(false);
        s->setAppUpdateCheckInterval(30);
        // The opposite of the expected value goes in, so the final check can pass only if OK
        // really stored the default. The 2 below serves the same end, since the expected modes are
        // 1 and 3.
        s->setApplicationParam("DVD/ShowModeSel", !c.prompt);
        s->setApplicationParam("DVD/DVDLoadingMode", 2);

        OptionDialog d;
        d.init();
        // Taken after init() because opening can rewrite the mode: under type 2 the stored 2
        // becomes 3 at once. Comparing with 2 later would blame Restore Defaults for that.
        const QVariant modeAfterOpening = stored("DVD/DVDLoadingMode");
        button(d, QDialogButtonBox::RestoreDefaults)->click();
        EXPECT_TRUE(g_boxes.isEmpty()) << c.type;
        EXPECT_EQ(s->outputVideoDir(), out) << c.type << ": Restore Defaults alone stores nothing";
        EXPECT_EQ(s->snapshotFormat(), "BMP") << c.type;
        EXPECT_EQ(stored("DVD/DVDLoadingMode"), modeAfterOpening) << c.type;

        EXPECT_EQ(run(d, QDialogButtonBox::Ok), QDialog::Accepted) << c.type;
        EXPECT_EQ(s->outputVideoDir(), s->defaultOutputRootDir() + "/Video") << c.type;
        EXPECT_EQ(s->snapshotDir(), s->defaultSnapshotDir()) << c.type;
        EXPECT_EQ(s->snapshotFormat(), "JPEG") << c.type;
        EXPECT_TRUE(s->appAutoUpdateEnabled()) << c.type;
        EXPECT_EQ(s->appUpdateCheckInterval(), 7) << c.type;
        EXPECT_EQ(stored("DVD/ShowModeSel").toBool(), c.prompt) << c.type;
        EXPECT_EQ(stored("DVD/DVDLoadingMode").toInt(), c.mode) << c.type;
    }
}

TEST_F(Preferences, CancellingAChangeAsksAndYesEndsAccepted)
{
    const QString start = TestEnv::newDir("prefs-cancel-start");
    const QString chosen = TestEnv::newDir("prefs-cancel-chosen");
    // Answering Yes to the question saves and turns the Cancel into Accepted, so whoever ran the
    // dialog gets the same result as after OK.
    const struct
    {
        int answer;
        int result;
        bool storedNew;
    } cases[] = {{QDialogButtonBox::No, QDialog::Rejected, false},
                 {QDialogButtonBox::Yes, QDialog::Accepted, true}};
    for (const auto& c : cases) {
        uxSettings::instance()->setOutputVideoDir(start);
        g_boxes.clear();
        OptionDialog d;
        d.init();
        // Puts the folder into the dialog without a chooser; the No row shows that this alone
        // doesn't reach the settings.
        ASSERT_TRUE(d.saveOutputFolderPath(chosen));
        g_preferencesAnswer = c.answer;
        EXPECT_EQ(run(d, QDialogButtonBox::Cancel), c.result) << c.answer;
        ASSERT_EQ(g_boxes.size(), 1);
        EXPECT_EQ(
            g_boxes.first(),
            "Preferences|You have changed some settings. Do you want to save the changes before exiting?");
        EXPECT_EQ(uxSettings::instance()->outputVideoDir(), c.storedNew ? chosen : start) << c.answer;
    }

    // The Yes row left the chosen folder in the store, so start has to go back or the last check
    // would pass without a save. This part uses show() because a dialog that stays open would
    // never return from exec().
    uxSettings::instance()->setOutputVideoDir(start);
    OptionDialog d;
    d.init();
    ASSERT_TRUE(d.saveOutputFolderPath(chosen));
    d.show();
    g_preferencesAnswer = QDialogButtonBox::Cancel;
    d.reject();
    EXPECT_TRUE(d.isVisible()) << "Cancel to the question keeps the dialog open";
    d.close();
    EXPECT_TRUE(d.isVisible()) << "closing the window asks the same";
    EXPECT_EQ(d.ui()->editOutputFolder->text(), chosen);
    // Only the answer changes; the pending folder has outlived two refused attempts to leave and
    // is saved now.
    g_preferencesAnswer = QDialogButtonBox::Yes;
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(uxSettings::instance()->outputVideoDir(), chosen);
}

TEST_F(Preferences, UnmatchedFormatAndIntervalAreKeptOnOk)
{
    uxSettings* s = uxSettings::instance();
    // TIFF and 14 match no entry of their lists, so both stand at -1, where a combo box has an
    // empty text and no data. OK must not write those over the stored values.
    s->setSnapshotFormat("TIFF");
    s->setAppUpdateCheckInterval(14);
    OptionDialog d;
    d.init();
    EXPECT_EQ(d.ui()->cmbSnapshotType->currentIndex(), -1);
    EXPECT_EQ(d.ui()->cmbUpdateInterval->currentIndex(), -1);
    // A combo box that is emptied and refilled selects its first entry by itself, so new texts
    // after a language change could turn "no match" into a real choice that OK would then store.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&d, &change);
    EXPECT_EQ(d.ui()->cmbUpdateInterval->currentIndex(), -1) << "a language change keeps the choice";
    d.accept();
    EXPECT_EQ(s->snapshotFormat(), "TIFF");
    EXPECT_EQ(s->appUpdateCheckInterval(), 14);
}

TEST_F(Preferences, ChangesThatDoNotCountAskNothing)
{
    // With updates off the interval doesn't count, and with the product text "0" neither does the
    // mode prompt. The widgets still take changes from code, which is how the lines below move
    // them.
    uxSettings::instance()->setAppAutoUpdateEnabled(false);
    useProduct({{"isShowDVDLodeModeDlg", "0"}});
    OptionDialog d;
    d.init();
    d.ui()->cmbUpdateInterval->setCurrentIndex(2);
    d.ui()->chkBoxShowModeSel->toggle();
    d.ui()->cmbConvertionDoneAction->setCurrentIndex(1);
    d.ui()->cmbProgressCount->setCurrentIndex(4);
    EXPECT_EQ(run(d, QDialogButtonBox::Cancel), QDialog::Rejected);
    EXPECT_TRUE(g_boxes.isEmpty());

    // The same dialog runs again with the earlier edits in place. The switch makes the difference,
    // and however many widgets have moved, there is a single question.
    d.ui()->chkAutoUpdate->setChecked(true);
    EXPECT_TRUE(d.ui()->cmbUpdateInterval->isEnabled());
    EXPECT_EQ(run(d, QDialogButtonBox::Cancel), QDialog::Rejected);
    EXPECT_EQ(g_boxes.size(), 1) << "the update switch itself counts";
}

TEST_F(Preferences, LastProcessorStaysChosen)
{
    OptionDialog d;
    // init() isn't called, so the rule that one processor stays ticked has to work right after
    // construction.
    d.ui()->chkCPUAffinity0->setChecked(true);
    d.ui()->chkCPUAffinity0->setChecked(false);
    EXPECT_TRUE(d.ui()->chkCPUAffinity0->isChecked());
    EXPECT_EQ(d.getCPUAffinityFromUI(), 0);
}

TEST_F(Preferences, LinksAreEscapedAndOpenOnlyWebPages)
{
    // Unescaped, "&lt" would reach the browser as "<".
    const QString cuda = "http://127.0.0.1/cuda?a=1&lt=2";
    // The quotes and the tag test the escaping, the script scheme tests the opening: the label
    // must carry this address unchanged, yet a click on it must open nothing.
    const QString ati = "javascript:alert(\"<b>x\")";
    useProduct({{"aboutCUDAUrl", cuda}, {"aboutATIUrl", ati}});
    UrlCatcher catcher;
    OptionDialog d;
    Ui::OptionDialog* ui = d.ui();
    EXPECT_EQ(hrefOf(ui->lblCUDALink), cuda);
    EXPECT_EQ(hrefOf(ui->lblCUDALogo), cuda);
    EXPECT_TRUE(ui->lblCUDALink->text().endsWith(">Learn more...</a>"))
        << ui->lblCUDALink->text().toStdString();
    // If this were on, QLabel would open links by itself and the dialog would have no say in which
    // addresses go through.
    EXPECT_FALSE(ui->lblCUDALink->openExternalLinks());
    // A new link colour changes the markup, so both addresses are read once more: the escaping has
    // to hold on this path as well.
    d.setProperty("linkFontColor", QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(ui->lblATILink->text().contains("style=\"color:#123456\""));
    EXPECT_EQ(hrefOf(ui->lblCUDALink), cuda);
    EXPECT_EQ(hrefOf(ui->lblATILink), ati) << "quotes do not break out of the markup";

    // Emitting the signal plays the click, with the address as decoded from the markup. Of the
    // two, just the http address may arrive at the catcher.
    emit ui->lblCUDALink->linkActivated(hrefOf(ui->lblCUDALink));
    emit ui->lblATILogo->linkActivated(hrefOf(ui->lblATILogo));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl(cuda));
}

TEST_F(Preferences, NoticeBoxFollowsTheSettingAndOnlyOkStoresIt)
{
    // The three blocks build on each other's stored value: the first stores true, the second
    // false, and the third must find the box ticked because of that false. The box means the
    // reverse of the setting, since ticking it hides the notice.
    const char key[] = "Conversion/ATISupportShowAtStartUp";
    {
        ATISupportNotifyDlg d;
        auto* box = d.findChild<QCheckBox*>("chkHideThisMsg");
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(d.findChild<QLabel*>("labelATISupport")->text(), "<a href=\"\"></a>");
        d.accept();
        // The raw value is compared because the reader's default is also true and couldn't tell a
        // stored value from a missing one.
        EXPECT_EQ(stored(key), QVariant(true));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        ATISupportNotifyDlg d;
        d.findChild<QCheckBox*>("chkHideThisMsg")->setChecked(true);
        d.accept();
        EXPECT_FALSE(OptionDialog::isShowATISupportAtStartUp());
    }
    {
        ATISupportNotifyDlg d;
        auto* box = d.findChild<QCheckBox*>("chkHideThisMsg");
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        d.reject();
        EXPECT_FALSE(OptionDialog::isShowATISupportAtStartUp()) << "only OK stores";
    }
}

TEST_F(Preferences, NoticeLinkIsEscapedAndOpensOnlyWebPages)
{
    // The last address would close the href attribute and the tag if it were inserted raw. It has
    // to come back intact from the label, but as no web address it isn't opened.
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {{"http://127.0.0.1/amd?x=1&lt=2", true}, {"file:///etc/passwd", false}, {"\"><b>x", false}};
    for (const auto& c : cases) {
        useProduct({{"aboutATIUrl", c.url}});
        UrlCatcher catcher;
        ATISupportNotifyDlg d;
        auto* label = d.findChild<QLabel*>("labelATISupport");
        EXPECT_EQ(hrefOf(label), c.url);
        // Parsing the label and taking its plain text gives what the user reads, so an address
        // swallowed as markup would be noticed.
        QTextDocument shown;
        shown.setHtml(label->text());
        EXPECT_EQ(shown.toPlainText(), c.url) << "the visible text is the address itself";
        // The texts may be set anew on a language change, so the address is checked again before
        // the click.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&d, &change);
        EXPECT_EQ(hrefOf(label), c.url);
        emit label->linkActivated(hrefOf(label));
        EXPECT_EQ(catcher.opened.size(), c.opened ? 1 : 0) << c.url;
    }
}

} // namespace
