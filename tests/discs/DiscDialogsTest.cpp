/*
 * Checks two disc dialogs without showing them: which DVD mode the first reports as its buttons
 * are set or clicked, and how often the second signals a cancel. The steps build on each other,
 * since each test keeps one dialog throughout.
 */
#include "FfAddDVDProcessingDlg.h"
#include "FfDVDParserModeDlg.h"
#include "ui_FfAddDVDProcessingDlg.h"
#include "ui_FfDVDParserModeDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(DvdModeDialogForm, OffersNavigatorAndParserModesAndRemembersNotToAsk)
{
    FfDVDParserModeDlg dialog;
    Ui::FfDVDParserModeDlg* ui = dialog.form();
    EXPECT_FALSE(ui->radNavMode->isHidden());
    EXPECT_FALSE(ui->radParserMode->isHidden());
    EXPECT_TRUE(ui->rBtnDeepMode->isHidden());
    EXPECT_TRUE(ui->rBtnFastMode->isHidden());
    EXPECT_TRUE(ui->radNavMode->isChecked());
    EXPECT_EQ(dialog.dvdParserMode(), 1);

    const struct
    {
        int last, answer;
    } cases[] = {{2, 2}, {1, 1}, {3, 1}};
    // A remembered mode that is not on offer falls back: 3 is answered with 1, the navigator mode.
    for (const auto& c : cases) {
        dialog.setDefaultMode(c.last);
        EXPECT_EQ(dialog.dvdParserMode(), c.answer) << c.last;
    }
    ui->radParserMode->click();
    EXPECT_FALSE(ui->radNavMode->isChecked());
    EXPECT_EQ(dialog.dvdParserMode(), 2);

    EXPECT_TRUE(dialog.isShowDVDModeSel());
    // A ticked box means not to ask again, so the getter gives the opposite of the box.
    ui->chkBoxHide->click();
    EXPECT_FALSE(dialog.isShowDVDModeSel());
    ui->chkBoxHide->click();
    EXPECT_TRUE(dialog.isShowDVDModeSel());
}

TEST(DiscProgressDialog, CancelAsksEveryTimeAndClosingAfterACancelAsksNoMore)
{
    FfAddDVDProcessingDlg dialog;
    QSignalSpy cancels(&dialog, &FfAddDVDProcessingDlg::userCanceled);
    dialog.setAddDVDProcessingInfo("Loading DVD...");
    EXPECT_EQ(dialog.infoText(), "Loading DVD...");

    // Sent directly, so the test can see whether the dialog accepted the event.
    QCloseEvent first;
    QCoreApplication::sendEvent(&dialog, &first);
    EXPECT_FALSE(first.isAccepted()) << "only the loader's end closes it";
    EXPECT_EQ(cancels.count(), 1);
    QCloseEvent second;
    QCoreApplication::sendEvent(&dialog, &second);
    EXPECT_EQ(cancels.count(), 1);

    dialog.onBtnCancelClicked();
    dialog.reject();
    // One signal from the first close, none from the second, then one each from the button and
    // reject() make 3.
    EXPECT_EQ(cancels.count(), 3);
    EXPECT_TRUE(dialog.isUserCanceled());
    EXPECT_EQ(dialog.result(), 0);
}
