/*
 * Drives the two dialogs around adding files, one for progress and one for failures, through their
 * real widgets and checks what they show. Each test builds its own dialog and reads the generated
 * form through form(). The export test swaps the save prompt for answerSave, which returns
 * whatever g_savePath holds at that moment, so the variable has to be set before each onExport().
 */
#include "FfAddFileProcessingDlg.h"
#include "FfAddFileResultDlg.h"
#include "TestEnv.h"
#include "ui_FfAddFileProcessingDlg.h"
#include "ui_FfAddFileResultDlg.h"

#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An empty value stands for a prompt that was dismissed without a name.
QString g_savePath;

// The expectations run on each prompt, so every export in the test also checks the caption and the
// proposed name.
QString answerSave(QWidget*, const QString& caption, const QString& proposed)
{
    EXPECT_EQ(caption, "Save");
    EXPECT_EQ(proposed, "AddFileError.log");
    return g_savePath;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

TEST(AddFileProcessingDlg, EveryCancelRequestSignalsAndLeavesTheDialogOpen)
{
    FfAddFileProcessingDlg dialog;
    QSignalSpy cancels(&dialog, &FfAddFileProcessingDlg::userCancelProcess);
    dialog.show();
    EXPECT_EQ(dialog.form()->stackedWidget->currentIndex(), 1) << "the scan page comes first";
    EXPECT_FALSE(dialog.isUserCanceled());

    QTest::mouseClick(dialog.form()->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(dialog.isUserCanceled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // A QCloseEvent starts out accepted, so finding it not accepted afterwards proves that the
    // dialog turned it down.
    QCloseEvent close;
    QCoreApplication::sendEvent(&dialog, &close);
    EXPECT_FALSE(close.isAccepted());
    // One signal each for the click, Escape and the close event. The dialog counts as cancelled
    // after the first, yet the later two still signal.
    EXPECT_EQ(cancels.count(), 3);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isUserCanceled());
}

TEST(AddFileProcessingDlg, ShowsTheFileBeingProbedAndTheProgress)
{
    FfAddFileProcessingDlg dialog;
    dialog.show();
    dialog.setScanMode(false);
    EXPECT_EQ(dialog.form()->stackedWidget->currentIndex(), 0);
    // 7 + 300 + 9 = 316 characters, too long for the label, so the text has to be shortened.
    const QString longPath = "/media/" + QString(300, 'x') + "/clip.mp4";
    dialog.setProcessingFilePath(longPath);
    const QString shown = dialog.form()->lblProcessFilePath->text();
    EXPECT_TRUE(shown.startsWith("Processing:/media/xxx"));
    // U+2026 is the ellipsis. Finding it last means the tail was cut and the start of the path
    // kept.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LT(shown.size(), longPath.size());
    dialog.setProcessingFilePath("/a.mp4");
    EXPECT_EQ(dialog.form()->lblProcessFilePath->text(), "Processing:/a.mp4");
    dialog.setProcessStatus("Failed");
    EXPECT_EQ(dialog.form()->lblProcessResult->text(), "Result:Failed");
    dialog.setProgressMax(20);
    dialog.setLoadProgressValue(7);
    EXPECT_EQ(dialog.form()->loadProgress->maximum(), 20);
    EXPECT_EQ(dialog.form()->loadProgress->value(), 7);
    // With minimum and maximum both 0 a QProgressBar shows a busy indicator, so a zero maximum has
    // to reach the bar unchanged.
    dialog.setProgressMax(0);
    EXPECT_EQ(dialog.form()->loadProgress->minimum(), 0);
    EXPECT_EQ(dialog.form()->loadProgress->maximum(), 0);
}

TEST(AddFileResultDlg, RowNumbersGetRoomForTheirDigits)
{
    // Pairs of row count and expected header width: 18 for one digit and 10 more for each further
    // digit. 100 rows need three digits, so 18 + 2 * 10 = 38; an empty table gets the width of one
    // digit.
    const std::vector<std::pair<int, int>> cases = {{0, 18}, {9, 18}, {10, 28}, {99, 28}, {100, 38}};
    for (const auto& c : cases) {
        FfAddFileResultDlg dialog;
        QStringList names;
        for (int i = 0; i < c.first; ++i)
            names << QString("/f%1.mp4").arg(i);
        dialog.createTable(names, names);
        EXPECT_EQ(dialog.form()->tblFailedFiles->rowCount(), c.first);
        EXPECT_EQ(dialog.form()->tblFailedFiles->verticalHeader()->minimumWidth(), c.second) << c.first;
    }
}

// What a cell draws: its text elided as the table elides it to the room the
// cell has.
QString shownText(QTableWidget* table, int row, int column)
{
    const QString text = table->item(row, column)->text();
    // Qt's styles inset a cell's text by the focus frame margin plus one pixel on both sides,
    // hence the double margin taken off the width below.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return table->fontMetrics().elidedText(
        text, table->textElideMode(), table->visualItemRect(table->item(row, column)).width() - 2 * margin);
}

TEST(AddFileResultDlg, LongPathsReadWholeOrKeepTheirEndsWithTheFullPathOnHover)
{
    const QString deep = "/home/user/media/holiday/beach.mp4";
    QString deeper = "/home/user";
    // The loop brings the path to over 500 characters, and the spaces give word wrap places to
    // break if it were on.
    for (int i = 0; i < 30; ++i)
        deeper += QString("/folder number %1").arg(i);
    deeper += "/the beach at noon.mp4";
    const QString reason = "No video and audio found.";
    FfAddFileResultDlg dialog;
    dialog.createTable({deep, deeper}, {reason, reason});
    dialog.show();
    QTableWidget* table = dialog.form()->tblFailedFiles;
    // Column widths and cell rectangles are measured below, so the window has to be laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(shownText(table, 0, 0), deep) << "a path that fits reads whole";
    EXPECT_EQ(shownText(table, 0, 1), reason) << "and so does its reason";
    const QString cut = shownText(table, 1, 0);
    EXPECT_NE(cut, deeper);
    // Start and end both survive, so the cut must fall in the middle.
    EXPECT_TRUE(cut.startsWith("/home/user/folder")) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith("noon.mp4")) << "the file's name stays in sight: " << cut.toStdString();
    EXPECT_EQ(table->item(1, 0)->toolTip(), deeper);
    EXPECT_FALSE(table->wordWrap()) << "a path with spaces is not cut into lines, of which one shows";
    // Right edge of the last column in viewport coordinates; beyond the viewport's width it would
    // need scrolling.
    const int right = table->columnViewportPosition(1) + table->columnWidth(1);
    EXPECT_LE(right, table->viewport()->width()) << "the reason column is not pushed out of sight";
    EXPECT_GE(table->columnWidth(1), table->viewport()->width() / 3);
}

TEST(AddFileResultDlg, ListsEachFileWithItsReasonAndExportsThem)
{
    FfAddFileResultDlg dialog;
    dialog.setLabel("Failed: 2");
    EXPECT_EQ(dialog.form()->lblInfo->text(), "Failed: 2");
    dialog.createTable({"/a/notes.dat", "/a/empty.mkv"},
                       {"Failed to load file.", "No video and audio found."});
    QTableWidget* table = dialog.form()->tblFailedFiles;
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "File Name");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Reason");
    EXPECT_EQ(table->item(1, 0)->text(), "/a/empty.mkv");
    EXPECT_EQ(table->item(1, 1)->text(), "No video and audio found.");
    EXPECT_EQ(table->item(1, 1)->toolTip(), "No video and audio found.");
    // Only the cell changes here. The export below still expects the first reason, so its text
    // must not come from the cells.
    table->item(0, 1)->setText("edited");

    FfAddFileResultDlg::setSaveNameHook(answerSave);
    g_savePath = TestEnv::newDir("export") + "/errors.log";
    dialog.onExport();
    EXPECT_EQ(contentOf(g_savePath),
              "/a/notes.dat\tFailed to load file.\n/a/empty.mkv\tNo video and audio found.\n");

    // Neither a dismissed prompt nor a folder that does not exist may bring the export down.
    g_savePath.clear();
    dialog.onExport();
    g_savePath = "/no/such/folder/errors.log";
    dialog.onExport();
    EXPECT_EQ(contentOf(g_savePath), "<none>");
    // The hook is set on the class and would otherwise go on answering prompts after this test.
    FfAddFileResultDlg::setSaveNameHook(nullptr);
}

TEST(AddFileResultDlg, ATableOfFewerReasonsThanNamesKeepsEveryName)
{
    FfAddFileResultDlg dialog;
    dialog.createTable({"/a", "/b"}, {"why"});
    ASSERT_EQ(dialog.form()->tblFailedFiles->rowCount(), 2);
    EXPECT_EQ(dialog.form()->tblFailedFiles->item(1, 0)->text(), "/b");
    // The row without a reason still needs an item in its second column; a null item would crash
    // this line.
    EXPECT_EQ(dialog.form()->tblFailedFiles->item(1, 1)->text(), "");
}
