/*
 * Tests a font chooser on two levels. The FontMatching tests pass literal names and lists to the
 * functions that parse a font name and pick a family, style or size row, so they do not depend on
 * installed fonts. The FontDialogTest ones build real dialogs from a starting font and follow it
 * through the lists, the size field, the effect boxes and the sample to the signals. Those need
 * the DejaVu families and are skipped without them.
 */
#include "FontMatching.h"
#include "SkinnedWindowTest.h"
#include "WidgetTestHelpers.h"
#include "uxFontDialog.h"
#include "uxFontListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace WidgetTest;

namespace {

class FontDialogTest : public SkinnedWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; a skip raised further down keeps the test body from
        // running.
        SkinnedWindowTest::SetUp();
        const QStringList families = QFontDatabase().families();
        if (!families.contains("DejaVu Sans") || !families.contains("DejaVu Serif"))
            GTEST_SKIP() << "the DejaVu fonts are needed";
    }
};

QString styleOf(const QFont& wanted)
{
    uxFontDialog dialog(wanted);
    return dialog.styleList()->currentText();
}

} // namespace

TEST(FontMatching, ParsesFamilyAndFoundry)
{
    struct Case
    {
        const char* name;
        const char* family;
        const char* foundry;
    } cases[] = {
        {"times new roman [adobe]", "Times New Roman", "Adobe"},
        {"times new roman", "Times New Roman", ""},
        {"courier[bitstream inc]", "Courier", "Bitstream Inc"},
        {"DejaVu Sans", "DejaVu Sans", ""},
        {"odd ] name [", "Odd ] Name [", ""},
        {"[x]", "", "X"},
        {"", "", ""},
        {"a  b\tc", "A  B\tC", ""},
    };
    // Words get a capital first letter while the rest is left alone (DejaVu keeps its V), and runs
    // of blanks survive. A [ with no ] after it leaves the whole text as the family.
    for (const Case& c : cases) {
        // Both outputs start filled, so a case expecting an empty string proves that the function
        // overwrites them.
        QString foundry = "stale";
        QString family = "stale";
        uxFontDialog::parseFontName(c.name, foundry, family);
        EXPECT_EQ(family, QString(c.family)) << c.name;
        EXPECT_EQ(foundry, QString(c.foundry)) << c.name;
    }
}

TEST(FontMatching, PicksTheFamilyRow)
{
    const QStringList families = {"Arial [Monotype]", "Helvetica",  "Sans",
                                  "Zeta [One]",       "Zeta [Two]", "Fixed"};
    struct Case
    {
        const char* wanted;
        const char* lastResort;
        const char* application;
        int row;
    } cases[] = {
        {"Zeta [Two]", "Fixed", "Helvetica", 4},
        {"zeta [two]", "Fixed", "Helvetica", 4},
        // Same name, no such foundry: the first of that name, never a fallback before it.
        {"Zeta [Three]", "Fixed", "Helvetica", 3},
        {"Zeta", "Fixed", "Sans", 3},
        {"Arial", "Fixed", "Sans", 0},
        {"Unknown", "Fixed", "Sans", 2},
        {"Unknown", "Fixed", "Nothing", 5},
        {"Unknown", "Nothing", "Nothing", -1},
    };
    // The order tried is the name with its foundry, the name alone, the application's family, then
    // the last resort, although the last resort comes before the application in the arguments. So
    // Unknown gives Sans in row 2 ahead of Fixed in row 5.
    for (const Case& c : cases)
        EXPECT_EQ(FontMatching::familyRow(families, c.wanted, c.lastResort, c.application), c.row)
            << c.wanted;
    EXPECT_EQ(FontMatching::familyRow({}, "Sans", "Sans", "Sans"), -1);
}

TEST(FontMatching, PicksTheStyleAndSizeRows)
{
    const QStringList sans = {"Oblique", "Bold", "Book", "Bold Oblique"};
    const QStringList roman = {"Italic", "Roman", "Medium"};
    const QStringList serif = {"Book", "Bold", "Italic", "Bold Italic"};
    struct Case
    {
        const QStringList* styles;
        const char* wanted;
        int row;
    } cases[] = {
        {&sans, "Bold Italic", 3}, {&sans, "Italic", 0},  {&serif, "Oblique", 2}, {&serif, "Bold Oblique", 3},
        {&sans, "Bold", 1},        {&sans, "Light", 0},   {&sans, "", 0},         {&serif, "Light Italic", 0},
        {&sans, "Normal", 2},      {&serif, "Normal", 0}, {&roman, "Regular", 1}, {&roman, "Light", 0},
    };
    // Italic and Oblique replace each other when the exact name is absent, and Normal or Regular
    // finds Book or Roman. Other unmatched names fall to row 0: Light on sans gives Oblique rather
    // than Book, and Light Italic on serif gives Book rather than Italic.
    for (const Case& c : cases)
        EXPECT_EQ(FontMatching::styleRow(*c.styles, c.wanted), c.row) << c.wanted;
    EXPECT_EQ(FontMatching::styleRow({}, "Bold"), -1);

    const QList<int> sizes = {8, 9, 10, 12, 72};
    EXPECT_EQ(FontMatching::sizeRow(sizes, 0), 0);
    // The first size not below the wanted one is taken, so 11 gives 12 in row 3. Above 72 the last
    // row stands in, and an empty list gives -1.
    EXPECT_EQ(FontMatching::sizeRow(sizes, 11), 3);
    EXPECT_EQ(FontMatching::sizeRow(sizes, 12), 3);
    EXPECT_EQ(FontMatching::sizeRow(sizes, 100), 4);
    EXPECT_EQ(FontMatching::sizeRow({}, 10), -1);
}

TEST_F(FontDialogTest, ItalicAndObliqueStandForEachOther)
{
    EXPECT_EQ(styleOf(QFont("DejaVu Sans", 12, QFont::Bold, true)), QStringLiteral("Bold Oblique"));
    QFont serif("DejaVu Serif", 12);
    serif.setStyleName("Oblique");
    EXPECT_EQ(styleOf(serif), QStringLiteral("Italic"));
    QFont unknown("DejaVu Serif", 12);
    unknown.setStyleName("Hairline");
    // The expected text is read from a second dialog, so the test need not know which style the
    // family lists first.
    EXPECT_EQ(styleOf(unknown), uxFontDialog(unknown).styleList()->text(0));
    // A plain font gets the family's regular style, wherever the family lists it.
    EXPECT_EQ(styleOf(QFont("DejaVu Sans", 12)), QStringLiteral("Book"));
}

TEST_F(FontDialogTest, ASizeAboveEveryListedOneSelectsTheLast)
{
    uxFontDialog dialog(QFont("DejaVu Sans", 500));
    uxFontListView* sizes = dialog.sizeList();
    ASSERT_GT(sizes->count(), 0);
    EXPECT_EQ(sizes->currentItem(), sizes->count() - 1);
    EXPECT_EQ(dialog.familyList()->currentText(), QStringLiteral("DejaVu Sans"));
    // DejaVu scales smoothly, so the wanted size stays in the edit and the sample.
    EXPECT_EQ(dialog.sizeEdit()->text(), QStringLiteral("500"));
    EXPECT_EQ(dialog.currentFont().pointSize(), 500);
    EXPECT_EQ(dialog.currentFont().family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(FontDialogTest, IsAFixedSquareOf500)
{
    uxFontDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(500, 500));
    EXPECT_EQ(dialog.minimumSize(), QSize(500, 500));
    EXPECT_EQ(dialog.maximumSize(), QSize(500, 500));
    EXPECT_EQ(dialog.familyList()->currentItem(), 0);
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("sampleEdit")->text().isEmpty());
    const int systems = dialog.writingSystemCombo()->count();
    EXPECT_GT(systems, 1);
    EXPECT_LE(systems, 34);
    EXPECT_EQ(dialog.writingSystemCombo()->itemText(0), QFontDatabase::writingSystemName(QFontDatabase::Any));
}

TEST_F(FontDialogTest, TypedSizesAndEffectsReachTheSample)
{
    uxFontDialog dialog(QFont("DejaVu Serif", 12));
    dialog.show();
    QSignalSpy changed(&dialog, &uxFontDialog::currentFontChanged);
    dialog.sizeEdit()->setText("19");
    EXPECT_EQ(dialog.currentFont().pointSize(), 19);
    // The underline box is the second check box in child order; adding another ahead of it would
    // shift this index.
    dialog.findChildren<QCheckBox*>().at(1)->click();
    EXPECT_TRUE(dialog.currentFont().underline());
    EXPECT_EQ(changed.count(), 2);

    // exec blocks in its own event loop, so the click is queued beforehand and runs inside it.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    dialog.exec();
    // Cancelling leaves selectedFont at a default QFont while currentFont keeps the edits.
    EXPECT_EQ(dialog.selectedFont(), QFont());
    // The skin's font size for every widget neither changes the chosen font nor hides it in the sample.
    EXPECT_EQ(dialog.currentFont().pointSize(), 19);
    auto* sample = dialog.findChild<QLineEdit*>("sampleEdit");
    // Polishing applies any outstanding style sheet, so font() then reports what the sample is
    // drawn with.
    sample->ensurePolished();
    EXPECT_EQ(sample->font().pointSize(), 19);
    EXPECT_EQ(sample->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(sample->font().underline());

    QSignalSpy selected(&dialog, &uxFontDialog::fontSelected);
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.selectedFont(), dialog.currentFont());
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(FontDialogTest, ScreenshotUnderTheDefaultSkin)
{
    if (!hasDefaultSkin())
        GTEST_SKIP() << "the Default skin is not in the built tree";
    uxFontDialog dialog(QFont("DejaVu Sans", 14));
    dialog.show();
    QCoreApplication::processEvents();
    const QImage shot = screenshot(&dialog, "fontdialog");
    EXPECT_EQ(shot.size(), QSize(500, 500));
    // More than 20 colours rules out a blank or plainly filled picture.
    EXPECT_GT(distinctColours(shot), 20);
}
