#include "ControlWords.h"
#include "FfCheckBoxHeaderView.h"
#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "FfProfileModelItem.h"
#include "FfProfileView.h"
#include "FfVideoControlBar.h"
#include "FfVideoForm.h"
#include "FfVideoView.h"
#include "ListTestSupport.h"
#include "MainWindow.h"
#include "TestEnv.h"
#include "XServer.h"
#include "ui_FfProfileView.h"
#include "ui_FfVideoForm.h"
#include "ui_MainWindow.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStandardPaths>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

const char kScreenChild[] = "VC_WORDS_AT_DEFAULT_SIZE_CHILD";

// The main window as a newcomer first meets it: the shipped product, skin and
// catalogue, at the size it opens with, in each language.
class WordsAtDefaultSize : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kScreenChild))
            GTEST_SKIP() << "runs as a child process on a screen of the size users have";
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ListTestSupport::useTreeResources();
        uxSrcMgr* resources = uxSrcMgr::instance();
        uxProductInfo::instance()->parseProductExtendInfoContent(resources->productExtendInfoContent());
        resources->setCurrentSkin("Default");
        resources->setCurrentLanguage(GetParam());
        ASSERT_EQ(resources->currentLanguage(), GetParam());
        window = std::make_unique<MainWindow>();
        window->adjustSize();
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        uxSrcMgr::instance()->setCurrentLanguage("en");
        qApp->setStyleSheet(QString());
        uxSrcMgr::setResourcesPathOverride(QString());
    }

    std::unique_ptr<MainWindow> window;
};

// Room for the text on the face of the profile box, as its style lays it out.
int faceRoom(FfProfileBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.iconSize = box->iconSize();
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    return field.width() - 2 - box->iconSize().width() - 4;
}

// A name shows whole, unless the window at its opening size leaves the box
// less than it asks for; the tool tip always holds the whole name.
// The width a header section gives its label, as the skinned style lays it out.
int headerLabelWidth(QHeaderView* header, int logical)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = logical;
    option.rect = QRect(0, 0, header->sectionSize(logical), header->height());
    option.text = header->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
}

TEST_P(WordsAtDefaultSize, TheProfileBoxShowsEveryShippedProfileWhole)
{
    FfProfileBox* box = window->ui()->cmbProfile;
    FfProfileModel* catalogue = window->profileModel();
    const QModelIndex all = catalogue->index(0, 0, QModelIndex());
    ASSERT_GT(catalogue->rowCount(all), 10);
    const bool squeezed = box->width() < box->sizeHint().width();
    if (QString(GetParam()) == "en") {
        EXPECT_FALSE(squeezed) << "the window opens wide enough for the box";
    }
    const int room = faceRoom(box);
    for (int row = 0; row < catalogue->rowCount(all); ++row) {
        const QModelIndex profile = catalogue->index(row, 0, all);
        box->setCurrentItemIndex(profile);
        const QString name = profile.data(Qt::DisplayRole).toString();
        if (!squeezed) {
            EXPECT_LE(box->fontMetrics().horizontalAdvance(name), room) << name.toStdString() << " is cut";
        }
        EXPECT_EQ(box->toolTip(), name);
    }
}

TEST_P(WordsAtDefaultSize, TheProfilePopupShowsNamesWholeAndLabelsItsSearchField)
{
    FfProfileBox* box = window->ui()->cmbProfile;
    QTest::mouseClick(box, Qt::LeftButton);
    FfProfileView* popup = box->profileView();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    Ui::FfProfileView* ui = popup->ui();
    FfProfileModel* catalogue = window->profileModel();

    QFont bold = ui->lstItem->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics plainMetrics(ui->lstItem->font());
    for (int g = 0; g < catalogue->rowCount(QModelIndex()); ++g) {
        const QModelIndex group = catalogue->index(g, 0, QModelIndex());
        FfProfileModelItem* groupItem = catalogue->modelItemByModelIndexID(int(group.internalId()));
        const int groupText = groupItem->icon().width() + 10 +
                              boldMetrics.horizontalAdvance(groupItem->name()) +
                              catalogue->moreIcon().width();
        EXPECT_LE(groupText, ui->lstGroup->viewport()->width())
            << groupItem->name().toStdString() << " is cut";
        for (int p = 0; p < catalogue->rowCount(group); ++p) {
            FfProfileModelItem* item =
                catalogue->modelItemByModelIndexID(int(catalogue->index(p, 0, group).internalId()));
            const int text = item->iconLarge().width() + 10 +
                             qMax(boldMetrics.horizontalAdvance(item->name()),
                                  plainMetrics.horizontalAdvance(item->description()));
            EXPECT_LE(text, ui->lstItem->viewport()->width()) << item->name().toStdString() << " is cut";
        }
    }
    EXPECT_FALSE(ui->editSearch->placeholderText().isEmpty())
        << "the search field stands empty and unlabelled";
    EXPECT_TRUE(ControlWords::silentControls(popup).isEmpty())
        << ControlWords::silentControls(popup).join("\n").toStdString();
    box->hidePopup();
}

TEST_P(WordsAtDefaultSize, TheReportHeadersShowTheirTextsWhole)
{
    FfVideoForm* form = window->videoForm();
    FfVideoView* view = form->ui()->ffVideoView;
    ASSERT_EQ(view->viewMode(), FfVideoView::ReportMode);
    ASSERT_TRUE(ListTestSupport::addFiles(form->ffVideoModel(), ListTestSupport::clips().mid(0, 1),
                                          {window->profileModel()->defaultIndex()}));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->isVisible());
    QHeaderView* header = view->header();
    int shown = 0;
    int sum = 0;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        ++shown;
        sum += header->sectionSize(logical);
        const QString text = view->model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(text), headerLabelWidth(header, logical))
            << text.toStdString() << " is cut";
    }
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(sum, view->viewport()->width()) << "the columns fill the list without scrolling";
}

// The top row's last button shows its text whole, its border and margin
// around it, at the window's opening size and at its smallest.
TEST_P(WordsAtDefaultSize, TheApplyToAllButtonShowsItsTextWhole)
{
    QToolButton* button = window->ui()->btnProfileApplyToAll;
    const int text = button->fontMetrics().horizontalAdvance(button->text());
    for (const bool smallest : {false, true}) {
        SCOPED_TRACE(smallest ? "at the window's smallest size" : "at its opening size");
        if (smallest) {
            window->resize(window->minimumSizeHint());
            QCoreApplication::processEvents();
        }
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_LE(text, button->contentsRect().width()) << button->text().toStdString() << " is cut";
    }
}

// Every button, field and tab of the main window and of the full-screen
// preview bar says what it is to a screen reader, and every tool button has
// a tool tip.
TEST_P(WordsAtDefaultSize, EveryControlOfTheWindowSaysWhatItIs)
{
    EXPECT_TRUE(ControlWords::silentControls(window.get()).isEmpty())
        << ControlWords::silentControls(window.get()).join("\n").toStdString();
    FfVideoControlBar bar;
    EXPECT_TRUE(ControlWords::silentControls(&bar).isEmpty())
        << ControlWords::silentControls(&bar).join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, WordsAtDefaultSize, testing::Values("en", "de"));

} // namespace

// The window's opening size depends on the screen: the tests above run on one
// of the size the program was tried on, and the top row's button also on the
// smaller screen the README names.
TEST(WordsAtDefaultSizeOnAScreen, Run)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    const struct
    {
        const char* screen;
        const char* filter;
        const char* passed;
    } screens[] = {
        {"1600x1000x24", "Languages/WordsAtDefaultSize.*", "[  PASSED  ] 10 tests"},
        {"1280x800x24", "Languages/WordsAtDefaultSize.TheApplyToAllButtonShowsItsTextWhole/*",
         "[  PASSED  ] 2 tests"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        XServer x;
        ASSERT_TRUE(x.start(s.screen));
        QString log;
        const int code = TestEnv::run(
            QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + s.filter}, &log,
            240000, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), QString(kScreenChild) + "=1"});
        EXPECT_EQ(code, 0) << log.toStdString();
        EXPECT_TRUE(log.contains(s.passed)) << log.toStdString();
    }
}
