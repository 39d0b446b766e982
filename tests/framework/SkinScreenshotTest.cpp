/*
 * Shows windows and controls under the Default skin, saves a picture of each and checks colours,
 * masks and sizes against what the skin should give. The fixture selects the skin and loads the
 * product information before each test, and clears the application's style sheet after it. The
 * tests share a pattern: build the widget, show it, let the pending events run, grab it into an
 * image and read single pixels. Those reads use widget coordinates as image coordinates, which
 * holds at a device pixel ratio of 1.
 */
#include "FrameworkTestSupport.h"
#include "uxAboutDlg.h"
#include "uxMacTitleBar.h"
#include "uxMainWindowBase.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Screenshots land beside the test program, to be looked at after a run.
QString shotPath(const QString& name)
{
    // The directory is made on demand, and a later run overwrites the pictures of the one before.
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
}

// A skip in SetUp also keeps the test body from running, so a tree without the skin gives skipped
// tests and not failed ones.
class SkinScreenshotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        uxSrcMgr* resources = uxSrcMgr::instance();
        if (!resources->isSkinInstalled("Default"))
            GTEST_SKIP() << "the Default skin is not in the built tree";
        resources->setCurrentSkin("Default");
        loadTestProduct();
    }
    // The style sheet belongs to the whole application and would otherwise still apply to later
    // tests in the same process.
    void TearDown() override { qApp->setStyleSheet(QString()); }
};

} // namespace

TEST_F(SkinScreenshotTest, MessageBoxUnderTheDefaultSkin)
{
    uxMessageBox box;
    box.setMsgTitle("Video Converter");
    box.setLabelInfo("The file could not be read. Choose another file or check that the disc is inserted.");
    box.setIcon(uxMessageBox::Warning);
    box.setButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box.setDefaultButton(QDialogButtonBox::Ok);
    box.adjustSize();
    box.show();
    // Lets the events caused by show() be handled, so that layout and styling have settled before
    // anything is measured or grabbed.
    QCoreApplication::processEvents();

    // The skin reached the frame, the icons and the title bar.
    EXPECT_EQ(box.widgetFrame()->maskMargin(), QStringLiteral("6,6,6,6"));
    EXPECT_FALSE(box.iconWarning().isNull());
    EXPECT_FALSE(box.mask().isEmpty());
    EXPECT_GE(box.widgetFrame()->titleBar()->height(), 28);

    const QImage shot = box.grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("messagebox")));
    const QWidget* band = box.findChild<QWidget*>("frmButtonBoxBackGround");
    // A point 5 pixels from the band's left edge at half its height, translated to the box because
    // the picture covers the whole box.
    const QPoint inBand = band->mapTo(&box, QPoint(5, band->height() / 2));
    EXPECT_EQ(shot.pixelColor(inBand), QColor("#eceef1"));
    // The window's corners are cut away by the mask.
    EXPECT_FALSE(box.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(box.mask().contains(QPoint(box.width() / 2, box.height() / 2)));
}

TEST_F(SkinScreenshotTest, AboutDialogUnderTheDefaultSkin)
{
    uxAboutDlg dialog;
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.linkFontColor(), QColor("#2f80ed"));
    const QImage shot = dialog.grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("about")));
    // ReturnByValue gives a QPixmap and not a pointer, so a label without a picture yields a null
    // pixmap that can be tested directly.
    EXPECT_FALSE(dialog.findChild<QLabel*>("lblAboutImage")->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(SkinScreenshotTest, MainWindowBaseUnderTheDefaultSkin)
{
    uxMainWindowBase window;
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* client = new QFrame(&window);
    client->setObjectName("uxMainWindowClient");
    auto* inner = new QVBoxLayout(client);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(client);
    inner->addWidget(bar);
    // The stretch keeps the space under the menu bar empty, so the colour sample near the bottom,
    // at (240, 220) in a window of 480 by 240, meets the background and no other widget.
    inner->addStretch();
    outer->addWidget(client);
    // The menus are added before the bar is handed to postCreateDerivedMainWindow.
    window.appendStandardMenus(bar);
    window.postCreateDerivedMainWindow(true, true, bar);
    window.resize(480, 240);
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(window.LinkDefaultColor(), QColor("#2f80ed"));
    // The bar must still belong to this window after the base class has been given it.
    EXPECT_EQ(bar->window(), &window);
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("mainwindowbase")));
    // The background frame paints the skin's window colour below the menus.
    EXPECT_EQ(shot.pixelColor(window.width() / 2, window.height() - 20), QColor("#f4f5f7"));
}

TEST_F(SkinScreenshotTest, DropDownArrowsAreTheSkinsPictures)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Shared by both tool buttons, which do not take ownership of it.
    QMenu menu;
    menu.addAction("Add Folder");
    struct Case
    {
        QWidget* widget;
        QRect arrowArea;
        QColor stroke;
    };
    QList<Case> cases;
    for (bool enabled : {true, false}) {
        auto* combo = new QComboBox(&window);
        combo->addItems({"MP4 Video (H.264)", "WebM Video"});
        combo->setEnabled(enabled);
        layout->addWidget(combo);
        auto* button = new QToolButton(&window);
        button->setText("Add File");
        button->setMenu(&menu);
        // This mode gives the button a separate arrow part, which is the area measured below.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setEnabled(enabled);
        layout->addWidget(button);
        const QColor stroke(enabled ? "#4a525c" : "#c0c5cc");
        // The arrow area stays empty for now, because it is known only once the window has been
        // shown and laid out.
        cases << Case{combo, QRect(), stroke} << Case{button, QRect(), stroke};
    }
    window.resize(260, 160);
    window.show();
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(shotPath("dropdowns")));

    for (Case& c : cases) {
        if (auto* combo = qobject_cast<QComboBox*>(c.widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            c.arrowArea =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        } else {
            QStyleOptionToolButton option;
            option.initFrom(c.widget);
            // initFrom fills in just the fields common to all style options, such as rectangle,
            // state and palette. The style needs these features to set aside a menu part.
            option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
            option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
            c.arrowArea = c.widget->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                            QStyle::SC_ToolButtonMenu, c.widget);
        }
        const QString what = QString("%1 %2").arg(c.widget->metaObject()->className(),
                                                  c.widget->isEnabled() ? "enabled" : "disabled");
        // With an empty area the scan below would read no pixel and leave the colour at white.
        ASSERT_FALSE(c.arrowArea.isEmpty()) << what.toStdString();
        // The darkest pixel of the drop-down part is the arrow picture's
        // stroke; the window's shot, since the button's own background is
        // transparent.
        const QRect area = c.arrowArea.translated(c.widget->mapTo(&window, QPoint(0, 0)));
        QColor darkest(Qt::white);
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // inclusive comparisons.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(shot.pixel(x, y)) < qGray(darkest.rgb()))
                    darkest = shot.pixelColor(x, y);
        // The tolerance allows for smoothed edges yet keeps the two states apart: an enabled
        // stroke has red 74 and accepts 50 to 98, a disabled one has red 192 and accepts 168 to
        // 216.
        EXPECT_LE(qAbs(darkest.red() - c.stroke.red()), 24)
            << what.toStdString() << " " << darkest.name().toStdString();
        EXPECT_LE(qAbs(darkest.green() - c.stroke.green()), 24) << what.toStdString();
        EXPECT_LE(qAbs(darkest.blue() - c.stroke.blue()), 24) << what.toStdString();
    }
}

// Compares pictures of the indicator alone: disabled and checked must differ visibly both from
// disabled and unchecked and from enabled and checked.
TEST_F(SkinScreenshotTest, ADisabledRadioButtonStillShowsWhetherItIsChosen)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    struct Radio
    {
        bool enabled, checked;
        QRadioButton* button;
    };
    Radio radios[] = {{false, true, nullptr}, {false, false, nullptr}, {true, true, nullptr}};
    for (Radio& r : radios) {
        r.button = new QRadioButton("Anaglyph");
        // Radio buttons with the same parent exclude each other by default, so checking the third
        // would uncheck the first and spoil the comparison.
        r.button->setAutoExclusive(false);
        r.button->setChecked(r.checked);
        r.button->setEnabled(r.enabled);
        layout->addWidget(r.button);
    }
    page.show();
    QCoreApplication::processEvents();

    // Grabs just the rectangle the style assigns to the indicator, so label text cannot add
    // differences. Converting to RGB32 leaves alpha out of the comparison.
    const auto indicator = [](QRadioButton* b) {
        QStyleOptionButton option;
        option.initFrom(b);
        const QRect r = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b);
        return b->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Counts the unequal pixels in the area both images cover. A null image has no pixels and
    // gives 0, which fails the checks below.
    const auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < qMin(a.height(), b.height()); ++y)
            for (int x = 0; x < qMin(a.width(), b.width()); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    const QImage disabledChecked = indicator(radios[0].button);
    const QImage disabledUnchecked = indicator(radios[1].button);
    const QImage enabledChecked = indicator(radios[2].button);
    ASSERT_FALSE(disabledChecked.isNull());
    disabledChecked.save(shotPath("radio_disabled_checked"));
    EXPECT_GT(differing(disabledChecked, disabledUnchecked), 20) << "the choice is lost when disabled";
    EXPECT_GT(differing(disabledChecked, enabledChecked), 20) << "a disabled choice looks greyed";
}
