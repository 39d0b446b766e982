/*
 * Checks how the colour dialog keeps its current colour, its standard and custom wells and the
 * stored custom colours in step. Most tests drive a dialog in this process. What depends on a
 * fresh process or another screen is run by starting this same program again with a mode in the
 * environment, which ColorDialogChild.Run reads and acts on. The parent judges the child by its
 * exit code and output. Custom colours are reached through static functions, so they do not belong
 * to one dialog.
 */
#include "SkinnedWindowTest.h"
#include "TestEnv.h"
#include "WidgetTestHelpers.h"
#include "XServer.h"
#include "uxColorDialog.h"
#include "uxColorPicker.h"
#include "uxColorShower.h"
#include "uxColorWell.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

using namespace WidgetTest;

namespace {

// Names the environment variable that carries the mode: "small", "write" or "read". Without it the
// child test skips itself, so a normal run of the program is unaffected.
const char* const kChildMode = "VC_COLOUR_DIALOG_CHILD";
// Names the variable holding the settings directory that the writing and the reading child must
// share.
const char* const kChildConfig = "VC_COLOUR_DIALOG_CONFIG";
// Both children compare against this constant, so the colour itself need not be passed between the
// processes.
const QRgb kKeptColour = qRgb(12, 34, 56);

// Runs one child test of this program with the given mode and environment.
int runChild(const QString& mode, QStringList env, QString* output)
{
    // env is taken by value, so adding the mode does not change the caller's list, which is reused
    // for the second child. The filter keeps the child from running the parent tests and starting
    // children again.
    env << QString("%1=%2").arg(kChildMode, mode);
    return TestEnv::run(QCoreApplication::applicationFilePath(), {"--gtest_filter=ColorDialogChild.*"},
                        output, 60000, env);
}

// A full click: the release no longer lists the left button as held, as Qt reports it for real
// input.
void clickAt(QWidget* w, const QPoint& pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Ends the dialog's run with one of its buttons once the run has started.
void pressWhenRunning(uxColorDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // Must be called before exec(), which blocks. The zero timer fires only once exec() runs its
    // event loop, and using the dialog as context drops the click if the dialog is gone by then.
    QTimer::singleShot(0, &dialog,
                       [&dialog, which] { dialog.findChild<QDialogButtonBox*>()->button(which)->click(); });
}

class ColorDialogTest : public SkinnedWindowTest
{
};

} // namespace

TEST_F(ColorDialogTest, AStandardColourIsSelectedInTheStandardWell)
{
    uxColorDialog dialog;
    // Gives the custom well a selection first, so that its change to -1 below can be seen.
    dialog.customWell()->setSelected(0, 0);
    dialog.setCurrentColor(QColor(85, 170, 255));
    uxColorWell* standard = dialog.standardWell();
    EXPECT_EQ(standard->selectedRow(), 5);
    EXPECT_EQ(standard->selectedColumn(), 4);
    EXPECT_EQ(standard->currentRow(), 5);
    EXPECT_EQ(standard->currentColumn(), 4);
    EXPECT_EQ(dialog.focusWidget(), standard);
    EXPECT_EQ(dialog.customWell()->selectedRow(), -1);
    EXPECT_EQ(dialog.currentColor(), QColor(85, 170, 255));

    // A colour found in neither table still becomes current, but the standard well keeps its
    // earlier selection. The selected cell is therefore no proof of the current colour.
    dialog.setCurrentColor(QColor(1, 2, 3));
    EXPECT_EQ(dialog.currentColor(), QColor(1, 2, 3));
    EXPECT_EQ(standard->selectedRow(), 5);
}

TEST_F(ColorDialogTest, AddToCustomColoursFillsTheNextSlotAndFollowsAClickedOne)
{
    uxColorDialog dialog;
    const QColor added[] = {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)};
    // Each click stores the current colour and moves on, so the three colours land in slots 0, 1
    // and 2.
    for (int i = 0; i < 3; ++i) {
        dialog.setCurrentColor(added[i]);
        dialog.addCustomButton()->click();
        EXPECT_EQ(uxColorDialog::customColor(i), added[i].rgb()) << i;
    }
    // An unused custom slot reads as opaque white.
    EXPECT_EQ(uxColorDialog::customColor(3), 0xFFFFFFFFu);

    uxColorWell* custom = dialog.customWell();
    // Clicking a custom cell also moves the slot that is filled next. Slots run down the columns
    // of two rows, so row 1, column 3 is slot 1 + 3 * 2 = 7.
    clickAt(custom, custom->cellGeometry(1, 3).center());
    EXPECT_EQ(custom->selectedRow(), 1);
    EXPECT_EQ(custom->selectedColumn(), 3);
    // Only one well may show a selection at a time.
    EXPECT_EQ(dialog.standardWell()->selectedRow(), -1);

    const QColor later[] = {QColor(10, 11, 12), QColor(13, 14, 15)};
    dialog.setCurrentColor(later[0]);
    dialog.addCustomButton()->click();
    dialog.setCurrentColor(later[1]);
    dialog.addCustomButton()->click();
    // The clicked slot is filled first, and the next colour goes on to slot 8.
    EXPECT_EQ(uxColorDialog::customColor(7), later[0].rgb());
    EXPECT_EQ(uxColorDialog::customColor(8), later[1].rgb());
}

TEST_F(ColorDialogTest, AnAcceptedColourComesBackOpaque)
{
    uxColorDialog dialog;
    QSignalSpy selected(&dialog, &uxColorDialog::colorSelected);
    // The alpha of 100 must not survive: both the current and the selected colour are expected at
    // 255.
    dialog.setCurrentColor(QColor(10, 200, 30, 100));
    pressWhenRunning(dialog, QDialogButtonBox::Ok);
    ASSERT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.currentColor(), QColor(10, 200, 30));
    EXPECT_EQ(dialog.currentColor().alpha(), 255);
    EXPECT_EQ(dialog.selectedColor(), QColor(10, 200, 30));
    ASSERT_EQ(selected.count(), 1);

    pressWhenRunning(dialog, QDialogButtonBox::Cancel);
    ASSERT_EQ(dialog.exec(), int(QDialog::Rejected));
    // Cancelling a second run makes the selected colour invalid, so the colour accepted earlier is
    // not returned again; the current colour stays.
    EXPECT_FALSE(dialog.selectedColor().isValid());
    EXPECT_EQ(dialog.currentColor(), QColor(10, 200, 30));
}

TEST_F(ColorDialogTest, IndicesOutsideTheTablesAreIgnored)
{
    // Valid indices are 0 to 47 for standard and 0 to 15 for custom colours, so these are the
    // first ones past the ends.
    uxColorDialog::setStandardColor(48, qRgb(1, 1, 1));
    uxColorDialog::setStandardColor(-1, qRgb(1, 1, 1));
    uxColorDialog::setCustomColor(16, qRgb(1, 1, 1));
    // Reading out of range gives the same white as an unused slot, so callers cannot tell the two
    // apart by value.
    EXPECT_EQ(uxColorDialog::customColor(16), 0xFFFFFFFFu);
    EXPECT_EQ(uxColorDialog::customColor(-1), 0xFFFFFFFFu);
    EXPECT_EQ(uxColorDialog::customCount(), 16);
    uxColorDialog::setCustomColor(2, qRgb(9, 9, 9));
    EXPECT_EQ(uxColorDialog::customColor(2), qRgb(9, 9, 9));
}

TEST_F(ColorDialogTest, CustomColoursComeBackInANewProcess)
{
    const QString config = TestEnv::newDir("colour-config");
    const QStringList env = {QString("%1=%2").arg(kChildConfig, config)};
    QString output;
    // Stops here on failure, because the reading child needs what this one stores.
    ASSERT_EQ(runChild("write", env, &output), 0) << output.toStdString();
    QFile stored(config + "/Trolltech.conf");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << output.toStdString();
    // Looking into the file between the two children shows that the colour really went through the
    // shared directory.
    EXPECT_TRUE(stored.readAll().contains("customColors")) << output.toStdString();
    EXPECT_EQ(runChild("read", env, &output), 0) << output.toStdString();
}

TEST_F(ColorDialogTest, ASmallScreenGetsNoWells)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    // Starts a screen of 400 by 300 for the child; this process keeps the screen it already has.
    XServer x;
    ASSERT_TRUE(x.start("400x300x24"));
    QString output;
    EXPECT_EQ(runChild("small", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display()}, &output), 0)
        << output.toStdString();
    // A skipped child also exits with 0, so the output must show that its one test really passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(ColorDialogTest, ScreenshotUnderTheDefaultSkin)
{
    if (!hasDefaultSkin())
        GTEST_SKIP() << "the Default skin is not in the built tree";
    uxColorDialog dialog(QColor(85, 170, 255));
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();
    const QImage shot = screenshot(&dialog, "colordialog");
    // Guards against a blank or nearly flat picture, which could pass without the dialog being
    // painted.
    EXPECT_GT(distinctColours(shot), 100);
    // The standard well paints the chosen colour in its cell.
    const QPoint cell =
        dialog.standardWell()->mapTo(&dialog, dialog.standardWell()->cellGeometry(5, 4).center());
    EXPECT_EQ(shot.pixelColor(cell), QColor(85, 170, 255));
}

// Runs only as a child process of the tests above.
TEST(ColorDialogChild, Run)
{
    const QString mode = qEnvironmentVariable(kChildMode);
    if (mode.isEmpty())
        GTEST_SKIP() << "runs as a child process of the colour dialog tests";
    if (mode == "small") {
        // Makes sure the child really got the small screen, since the checks below mean nothing on
        // a larger one.
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(400, 300));
        uxColorDialog dialog;
        // On a small screen the wells and the add button are not created, so code that uses these
        // pointers has to expect null.
        EXPECT_EQ(dialog.standardWell(), nullptr);
        EXPECT_EQ(dialog.customWell(), nullptr);
        EXPECT_EQ(dialog.addCustomButton(), nullptr);
        EXPECT_EQ(uxColorPicker::fieldSize(), QSize(150, 100));
        const int frame = dialog.colorPicker()->frameWidth();
        // The hint is the reduced field plus the frame on both sides.
        EXPECT_EQ(dialog.colorPicker()->sizeHint(), QSize(150 + 2 * frame, 100 + 2 * frame));
        // Setting a colour that has a standard cell must work without a well to select it in.
        dialog.setCurrentColor(QColor(85, 170, 255));
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.currentColor(), QColor(85, 170, 255));
        return;
    }
    // Before anything reads settings, so the stored colours go where the parent looks.
    qputenv("XDG_CONFIG_HOME", qgetenv(kChildConfig));
    if (mode == "write") {
        uxColorDialog dialog{QColor(kKeptColour)};
        // Nothing was added before in this new process and directory, so the colour goes to slot
        // 0.
        dialog.addCustomButton()->click();
        EXPECT_EQ(uxColorDialog::customColor(0), kKeptColour);
    } else {
        uxColorDialog dialog;
        EXPECT_EQ(uxColorDialog::customColor(0), kKeptColour);
        // Only the stored slot comes back changed; its neighbour is still white.
        EXPECT_EQ(uxColorDialog::customColor(1), 0xFFFFFFFFu);
        dialog.setCurrentColor(QColor(kKeptColour));
        // A colour present only in the custom table is found there and selected, here at slot 0,
        // which is row 0, column 0.
        EXPECT_EQ(dialog.customWell()->selectedRow(), 0);
        EXPECT_EQ(dialog.customWell()->selectedColumn(), 0);
    }
}
