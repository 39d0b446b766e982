/*
 * Opens the clip, edit and basic edit dialogs under the Default skin on a real clip and measures
 * what is on screen. The fixture builds one probed entry in a model, and its open functions return
 * a dialog only once it is loaded and shown. The tests then resize it, switch its pages or press
 * its buttons, let the event loop run so that layout and painting catch up, and read geometry,
 * pixels or captions. Where a main window is the parent, it has to outlive the dialog.
 */
#include "AdvancedEditorSupport.h"
#include "ControlWords.h"
#include "FfEditDialogVideoView.h"
#include "FfTrimEditDialog.h"
#include "FfVideoEditDialog.h"
#include "FfVideoEditDlg.h"
#include "FfVideoEditorEx.h"
#include "FfVideoItem.h"
#include "LabelInk.h"
#include "MediaFixtures.h"
#include "SegmentTestSupport.h"
#include "TestEnv.h"
#include "ui_FfVideoEditorEx.h"
#include "uxSrcMgr.h"
#include "uxTrimSeekingBar.h"
#include "uxVideoViewer.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The editors as the user meets them: under the Default skin, with a real
// source, shown at the size they pick for themselves and at a larger one.
class EditorLayout : public testing::Test
{
protected:
    // The skin goes on before any dialog is made, and the entry is probed from a clip that exists
    // on disk, so the dialogs open with real frames and a real duration.
    void SetUp() override
    {
        uxSrcMgr::instance()->setCurrentSkin("Default");
        // Without a style sheet the tests would measure plain Qt widgets, so an empty skin stops
        // the test here.
        ASSERT_FALSE(qApp->styleSheet().isEmpty());
        // The pictures hold still: a preview that starts by itself draws new
        // frames between two looks at the window.
        setAutoPreview(false);
        TestCatalogue::Spec mp4;
        mp4.width = 320;
        mp4.height = 240;
        profile = catalogue.add(mp4);
        catalogue.setDefaultIndex(profile);
        model.setShownColumns(TestVideoModel::allColumns);
        const QString clip = TestEnv::newDir("layout") + "/clip.mp4";
        ASSERT_TRUE(MediaFixtures::makeClip(clip));
        entry = probedEntry(&model, clip, profile);
        ASSERT_TRUE(model.appendItems({entry}));
    }
    // The style sheet belongs to the whole application, so it is taken off again or it would reach
    // the tests that run after this one.
    void TearDown() override { qApp->setStyleSheet(QString()); }

    std::unique_ptr<FfTrimEditDialog> openClip(QWidget* parent = nullptr)
    {
        auto d = std::make_unique<FfTrimEditDialog>(parent);
        // EXPECT and not ASSERT, as in the other open functions: a googletest ASSERT returns
        // without a value and so cannot be used in a function that returns one.
        EXPECT_TRUE(d->init(model.itemIndex(entry, 0)));
        d->adjuestDlgSizeAndShow(nullptr);
        EXPECT_TRUE(SegmentTestSupport::waitUntilReady(d.get()));
        return d;
    }
    std::unique_ptr<FfVideoEditDlg> openBasic(QWidget* parent)
    {
        auto d = std::make_unique<FfVideoEditDlg>(parent);
        d->setPreviewVolume(true, 50);
        d->Init(model.itemIndex(entry, 0), FfVideoEditDlg::TabEffect);
        EXPECT_TRUE(d->isLoaded());
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    // Waits for two things in turn: the editor has taken the entry, and it shows the page asked
    // for. Before that, the controls and their geometry may still be those of another state.
    std::unique_ptr<FfVideoEditDialog> openEdit(int page, QWidget* parent = nullptr)
    {
        auto d = std::make_unique<FfVideoEditDialog>(parent);
        EXPECT_TRUE(d->init(&model, model.itemIndex(entry, 0), page));
        d->adjuestDlgSizeAndShow(nullptr);
        EXPECT_TRUE(waitUntil([&] { return d->editor()->item() == entry; }));
        EXPECT_TRUE(waitUntil([&] { return d->editor()->currentEditPage() == page; }));
        return d;
    }

    // The model is given the catalogue's address, so the catalogue is declared first. Members are
    // destroyed in reverse order, and the model is gone before the catalogue.
    TestCatalogue catalogue;
    QModelIndex profile;
    TestVideoModel model{&catalogue};
    FfVideoItem* entry = nullptr;
};

// Larger than the dialog's own size by this much, as a user's screen allows.
const QSize kGrowth(240, 200);

// A resize leaves the layouts to be worked out by posted events. Without running them, the checks
// that follow would read the geometry of the old size.
void settle(QWidget* dialog, const QSize& size)
{
    dialog->resize(size);
    QCoreApplication::processEvents();
}

// The label shows its whole text, inside its parent and clear of the
// window's edges, where the window's rounded mask and border cut.
void expectFullyVisible(const QLabel* label, const QWidget* window)
{
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
    // The text is measured in the label's own font against the area inside its margins, so a text
    // that is cut off fails even when the label itself lies within its parent.
    EXPECT_LE(textWidth, label->contentsRect().width()) << label->objectName().toStdString();
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()))
        << label->objectName().toStdString();
    // The label's position is relative to its parent, which may be nested several levels deep, so
    // it is mapped to the window before it is held against the window's edges.
    const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
    EXPECT_GE(inWindow.left(), 4) << label->objectName().toStdString();
    // QRect::right() is the last column inside the rectangle, so this leaves four columns free: in
    // a window 400 wide the label may end at 395, and 396 to 399 stay clear. The left check leaves
    // columns 0 to 3 free.
    EXPECT_LE(inWindow.right(), window->width() - 5) << label->objectName().toStdString();
}

// A widget may be two pixels wider than its size hint. More than that means the layout has handed
// it spare width that should go to the bar.
void expectNaturalWidth(const QWidget* w)
{
    EXPECT_LE(w->width(), w->sizeHint().width() + 2) << w->objectName().toStdString();
}

void expectUsableVolume(const QSlider* volume)
{
    EXPECT_GE(volume->width(), 60) << "the volume slider is too cramped to drag";
}

TEST_F(EditorLayout, ClipDialogGivesTheSpareWidthToTheTrimBarAndTheSpareHeightToThePicture)
{
    std::unique_ptr<FfTrimEditDialog> d = openClip();
    auto* bar = d->findChild<uxTrimSeekingBar*>("trimSeekingBar");
    auto* row = d->findChild<QWidget*>("frmSeekBarBackGround");
    auto* picture = d->findChild<uxVideoViewer*>("wdgOrgVideo");
    auto* pieces = d->findChild<QLabel*>("labelPiecesInfo");
    ASSERT_TRUE(bar && row && picture && pieces);

    const QSize natural = d->size();
    // Taken at the dialog's own size. The loop ends at the larger size, so the check after it
    // compares the two heights: of 200 rows added, at least 120 must have gone to the picture.
    const int pictureHeight = picture->height();
    for (const QSize& size : {natural, natural + kGrowth}) {
        SCOPED_TRACE(testing::Message() << "dialog " << size.width() << "x" << size.height());
        settle(d.get(), size);
        // The bar needs three fifths of its row at both sizes, so it must have the largest share
        // already when the dialog opens and not only after it has grown.
        EXPECT_GE(bar->width(), 0.6 * row->width()) << bar->width() << " of " << row->width();
        for (const char* name : {"labelCurrentTime", "labelSlash", "labelTotalTime"})
            expectNaturalWidth(d->findChild<QLabel*>(name));
        expectFullyVisible(pieces, d.get());
        expectUsableVolume(d->findChild<QSlider*>("previewVolume"));
    }
    EXPECT_GE(picture->height() - pictureHeight, 0.6 * kGrowth.height())
        << "the picture takes most of the added height";
}

struct EditPageCase
{
    int page;
    bool original; // the source preview is shown beside the output's
};

class EditorLayoutPages : public EditorLayout, public testing::WithParamInterface<EditPageCase>
{
};

// Runs once for each page in the list below. Where the source is shown too, both previews must
// have the same height and widths within a tenth of each other; otherwise the output's preview
// must take nine tenths of the width by itself.
TEST_P(EditorLayoutPages, EditDialogGivesTheSpareWidthToThePlayBarAndTheSpareHeightToThePreviews)
{
    std::unique_ptr<FfVideoEditDialog> d = openEdit(GetParam().page);
    Ui::FfVideoEditorEx* ui = d->editor()->form();
    const QRect content = d->editor()->layout()->contentsRect();
    auto* tree = d->findChild<FfEditDialogVideoView*>("videoItemView");
    // Checked before anything is measured, because the parameter decides which set of width rules
    // the loop applies.
    ASSERT_EQ(ui->frmOrgVideoViewer->isVisible(), GetParam().original);

    const QSize natural = d->size();
    const int outputHeight = ui->frmOutVideoViewer->height();
    for (const QSize& size : {natural, natural + kGrowth}) {
        SCOPED_TRACE(testing::Message() << "dialog " << size.width() << "x" << size.height());
        settle(d.get(), size);
        const int rowWidth = d->editor()->layout()->contentsRect().width();
        EXPECT_GE(ui->playSeekingBar->width(), 0.6 * rowWidth)
            << ui->playSeekingBar->width() << " of " << rowWidth;
        expectNaturalWidth(ui->labelPlayPosition);
        expectUsableVolume(ui->previewVolume);
        EXPECT_GE(ui->frmOutVideoViewer->height(), 150);
        EXPECT_GE(tree->width(), 150) << "the list of entries is too narrow to read";
        if (GetParam().original) {
            EXPECT_NEAR(ui->frmOrgVideoViewer->width(), ui->frmOutVideoViewer->width(),
                        0.1 * ui->frmOutVideoViewer->width());
            EXPECT_EQ(ui->frmOrgVideoViewer->height(), ui->frmOutVideoViewer->height());
        } else {
            EXPECT_GE(ui->frmOutVideoViewer->width(), 0.9 * content.width());
        }
    }
    // As in the clip dialog, the last round of the loop has left the larger size, so at least 120
    // of the 200 added rows must show up in the preview.
    EXPECT_GE(ui->frmOutVideoViewer->height() - outputHeight, 0.6 * kGrowth.height())
        << "the previews take most of the added height";
}

// Crop and Effect show the source beside the output, while 3D, Watermark and Audio show the output
// alone.
INSTANTIATE_TEST_SUITE_P(Pages, EditorLayoutPages,
                         testing::Values(EditPageCase{AdvancedEditDialog::PageCrop, true},
                                         EditPageCase{AdvancedEditDialog::PageEffect, true},
                                         EditPageCase{AdvancedEditDialog::Page3D, false},
                                         EditPageCase{AdvancedEditDialog::PageWatermark, false},
                                         EditPageCase{AdvancedEditDialog::PageAudio, false}));

TEST_F(EditorLayout, SwitchingTheEditPagesLeavesNothingOfTheLastPageOnScreen)
{
    std::unique_ptr<FfVideoEditDialog> d = openEdit(AdvancedEditDialog::PageCrop);
    FfVideoEditorEx* editor = d->editor();
    QScreen* screen = d->screen();
    // The dialog opens on Crop, so the list starts elsewhere and no page follows itself: every
    // step is a real change that could leave something behind.
    for (int page :
         {AdvancedEditDialog::PageWatermark, AdvancedEditDialog::PageEffect, AdvancedEditDialog::Page3D,
          AdvancedEditDialog::PageCrop, AdvancedEditDialog::PageAudio}) {
        SCOPED_TRACE(page);
        editor->changeCurrentEditPage(page);
        QCoreApplication::processEvents();
        // What the window shows against what it paints afresh.
        const QImage shown = screen->grabWindow(d->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        // The screen grab reads the pixels as they stand, leftovers included, while the widget's
        // own grab renders it anew. Both are brought to one format so that pixels can be compared
        // as plain values.
        const QImage fresh = d->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        int stale = 0;
        QRect where;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                    // Counts the differing pixels and grows one rectangle around them. The
                    // rectangle starts out null, and uniting a null rectangle with a pixel gives
                    // just that pixel.
                    ++stale;
                    where |= QRect(x, y, 1, 1);
                }
        // Names the widget at the middle of the differing area for the failure message. There may
        // be none there, which the message below allows for.
        const QWidget* under = stale ? d->childAt(where.center()) : nullptr;
        EXPECT_EQ(stale, 0) << "within " << where.x() << "," << where.y() << " " << where.width() << "x"
                            << where.height() << ", over "
                            << (under ? under->metaObject()->className() + std::string(" ") +
                                            under->objectName().toStdString()
                                      : std::string("nothing"));
    }
}

// The editors open over the main window, whose skin then reaches them too.
TEST_F(EditorLayout, EveryControlOfTheEditAndClipDialogsSaysWhatItDoes)
{
    QMainWindow main;
    main.setObjectName("MainWindow");
    {
        // The dialog has a parent and a unique_ptr as well. It is declared after the main window
        // and so deleted first, which takes it off the parent's list of children; in the other
        // order it would be deleted twice.
        std::unique_ptr<FfVideoEditDialog> d = openEdit(AdvancedEditDialog::PageCrop, &main);
        Ui::FfVideoEditorEx* ui = d->editor()->form();
        for (QToolButton* tab : {ui->btn3D, ui->btnCrop, ui->btnEffect, ui->btnWatermark, ui->btnAudio})
            EXPECT_TRUE(ControlWords::showsWords(tab))
                << tab->objectName().toStdString() << " shows no words";
        EXPECT_TRUE(ControlWords::silentControls(d.get()).isEmpty())
            << ControlWords::silentControls(d.get()).join("\n").toStdString();
    }
    {
        std::unique_ptr<FfTrimEditDialog> d = openClip(&main);
        // These two buttons are looked up by name and checked for a caption of their own, apart
        // from the sweep over the whole dialog that follows.
        for (const char* name : {"btnTrimStart", "btnTrimEnd"}) {
            auto* button = d->findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(ControlWords::showsWords(button)) << name << " shows no words";
        }
        EXPECT_TRUE(ControlWords::silentControls(d.get()).isEmpty())
            << ControlWords::silentControls(d.get()).join("\n").toStdString();
    }
    {
        std::unique_ptr<FfVideoEditDlg> d = openBasic(&main);
        EXPECT_TRUE(ControlWords::silentControls(d.get()).isEmpty())
            << ControlWords::silentControls(d.get()).join("\n").toStdString();
    }
}

// A caption beside a working control is drawn as every caption of its dialog
// is, whatever the main window's skin gives its own captions; a caption beside
// a switched-off control (the watermark and 3D are off as the editors open)
// greys with it.
TEST_F(EditorLayout, TheCaptionsOfWorkingControlsAreNotDrawnSwitchedOff)
{
    // The main window is never shown. It serves as the parent through which its style rules reach
    // the dialogs, and its object name lets rules written for that name match it.
    QMainWindow main;
    main.setObjectName("MainWindow");
    {
        std::unique_ptr<FfTrimEditDialog> d = openClip(&main);
        // The current segment's name stands out on purpose.
        const QStringList dim = LabelInk::dimCaptions(d.get(), {"labelName"});
        EXPECT_TRUE(dim.isEmpty()) << "Clip dialog:\n" << dim.join("\n").toStdString();
    }
    {
        std::unique_ptr<FfVideoEditDialog> d = openEdit(AdvancedEditDialog::PageCrop, &main);
        // Every page is checked both ways: no caption of a working control may look switched off,
        // and none beside a switched-off control may look active.
        for (int page :
             {AdvancedEditDialog::Page3D, AdvancedEditDialog::PageCrop, AdvancedEditDialog::PageEffect,
              AdvancedEditDialog::PageWatermark, AdvancedEditDialog::PageAudio}) {
            d->editor()->changeCurrentEditPage(page);
            QCoreApplication::processEvents();
            const QStringList dim = LabelInk::dimCaptions(d.get());
            EXPECT_TRUE(dim.isEmpty()) << "Edit dialog, page " << page << ":\n"
                                       << dim.join("\n").toStdString();
            const QStringList bright = LabelInk::brightCaptions(d.get());
            EXPECT_TRUE(bright.isEmpty()) << "Edit dialog, page " << page << ":\n"
                                          << bright.join("\n").toStdString();
        }
        // click() emits clicked as well as toggled, so whatever hangs on either signal runs, as it
        // would when the user ticks the box.
        d->editor()->form()->chkWatermarkEnable->click();
        QCoreApplication::processEvents();
        const QStringList dim = LabelInk::dimCaptions(d.get());
        EXPECT_TRUE(dim.isEmpty()) << "Edit dialog, watermark on:\n" << dim.join("\n").toStdString();
    }
    {
        std::unique_ptr<FfVideoEditDlg> d = openBasic(&main);
        auto* tabs = d->findChild<QTabWidget*>("tabVideoEdit");
        ASSERT_NE(tabs, nullptr);
        // The tabs are taken by index up to the count, so a tab added later is checked without a
        // change here.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            const QStringList dim = LabelInk::dimCaptions(d.get());
            EXPECT_TRUE(dim.isEmpty()) << "basic Edit dialog, tab " << tab << ":\n"
                                       << dim.join("\n").toStdString();
            const QStringList bright = LabelInk::brightCaptions(d.get());
            EXPECT_TRUE(bright.isEmpty()) << "basic Edit dialog, tab " << tab << ":\n"
                                          << bright.join("\n").toStdString();
        }
    }
}

// Play turning into Pause and back leaves each editor as wide as it was.
TEST_F(EditorLayout, EditorsKeepTheirWidthWhenPlayTurnsIntoPause)
{
    // The lambda returns nothing, which allows ASSERT inside it. A failed one leaves only the
    // lambda, and the next dialog is still tried.
    const auto expectSteadyWidth = [](QWidget* dialog) {
        SCOPED_TRACE(dialog->metaObject()->className());
        auto* play = dialog->findChild<QToolButton*>("btnPlay");
        auto* pause = dialog->findChild<QToolButton*>("btnPause");
        ASSERT_TRUE(play && pause);
        const int width = dialog->width();
        QTest::mouseClick(play, Qt::LeftButton);
        // The change of buttons is waited for and not assumed, since the pause button appears only
        // once the preview has started. The width is read after a further turn of the event loop,
        // when the layout has settled.
        ASSERT_TRUE(waitUntil([&] { return pause->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->width(), width) << "playing";
        // Pause may be a longer word than Play: the window must not grow for it, but the word must
        // not be cut either.
        EXPECT_LE(pause->fontMetrics().horizontalAdvance(pause->text()), pause->width());
        QTest::mouseClick(pause, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return play->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->width(), width) << "paused";
    };
    // The temporary pointer lives to the end of the whole statement, so the dialog stays open
    // during the check and is gone before the next one is made.
    expectSteadyWidth(openClip().get());
    expectSteadyWidth(openEdit(AdvancedEditDialog::PageEffect).get());
    QMainWindow main;
    expectSteadyWidth(openBasic(&main).get());
}

// The font button shows a sample of the watermark's font, the colour button
// a swatch of its colour (white at first), not bare letters.
TEST_F(EditorLayout, TheWatermarkTextButtonsShowTheFontAndTheColour)
{
    const auto expectFaces = [](QWidget* dialog) {
        auto* font = dialog->findChild<QToolButton*>("btnWatermarkTextFont");
        auto* colour = dialog->findChild<QToolButton*>("btnWatermarkTextColor");
        ASSERT_TRUE(font && colour);
        // With icons only, the buttons show no words, so each needs an accessible name to tell a
        // screen reader what it is for.
        for (QToolButton* b : {font, colour}) {
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << b->objectName().toStdString();
            EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
        }
        const QImage swatch = colour->icon().pixmap(colour->iconSize()).toImage();
        // The middle of the swatch is read, away from any border drawn around it.
        EXPECT_EQ(QColor(swatch.pixel(swatch.width() / 2, swatch.height() / 2)), QColor(Qt::white));
        // The icon is at least as wide as it is high, which leaves room for a sample of several
        // letters side by side.
        EXPECT_GE(font->iconSize().width(), font->iconSize().height());
    };
    {
        std::unique_ptr<FfVideoEditDialog> d = openEdit(AdvancedEditDialog::PageWatermark);
        expectFaces(d.get());
    }
    {
        QMainWindow main;
        std::unique_ptr<FfVideoEditDlg> d = openBasic(&main);
        expectFaces(d.get());
    }
}

} // namespace
