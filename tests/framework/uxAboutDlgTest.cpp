/*
 * Checks the about dialog's texts, line visibility and link handling, then the input dialog's
 * length limit and keyboard answers. Each about test loads the test product into the shared
 * uxProductInfo before it builds a dialog, since the labels take their texts from there. Widgets
 * are looked up by object name, so the tests depend on the names used in the form. Tests that plug
 * in a local TestAffiliate detach it and reload the plain product at their end.
 */
#include "uxAboutDlg.h"
#include "FrameworkTestSupport.h"
#include "uxInputDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Returns null when no label has that name. Callers dereference the result at once, so renaming a
// label crashes a test instead of failing it.
QLabel* label(QWidget& w, const char* name)
{
    return w.findChild<QLabel*>(name);
}
} // namespace

TEST(uxAboutDlgTest, TextsComeFromProductInformation)
{
    loadTestProduct();
    uxProductInfo* info = uxProductInfo::instance();
    uxAboutDlg dialog;
    EXPECT_EQ(label(dialog, "labelProduct")->text(), info->productName());
    EXPECT_EQ(label(dialog, "labelProduct")->text(), QStringLiteral("Video Converter"));
    EXPECT_EQ(label(dialog, "labelVersion")->text(), "Version: " + info->productVersion());
    EXPECT_EQ(label(dialog, "labelVersion_2")->text(), label(dialog, "labelVersion")->text());
    EXPECT_EQ(label(dialog, "labelHomePage")->text(),
              QStringLiteral("HomePage: <a href=\"http://127.0.0.1/home\">http://127.0.0.1/home</a>"));
    EXPECT_EQ(label(dialog, "labelSupport")->text(),
              QStringLiteral("Support: <a href=\"https://127.0.0.1/support\">https://127.0.0.1/support</a>"));
    EXPECT_TRUE(label(dialog, "labelCopyright")->text().contains(info->companyFullName()));
    EXPECT_TRUE(label(dialog, "labelCopyright")->text().contains(info->foundToYear()));
    EXPECT_FALSE(label(dialog, "lblAboutImage")->isHidden());
    EXPECT_EQ(label(dialog, "lblAboutImage")->size(), QSize(476, 138));

    // A colour set after construction has to reach the link texts already built; Qt::red appears
    // in them as #ff0000.
    dialog.setlinkFontColor(Qt::red);
    EXPECT_TRUE(label(dialog, "labelHomePage")->text().contains("style=\"color:#ff0000\""));
    EXPECT_TRUE(label(dialog, "labelSupport")->text().contains("style=\"color:#ff0000\""));

    EXPECT_TRUE(dialog.findChild<QFrame*>("frmVertProductVersion")->isHidden());
    // The second call with the same value must change nothing: the vertical frame stays shown and
    // the horizontal one hidden.
    dialog.setHorzProductVersion(false);
    dialog.setHorzProductVersion(false);
    EXPECT_TRUE(dialog.findChild<QFrame*>("frmHorzProductVersion")->isHidden());
    EXPECT_FALSE(dialog.findChild<QFrame*>("frmVertProductVersion")->isHidden());
}

TEST(uxAboutDlgTest, ControlStatesAndCompanyTitleShapeTheBox)
{
    TestAffiliate affiliate;
    // State 0 acts differently on the two lines: the home address stays as plain text without a
    // link, while the support line disappears.
    affiliate.homeState = 0;
    affiliate.supportState = 0;
    loadTestProduct("Pellaro", &affiliate);
    {
        uxAboutDlg dialog;
        EXPECT_EQ(label(dialog, "labelHomePage")->text(), QStringLiteral("http://127.0.0.1/home"));
        EXPECT_EQ(label(dialog, "labelHomePage")->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label(dialog, "labelSupport")->isHidden());
        EXPECT_TRUE(label(dialog, "lblAboutImage")->isHidden());
        EXPECT_TRUE(label(dialog, "labelCopyright")->text().contains("PellaroSoft"));
    }
    // The flag changes without a product reload, so the next dialog has to ask the affiliate again
    // while it is being built.
    affiliate.onlyShowHomeLink = false;
    {
        uxAboutDlg dialog;
        EXPECT_TRUE(label(dialog, "labelHomePage")->isHidden());
    }
    // The product singleton outlives this local affiliate, so the affiliate is detached before it
    // goes out of scope.
    uxProductInfo::instance()->setAffiliateSource(nullptr);
    loadTestProduct();
}

TEST(uxAboutDlgTest, EmptyAddressesHideTheirLines)
{
    TestAffiliate affiliate;
    // The product is loaded without addresses here. An empty address must hide its line both where
    // state 0 would show plain text and in state 2.
    for (int homeState : {2, 0}) {
        affiliate.homeState = homeState;
        loadTestProduct("VConv", &affiliate, false);
        uxAboutDlg dialog;
        EXPECT_TRUE(label(dialog, "labelHomePage")->isHidden()) << homeState;
        EXPECT_TRUE(label(dialog, "labelSupport")->isHidden()) << homeState;
        EXPECT_FALSE(label(dialog, "labelCopyright")->isHidden()) << homeState;
    }
    uxProductInfo::instance()->setAffiliateSource(nullptr);
    loadTestProduct();
    uxAboutDlg dialog;
    EXPECT_FALSE(label(dialog, "labelHomePage")->isHidden());
    EXPECT_FALSE(label(dialog, "labelSupport")->isHidden());
}

TEST(uxAboutDlgTest, LinksOpenOnlyWebAddressesAndAddressesAreEscaped)
{
    UrlCatcher catcher;
    loadTestProduct();
    uxAboutDlg dialog;
    // The signal is emitted directly, so no click has to hit the link text. Of the three addresses
    // only the http one may reach the catcher, hence a count of 1.
    emit label(dialog, "labelHomePage")->linkActivated("http://127.0.0.1/home");
    emit label(dialog, "labelSupport")->linkActivated("javascript:alert(1)");
    emit label(dialog, "labelSupport")->linkActivated("file:///etc/passwd");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl("http://127.0.0.1/home"));
    // The address is escaped both inside href and as visible text, so its quote cannot end the
    // attribute. An invalid colour adds no style attribute.
    EXPECT_EQ(uxAboutDlg::linkHtml("http://a/\"><b>x", QColor()),
              QStringLiteral(" <a href=\"http://a/&quot;&gt;&lt;b&gt;x\">http://a/&quot;&gt;&lt;b&gt;x</a>"));
}

TEST(uxInputDialogTest, LengthLimitReturnAndEscape)
{
    uxInputDialog dialog;
    dialog.setLabelText("Name");
    dialog.setMaxInputLength(5);
    // With a limit of 5 the text set from code is cut as well, from eight characters to abcde.
    dialog.setTextValue("abcdefgh");
    EXPECT_EQ(dialog.textValue(), QStringLiteral("abcde"));
    EXPECT_EQ(dialog.labelText(), QStringLiteral("Name"));

    auto* edit = dialog.findChild<QLineEdit*>("editValue");
    // exec() blocks, so the key press is queued first and delivered by the dialog's own event
    // loop.
    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &ret);
    });
    EXPECT_EQ(dialog.exec(), 1);

    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &esc);
    });
    EXPECT_EQ(dialog.exec(), 0);
    // Escape changes the answer to 0 but leaves the entered text as it was.
    EXPECT_EQ(dialog.textValue(), QStringLiteral("abcde"));
}
