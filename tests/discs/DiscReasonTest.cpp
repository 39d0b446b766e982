/*
 * Checks the reason a failed conversion shows when a disc folder vanishes between listing its
 * titles and converting one. Each case copies a fixture disc, loads the copy into the model, ticks
 * a single entry, deletes the copy and then runs the conversion dialog. Hooks on the message box
 * and on the failed-output dialog stand in for the user: they close the boxes and leave the failed
 * rows in a shared list, which the case reads once the conversion dialog has returned.
 */
#include "ConvertErrorDlg.h"
#include "DiscTestSupport.h"
#include "DvdFixture.h"
#include "FfVideoModelItem.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "VideoConverterDlg.h"
#include "uxMessageBox.h"

#include <QDir>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList g_failedRows; // "name|reason" as the failed-output list shows them

// Reads the table at once but only posts the accept, so the dialog closes when events are next
// processed and not inside the hook. A dialog without a list of that name adds no rows, and the
// size check in the test then fails.
void keepFailedRows(ConvertErrorDlg* dialog)
{
    if (auto* table = dialog->findChild<QTableWidget*>("convertErrorList")) {
        for (int row = 0; row < table->rowCount(); ++row)
            g_failedRows << table->item(row, 0)->text() + "|" + table->item(row, 1)->text();
    }
    QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
}

void answerOk(uxMessageBox* box)
{
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

// A copy of a disc folder that the test may take away.
QString copyOf(const QString& folder, const QString& name)
{
    const QString copy = TestEnv::newDir("disc-reason") + "/" + name;
    return QProcess::execute("cp", {"-a", folder, copy}) == 0 ? copy : QString();
}

} // namespace

// A disc folder taken away after its titles were listed: the failed output
// names the folder and the title, not the engine's address for them.
TEST(DiscReason, ADiscFolderGoneBeforeTheRunIsNamedWithItsTitleInTheUsersWords)
{
    DiscTestSupport::loadEngines();
    ASSERT_FALSE(DvdFixture::folder().isEmpty());
    ASSERT_FALSE(DiscTestSupport::bdFolder().isEmpty());
    TestCatalogue catalogue;
    TestVideoModel model(&catalogue);
    TestCatalogue::Spec small;
    small.width = 160;
    small.height = 120;
    const QModelIndex profile = catalogue.add(small);
    model.setShownColumns(TestVideoModel::allColumns);
    uxMessageBox::setRunHook(answerOk);
    ConvertErrorDlg::setRunHook(keepFailedRows);

    struct Case
    {
        const char* what;
        QString fixture;
        std::function<bool(const QString& copy)> load;
        QString entry;  // the entry left ticked
        QString reason; // %1: the folder
    };
    const Case cases[] = {
        {"a DVD title", DvdFixture::folder(),
         [&](const QString& copy) {
             return model.appendDVDFolder(copy + "/", false, profile, nullptr, false, 1);
         },
         "Title_2", "The DVD folder \"%1\" cannot be read (title 2): No such file or directory"},
        {"a Blu-ray playlist", DiscTestSupport::bdFolder(),
         [&](const QString& copy) { return model.appendBD(copy + "/", false, profile, nullptr, 1, true); },
         "Playlist_800",
         "The Blu-ray folder \"%1\" cannot be read (playlist 800): No such file or directory"},
        {"a Blu-ray stream file", DiscTestSupport::bdFolder(),
         [&](const QString& copy) { return model.appendBD(copy + "/", false, profile, nullptr, 0, true); },
         "m2ts_12", "The Blu-ray folder \"%1\" cannot be read (stream 12): No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_failedRows.clear();
        const QString copy = copyOf(c.fixture, "DISC_TEST");
        ASSERT_FALSE(copy.isEmpty());
        ASSERT_TRUE(c.load(copy));
        // This finds the right item only because each case ends with removeAll; a DVD entry left
        // over from the first case would be taken in the Blu-ray ones.
        FfVideoModelItem* disc = model.getDVDItem() ? model.getDVDItem() : model.getBDItem();
        ASSERT_NE(disc, nullptr);
        // With all else unticked, the list made below holds one item, and so the run can leave
        // just one failed row.
        model.uncheckAll();
        const QStringList names = DiscTestSupport::rowNames(disc);
        const int row = names.indexOf(c.entry);
        ASSERT_GE(row, 0) << names.join(", ").toStdString();
        const int name = model.keyColumn(FfVideoModelItem::ffvideo_column_name);
        ASSERT_TRUE(
            model.setData(model.itemIndex(disc->item(row), name), int(Qt::Checked), Qt::CheckStateRole));
        ASSERT_TRUE(QDir(copy).removeRecursively());

        const QString out = TestEnv::newDir("disc-reason-out");
        QList<QModelIndex> list;
        double total = 0;
        // The list must still be made with the folder gone; the failure has to come up in the run,
        // not here.
        ASSERT_TRUE(model.createConvertItemList(list, total, nullptr, out));
        ASSERT_EQ(list.size(), 1);
        VideoConverterDlg dialog;
        dialog.setVideoModel(&model);
        dialog.setDestination(out);
        dialog.setConvertItemsList(list);
        dialog.setTotalConvertLength(int(total));
        dialog.startConvert();
        EXPECT_EQ(dialog.exec(), 0);

        ASSERT_EQ(g_failedRows.size(), 1);
        // Takes everything after the first bar, so a reason that contains a bar itself stays
        // whole.
        const QString shown = g_failedRows.first().section('|', 1);
        EXPECT_TRUE(shown.startsWith(c.reason.arg(copy))) << shown.toStdString();
        // An address such as udvd:/ has a slash right after its colon, while the expected reason
        // has a space there, as in "(title 2): No such file".
        EXPECT_FALSE(shown.contains(":/")) << "no engine address: " << shown.toStdString();
        EXPECT_TRUE(model.removeAll());
    }
    ConvertErrorDlg::setRunHook(nullptr);
    uxMessageBox::setRunHook(nullptr);
}
