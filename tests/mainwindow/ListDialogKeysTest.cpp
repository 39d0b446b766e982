#include "ConvertErrorDlg.h"
#include "FfAddFileResultDlg.h"
#include "FfFileCannotConvertDlg.h"
#include "FfVideoItemPropertyDlg.h"
#include "TestEnv.h"
#include "ffMissingFilesdlg.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The dialogs that list files with an Export button beside OK: Return, the
// key that dismisses a dialog, must press OK. When it pressed Export, a
// user closing the list of failed files met a save dialog instead.
TEST(ListDialogKeys, ReturnPressesOkNotExport)
{
    const struct
    {
        const char* name;
        std::function<QDialog*()> make;
    } dialogs[] = {
        {"add result", [] { return new FfAddFileResultDlg; }},
        {"cannot convert", [] { return new FfFileCannotConvertDlg; }},
        {"conversion errors", [] { return new ConvertErrorDlg; }},
        {"missing files", [] { return new ffMissingFilesdlg; }},
        {"properties", [] { return new FfVideoItemPropertyDlg; }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make());
        auto* ok = dialog->findChild<QPushButton*>("btnOK");
        auto* exportButton = dialog->findChild<QPushButton*>("btnExport");
        ASSERT_TRUE(ok && exportButton);
        // A click that reached Export must not open a real file dialog here.
        QObject::disconnect(exportButton, nullptr, dialog.get(), nullptr);
        QSignalSpy exported(exportButton, &QPushButton::clicked);
        QSignalSpy closed(dialog.get(), &QDialog::finished);
        dialog->show();
        ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->isVisible(); }, 5000));
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_TRUE(exported.isEmpty());
        ASSERT_EQ(closed.count(), 1);
        EXPECT_EQ(closed.front().front().toInt(), int(QDialog::Accepted));
    }
}
