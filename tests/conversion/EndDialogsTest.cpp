/*
 * Checks the dialogs shown when a batch of conversions ends, and the service that powers the
 * machine off. The error-list tests replace the save prompt with a hook that answers from
 * file-level globals, then compare the table rows and the exported bytes with the names and
 * reasons passed in. The countdown tests run a real modal loop, with timers queued beforehand to
 * watch the text or press a button. The last test covers the decision about what counts as a test
 * environment before it calls the real shutdown.
 */
#include "AutoShutDownDlg.h"
#include "ConvertErrorDlg.h"
#include "ShutDownService.h"
#include "SystemShutDown.h"
#include "TestEnv.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The hook is a free function with no state of its own, so its answer and its record of calls live
// here. The captions are not cleared between tests, so index 0 is the first save request of the
// whole process.
QString g_saveName;
QStringList g_saveCaptions;
QString answerSave(QWidget*, const QString& caption, const QString& proposed)
{
    g_saveCaptions << caption + "|" + proposed;
    return g_saveName;
}

// A file that cannot be opened reads as empty, just like an empty file, so proving absence takes
// QFile::exists.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "name|reason" of every row, as the table shows them.
QStringList rowsOf(ConvertErrorDlg& dialog)
{
    QStringList rows;
    auto* table = dialog.findChild<QTableWidget*>("convertErrorList");
    // A missing table gives no rows, and a missing cell gives "?", which keeps it distinct from a
    // cell with empty text.
    for (int row = 0; table && row < table->rowCount(); ++row) {
        const QTableWidgetItem* name = table->item(row, 0);
        const QTableWidgetItem* why = table->item(row, 1);
        rows << (name ? name->text() : "?") + "|" + (why ? why->text() : "?");
    }
    return rows;
}

TEST(ConvertErrorDlgTest, ListsTheNamesAndExportsThemOneALine)
{
    ConvertErrorDlg::setSaveNameHook(answerSave);
    ConvertErrorDlg dialog;
    dialog.setErrorFileNames({"b.mp4", "a.mp3", "c d.mp4"});
    ASSERT_EQ(rowsOf(dialog).size(), 3);
    EXPECT_EQ(rowsOf(dialog), QStringList({"b.mp4|", "a.mp3|", "c d.mp4|"}));

    const QString path = TestEnv::newDir("conversion-errors") + "/error.txt";
    g_saveName = path;
    dialog.exportErrorFileList();
    EXPECT_EQ(contentOf(path), "b.mp4\na.mp3\nc d.mp4\n");
    EXPECT_EQ(g_saveCaptions.value(0), "Save|error.txt");

    dialog.setErrorFileNames({"only.mp4"});
    dialog.exportErrorFileList();
    EXPECT_EQ(contentOf(path), "only.mp4\n") << "a second export replaces the file";

    // An empty name stands for a cancelled prompt. The earlier export is removed first, or its
    // leftover would look like a new write.
    g_saveName.clear();
    QFile::remove(path);
    dialog.exportErrorFileList();
    EXPECT_FALSE(QFile::exists(path)) << "a cancelled save writes nothing";
    // The hook is static and outlives the dialog, so it is reset for later tests.
    ConvertErrorDlg::setSaveNameHook(nullptr);
}

TEST(ConvertErrorDlgTest, EachNameShowsItsReasonBesideItAndInTheExport)
{
    ConvertErrorDlg::setSaveNameHook(answerSave);
    ConvertErrorDlg dialog;
    // Reasons pair with names by position. Two reasons for three names leave x.mp3 with an empty
    // one.
    dialog.setErrorFileNames({"full.mp4", "cut.mp4", "x.mp3"},
                             {"No space left on device", "ended early: 1.0 of 10.0 s"});
    EXPECT_EQ(rowsOf(dialog), QStringList({"full.mp4|No space left on device",
                                           "cut.mp4|ended early: 1.0 of 10.0 s", "x.mp3|"}));
    auto* table = dialog.findChild<QTableWidget*>("convertErrorList");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->item(1, 1)->toolTip(), "ended early: 1.0 of 10.0 s") << "a cut reason reads whole";

    const QString path = TestEnv::newDir("conversion-error-reasons") + "/error.txt";
    g_saveName = path;
    dialog.exportErrorFileList();
    // Once reasons are given, each line keeps its tab, even for x.mp3 with nothing after it; the
    // export without reasons has no tabs.
    EXPECT_EQ(contentOf(path),
              "full.mp4\tNo space left on device\ncut.mp4\tended early: 1.0 of 10.0 s\nx.mp3\t\n");
    ConvertErrorDlg::setSaveNameHook(nullptr);
}

TEST(ConvertErrorDlgTest, OkAcceptsTheDialog)
{
    ConvertErrorDlg dialog;
    dialog.setErrorFileNames({"x.mp4"});
    // exec() blocks, so the click is queued first and runs once the dialog's event loop starts.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton*>("btnOK")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(AutoShutDownDlgTest, CountsDownToAcceptance)
{
    AutoShutDownDlg dialog;
    dialog.setCountingSeconds(2);
    EXPECT_EQ(dialog.countText(), "System will be shut down in 2 second(s).");
    EXPECT_EQ(dialog.counterMaximum(), 2);
    QStringList seen;
    QTimer watch;
    // Polling every 50 ms records only changed texts, often enough to catch the one-second stage
    // of a two-second countdown.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen.isEmpty() || seen.last() != dialog.countText())
            seen << dialog.countText();
    });
    watch.start(50);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(seen.contains("System will be shut down in 1 second(s)."));
    EXPECT_EQ(dialog.countText(), "System will be shut down in 0 second(s).");
    EXPECT_EQ(dialog.counterValue(), dialog.counterMaximum()) << "the bar is full";
}

TEST(AutoShutDownDlgTest, ButtonsDecideAtOnce)
{
    const struct
    {
        const char* button;
        int result;
    } cases[] = {{"btnOK", QDialog::Accepted}, {"btnCancel", QDialog::Rejected}};
    for (const auto& c : cases) {
        AutoShutDownDlg dialog;
        dialog.setCountingSeconds(20);
        EXPECT_EQ(dialog.countText(), "System will be shut down in 20 second(s).");
        const char* name = c.button;
        QTimer::singleShot(0, &dialog, [&dialog, name] { dialog.findChild<QPushButton*>(name)->click(); });
        EXPECT_EQ(dialog.exec(), c.result) << c.button;
        // A countdown that ran out would also return Accepted, so the time left proves that the
        // button ended the dialog. The margin of five seconds tolerates a slow machine.
        EXPECT_GT(dialog.remainingSeconds(), 15) << c.button;
    }
}

TEST(SystemShutDownTest, RefusesUnderATestEnvironment)
{
    const struct
    {
        const char* mark;
        const char* platform;
        bool test;
    } cases[] = {{"", "xcb", false},      {"", "wayland", false}, {"1", "xcb", true},
                 {"", "offscreen", true}, {"", "minimal", true},  {"", "", false}};
    // Either a non-empty mark or an offscreen or minimal platform is enough: "1" with xcb is a
    // test, while an empty mark with an empty platform is not.
    for (const auto& c : cases)
        EXPECT_EQ(SystemShutDown::isTestEnvironment(c.mark, c.platform), c.test) << c.mark << c.platform;
    EXPECT_EQ(SystemShutDown::program(), "systemctl");
    EXPECT_EQ(SystemShutDown::arguments(), QStringList({"poweroff"}));
    // This process carries the test mark, so the real service must not act.
    ASSERT_FALSE(qgetenv("VC_TEST_ENVIRONMENT").isEmpty());
    // The fatal assertion above leaves the test when the mark is absent, so shutDown() is not
    // reached without it.
    SystemShutDown system;
    EXPECT_FALSE(system.shutDown());
    EXPECT_NE(dynamic_cast<SystemShutDown*>(ShutDownService::current()), nullptr);
}

} // namespace
