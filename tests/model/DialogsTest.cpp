#include "FfConvertFileOverwriteDlg.h"
#include "FfFileCannotConvertDlg.h"
#include "TestEnv.h"
#include "uxMessageBox.h"
#include "uxSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const char* const kShowApply = "Edit/OverwriteDlgShowApplyToFollowing";

int g_button = 0;
bool g_tick = false;
void clickButton(FfConvertFileOverwriteDlg* dialog)
{
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->setApplyToFollowing(g_tick);
        if (g_button == 0) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog, &esc);
            return;
        }
        dialog->button(FfConvertFileOverwriteDlg::Answer(g_button))->click();
    });
}

TEST(OverwriteDialogTest, ButtonsAndTheTickGiveTheAnswerCodes)
{
    FfConvertFileOverwriteDlg::setRunHook(clickButton);
    const struct
    {
        bool shown;
        int button;
        bool tick;
        int expected;
    } cases[] = {
        {true, FfConvertFileOverwriteDlg::Replace, false, 0x4000},
        {true, FfConvertFileOverwriteDlg::Replace, true, 0x8000},
        {true, FfConvertFileOverwriteDlg::Rename, false, 0x10000},
        {true, FfConvertFileOverwriteDlg::Rename, true, 0x20000},
        {true, FfConvertFileOverwriteDlg::Cancel, true, 0x400000},
        {true, 0, false, 0},
        {false, FfConvertFileOverwriteDlg::Replace, true, 0x4000},
        {false, FfConvertFileOverwriteDlg::Rename, true, 0x10000},
    };
    for (const auto& c : cases) {
        uxSettings::instance()->setApplicationParam(kShowApply, c.shown);
        FfConvertFileOverwriteDlg dialog;
        EXPECT_EQ(dialog.isApplyToFollowingShown(), c.shown);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        g_button = c.button;
        g_tick = c.tick;
        EXPECT_EQ(dialog.exec(), c.expected) << c.button << " tick " << c.tick << " shown " << c.shown;
    }
    uxSettings::instance()->setApplicationParam(kShowApply, true);
    FfConvertFileOverwriteDlg::setRunHook(nullptr);
}

QString g_saveAs;
QString answerSaveAs(QWidget*, const QString& caption, const QString& proposed)
{
    EXPECT_EQ(caption, "Save");
    EXPECT_EQ(proposed, "CannotConvert.txt");
    return g_saveAs;
}

QStringList g_errors;
void catchError(uxMessageBox* box)
{
    g_errors << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

TEST(CannotConvertDialogTest, TableShowsEveryRowWithTips)
{
    FfFileCannotConvertDlg dialog;
    dialog.createTable({"a", "b"}, {"first reason", "second reason"});
    auto* table = dialog.findChild<QTableWidget*>("tableErrorFiles");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Reason");
    EXPECT_EQ(table->item(1, 1)->text(), "second reason");
    EXPECT_EQ(table->item(1, 1)->toolTip(), "second reason");
    EXPECT_EQ(table->columnWidth(0), 200);
}

TEST(CannotConvertDialogTest, ExportWritesUtf8LinesOfTwoFields)
{
    const QString folder = TestEnv::newDir("model-export");
    FfFileCannotConvertDlg dialog;
    dialog.createTable({"Größe\tA", "b"}, {"line\nbreak", "ok"});
    FfFileCannotConvertDlg::setSaveNameHook(answerSaveAs);
    uxMessageBox::setRunHook(catchError);
    g_errors.clear();

    g_saveAs = folder + "/CannotConvert.txt";
    dialog.onExport();
    dialog.onExport();
    QFile file(g_saveAs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QString("Größe A\tline break\nb\tok\n").toUtf8());
    EXPECT_TRUE(g_errors.isEmpty());

    g_saveAs = folder + "/no/such/folder/list.txt";
    dialog.onExport();
    EXPECT_EQ(g_errors.size(), 1) << "a failed write is reported";

    g_saveAs.clear();
    dialog.onExport();
    EXPECT_EQ(g_errors.size(), 1) << "a cancelled choice writes and shows nothing";
    FfFileCannotConvertDlg::setSaveNameHook(nullptr);
    uxMessageBox::setRunHook(nullptr);
}

TEST(CannotConvertDialogTest, LanguageChangePutsBackTheFormTexts)
{
    FfFileCannotConvertDlg dialog;
    dialog.setWindowTitle("Profile");
    dialog.setLabelMessage("Failed to set profile for the following file(s):");
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    EXPECT_EQ(dialog.windowTitle(), "Conversion");
    EXPECT_EQ(dialog.findChild<QLabel*>("label")->text(),
              "Could not perform conversion for the following file(s):");
}

} // namespace
