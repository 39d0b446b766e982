#include "ConvertErrorDlg.h"
#include "FfAddFileResultDlg.h"
#include "FfFileCannotConvertDlg.h"
#include "FfVideoItemPropertyDlg.h"
#include "TestEnv.h"
#include "ffMissingFilesdlg.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

struct ListDialog
{
    const char* name;
    std::function<QDialog*(QWidget*)> make;
};

const QStringList kNames = {"/media/holiday/2026/the beach at dawn, uncut.mp4", "/media/notes.mp4"};
const QStringList kReasons = {
    "Failed to load file. Invalid data found when processing input (moov atom not found)",
    "Failed to load file. Invalid data found when processing input (moov atom not found)"};

// The dialogs that list files with an Export button beside OK, filled as
// they are shown: long names and reasons widen them past their forms.
const ListDialog kListDialogs[] = {
    {"add result",
     [](QWidget* parent) {
         auto* d = new FfAddFileResultDlg(parent);
         d->createTable(kNames, kReasons);
         return d;
     }},
    {"cannot convert",
     [](QWidget* parent) {
         auto* d = new FfFileCannotConvertDlg(parent);
         d->createTable(kNames, kReasons);
         return d;
     }},
    {"conversion errors",
     [](QWidget* parent) {
         auto* d = new ConvertErrorDlg(parent);
         d->setErrorFileNames(kNames, kReasons);
         return d;
     }},
    {"missing files",
     [](QWidget* parent) {
         auto* d = new ffMissingFilesdlg(parent);
         d->createTable(kNames, kReasons);
         return d;
     }},
    {"properties", [](QWidget* parent) { return new FfVideoItemPropertyDlg(parent); }},
};

} // namespace

// Return, the key that dismisses a dialog, must press OK. When it pressed
// Export, a user closing the list of failed files met a save dialog instead.
TEST(ListDialogs, ReturnPressesOkNotExport)
{
    for (const ListDialog& d : kListDialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make(nullptr));
        auto* ok = dialog->findChild<QPushButton*>("btnOK");
        auto* exportButton = dialog->findChild<QPushButton*>("btnExport");
        ASSERT_TRUE(ok && exportButton);
        // A click that reached Export must not open a real file dialog here.
        QObject::disconnect(exportButton, nullptr, dialog.get(), nullptr);
        QSignalSpy exported(exportButton, &QPushButton::clicked);
        QSignalSpy closed(dialog.get(), &QDialog::finished);
        dialog->show();
        ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->isVisible(); }));
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_TRUE(exported.isEmpty());
        ASSERT_EQ(closed.count(), 1);
        EXPECT_EQ(closed.front().front().toInt(), int(QDialog::Accepted));
    }
}

// Qt places a dialog before its layout has given it its real size; these are
// laid out wider than their forms say, and hung off the window's right edge.
TEST(ListDialogs, EachOpensCentredOverTheWindowAtItsRealSize)
{
    QWidget window;
    // Inside the offscreen screen (800x600), which the placement keeps to.
    window.setGeometry(40, 30, 720, 540);
    window.show();
    ASSERT_TRUE(TestEnv::waitFor([&] { return window.isVisible(); }));
    for (const ListDialog& d : kListDialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make(&window));
        dialog->show();
        ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->isVisible(); }));
        const QPoint off = dialog->frameGeometry().center() - window.frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 2) << dialog->frameGeometry().x() << " wide " << dialog->width();
        EXPECT_LE(std::abs(off.y()), 2) << dialog->frameGeometry().y() << " high " << dialog->height();
    }
}

// A reason wider than its column wraps at its blanks and shows whole; cut at
// the cell's edge, a German reason stopped mid-word, whole only on hover.
TEST(ListDialogs, AReasonWiderThanItsColumnWrapsAndReadsWhole)
{
    const QString reason = "Datei konnte nicht geladen werden. Die Datei ist unvollständig: ihr Index fehlt, "
                           "wie nach einem abgebrochenen Download oder einer abgebrochenen Aufnahme.";
    const QStringList names = {"/media/holiday/2026/the beach at dawn, uncut.mp4", "/media/notes.mp4"};
    const QStringList reasons = {reason, "Die Datei ist leer."};
    const std::function<QDialog*()> makers[] = {
        [&] {
            auto* d = new FfAddFileResultDlg;
            d->createTable(names, reasons);
            return d;
        },
        [&] {
            auto* d = new ConvertErrorDlg;
            d->setErrorFileNames(names, reasons);
            return d;
        },
    };
    for (const auto& make : makers) {
        std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->isVisible(); }));
        auto* table = dialog->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QFontMetrics metrics = table->fontMetrics();
        const int column = table->columnWidth(1);
        ASSERT_GT(metrics.horizontalAdvance(reason), column)
            << "the case needs a reason wider than its column";
        // Within the cell's text margins, as the style draws it.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, column - 12, 10000), Qt::TextWordWrap, reason);
        EXPECT_GE(table->rowHeight(0), wrapped.height()) << "column " << column;
        EXPECT_LT(table->rowHeight(1), table->rowHeight(0)) << "a short reason keeps one line";
    }
}
