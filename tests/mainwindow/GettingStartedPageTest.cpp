/*
 * Checks which notes the start page shows for a product, which drops it takes, how it paints its
 * background and how its sentences are spaced. One test asks GettingStartedNotes::hidden directly
 * with flag strings; the page tests send parameters through uxProductInfo, build the widget and
 * read its children back. Both ways end in a list filtered from kNotes, so expected lists must
 * keep that order. Product info, resources, language and the application's style sheet are shared
 * by the whole process: parameters are set before a page is built, and put back afterwards by the
 * fixture.
 */
#include "FfVideoForm.h"
#include "GettingStartedFrm.h"
#include "GettingStartedNotes.h"
#include "ListTestSupport.h"
#include "ui_FfVideoForm.h"
#include "ui_GettingStartedFrm.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Object names of the note frames. A frame missing here goes unchecked, and the order counts
// because results are compared as lists.
const QStringList kNotes = {"frmVideoNote1", "frmDVDNote1",  "frmBDNote1",  "frmMediaNote1", "frmEditNote2",
                            "frmEditNote3",  "frmEditNote4", "frmEditNote", "frmEditNote1",  "frmNoEdit2",
                            "frmHaveEdit3",  "frmNoEdit3",   "frmHaveEdit4"};

// Turns the hidden names into the shown ones, in kNotes order; a hidden name that kNotes lacks is
// passed over silently.
QStringList shownNotes(const QStringList& hidden)
{
    QStringList shown;
    for (const QString& note : kNotes) {
        if (!hidden.contains(note))
            shown << note;
    }
    return shown;
}

// Flags: C corvane, B Blu-ray, D DVD, V files, A audio only, N no editing.
GettingStartedNotes::Product product(const char* flags)
{
    // The letters' order is free: "VDA" sets videoInput, dvdInput and onlyAudio, and an empty
    // string leaves every flag false.
    const QString f(flags);
    GettingStartedNotes::Product p;
    p.corvane = f.contains('C');
    p.bdInput = f.contains('B');
    p.dvdInput = f.contains('D');
    p.videoInput = f.contains('V');
    p.onlyAudio = f.contains('A');
    p.noEditing = f.contains('N');
    return p;
}

// The position here is the position in a parameter list: {"1", "0", "0", "1", "1", "0"} turns on
// corvaneProduct, enableVideoInput and isOnlyAudioOutput.
const char* const kParameters[] = {"corvaneProduct",   "enableBDInput",     "enableDVDInput",
                                   "enableVideoInput", "isOnlyAudioOutput", "notEnableEdit"};

// Takes at most six values, one for each name in kParameters; a longer list would read past the
// array. Values go into the XML unescaped, so they must not hold quotes or ampersands.
void setParameters(const QStringList& values)
{
    QString content = "<Extend>";
    for (int i = 0; i < values.size(); ++i)
        content += QString("<Param name=\"%1\" value=\"%2\"/>").arg(kParameters[i], values.at(i));
    content += "</Extend>";
    uxProductInfo::instance()->parseProductExtendInfoContent(content);
}

// Keeps the parameters named in kParameters as they were before the test, so that a test may set
// them freely.
class GettingStartedPage : public testing::Test
{
protected:
    GettingStartedPage()
    {
        // The resource path is set before anything in the test asks for resources.
        ListTestSupport::useTreeResources();
        for (const char* name : kParameters)
            saved << uxProductInfo::instance()->extendParam(name, QString());
    }
    // Runs after a failed ASSERT too. A parameter that was unset comes back as an empty value, the
    // default it was read with.
    ~GettingStartedPage() override { setParameters(saved); }

    QStringList saved;
};

} // namespace

// One kind of input gets its own note, and DVD with Blu-ray shares the DVD one; video with a disc
// gets frmMediaNote1. Without C, two kinds of input move the edit note from frmEditNote2 to
// frmEditNote4, and A alone moves it to frmEditNote3. N outranks both C and A: "CVAN" shows the
// same three notes as "VN".
TEST(GettingStartedRules, NotesNameOnlyWhatTheProductOffersAndNumberTheSteps)
{
    struct Case
    {
        const char* flags;
        QStringList shown;
    };
    const Case cases[] = {
        {"V", {"frmVideoNote1", "frmEditNote2", "frmHaveEdit3", "frmHaveEdit4"}},
        {"D", {"frmDVDNote1", "frmEditNote2", "frmHaveEdit3", "frmHaveEdit4"}},
        {"B", {"frmBDNote1", "frmEditNote2", "frmHaveEdit3", "frmHaveEdit4"}},
        {"DB", {"frmDVDNote1", "frmEditNote4", "frmHaveEdit3", "frmHaveEdit4"}},
        {"VD", {"frmMediaNote1", "frmEditNote4", "frmHaveEdit3", "frmHaveEdit4"}},
        {"VDB", {"frmMediaNote1", "frmEditNote4", "frmHaveEdit3", "frmHaveEdit4"}},
        {"",
         {"frmVideoNote1", "frmDVDNote1", "frmBDNote1", "frmMediaNote1", "frmEditNote4", "frmHaveEdit3",
          "frmHaveEdit4"}},
        {"VN", {"frmVideoNote1", "frmNoEdit2", "frmNoEdit3"}},
        {"VDBN", {"frmMediaNote1", "frmNoEdit2", "frmNoEdit3"}},
        {"VA", {"frmVideoNote1", "frmEditNote3", "frmHaveEdit3", "frmHaveEdit4"}},
        {"VDA", {"frmMediaNote1", "frmEditNote4", "frmHaveEdit3", "frmHaveEdit4"}},
        {"CV", {"frmVideoNote1", "frmEditNote", "frmHaveEdit3", "frmHaveEdit4"}},
        {"CVA", {"frmVideoNote1", "frmEditNote1", "frmHaveEdit3", "frmHaveEdit4"}},
        {"CVDA", {"frmMediaNote1", "frmEditNote", "frmHaveEdit3", "frmHaveEdit4"}},
        {"CVAN", {"frmVideoNote1", "frmNoEdit2", "frmNoEdit3"}},
        {"CVDN", {"frmMediaNote1", "frmNoEdit2", "frmNoEdit3"}},
    };
    // EXPECT lets the loop go on after a mismatch, and the flags name the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(shownNotes(GettingStartedNotes::hidden(product(c.flags))), c.shown) << c.flags;
}

// The same rules seen through the widget: parameters are parsed, the page is built, and the
// frames' visibility is read back.
TEST_F(GettingStartedPage, BuildsItsNotesFromTheProductParameters)
{
    struct Case
    {
        QStringList parameters;
        QStringList shown;
    };
    const Case cases[] = {
        {{"0", "0", "0", "1", "0", "0"}, {"frmVideoNote1", "frmEditNote2", "frmHaveEdit3", "frmHaveEdit4"}},
        {{"1", "1", "1", "1", "0", "1"}, {"frmMediaNote1", "frmNoEdit2", "frmNoEdit3"}},
        {{"1", "0", "0", "1", "1", "0"}, {"frmVideoNote1", "frmEditNote1", "frmHaveEdit3", "frmHaveEdit4"}},
        // Not numbers count as off.
        {{"yes", "", "", "1", "", "x"}, {"frmVideoNote1", "frmEditNote2", "frmHaveEdit3", "frmHaveEdit4"}},
    };
    for (const Case& c : cases) {
        setParameters(c.parameters);
        // The window owns the page, so both go at the end of each round and the next case builds a
        // new page.
        QWidget window;
        auto* page = new GettingStartedFrm(&window);
        window.resize(600, 600);
        // A child of an unshown window reports isVisible() as false, so without this no note would
        // count as shown.
        window.show();
        Ui::GettingStartedFrm* ui = page->form();
        QStringList shown;
        for (const QString& note : kNotes) {
            // A renamed frame stops the test here with its name, before the null pointer is used.
            QWidget* frame = ui->frmOperateTips->findChild<QWidget*>(note);
            ASSERT_NE(frame, nullptr) << note.toStdString();
            if (frame->isVisible())
                shown << note;
        }
        EXPECT_EQ(shown, c.shown) << c.parameters.join(",").toStdString();
        EXPECT_FALSE(ui->lblCUDALogo->isVisible());
        EXPECT_FALSE(ui->lblATILogo->isVisible());
        EXPECT_EQ(page->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_EQ(ui->lblGettingStarted->text(), "Getting Started");
        EXPECT_EQ(ui->lblBtnAddFile->focusPolicy(), Qt::NoFocus);

        // The texts are spoilt first; otherwise a page that ignored the language change would
        // still hold the right ones and pass.
        ui->label_9->setText("changed");
        ui->lblBtnLoadDVD_2->setText("changed");
        QEvent change(QEvent::LanguageChange);
        // sendEvent returns once the page has handled the event, so the texts can be read at once.
        QApplication::sendEvent(page, &change);
        EXPECT_EQ(ui->label_9->text(), "3. Select output format from the \"Profile\" list.");
        EXPECT_EQ(ui->lblBtnLoadDVD_2->text(), "Load Disc");
        // Setting the texts anew must not bring hidden notes back, so visibility is gathered a
        // second time.
        QStringList after;
        for (const QString& note : kNotes) {
            if (ui->frmOperateTips->findChild<QWidget*>(note)->isVisible())
                after << note;
        }
        EXPECT_EQ(after, shown) << "a language change keeps the notes";
    }
}

TEST_F(GettingStartedPage, TakesDropsOfLocalFilesOnly)
{
    GettingStartedFrm page;
    page.show();
    // Connected before the first drag, and counting across the three below: it must still be empty
    // when the mixed one starts.
    QSignalSpy dropped(&page, &GettingStartedFrm::fileDropped);
    const QPoint at(10, 10);
    // A drag as the window system delivers it: enter, then the drop.
    auto drag = [&page, at](QMimeData* data) {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Cleared on both events, so that a true result can come only from whoever handled them.
        enter.setAccepted(false);
        // Qt passes a drop to the widget that accepted the enter event, so the enter has to be
        // sent first.
        QApplication::sendEvent(&page, &enter);
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QApplication::sendEvent(&page, &drop);
        // First is the answer to the enter, second the answer to the drop.
        return qMakePair(enter.isAccepted(), drop.isAccepted());
    };

    QMimeData words;
    // A path as plain text is no URL, even where it looks like a file.
    words.setText("/tmp/a.mp4");
    EXPECT_FALSE(drag(&words).first) << "text without addresses is refused";
    EXPECT_TRUE(dropped.isEmpty());

    QMimeData remote;
    // These are URLs, but neither is local, so the drop itself must be refused.
    remote.setUrls({QUrl("http://127.0.0.1/a.mp4"), QUrl("ftp://127.0.0.1/b.mp4")});
    EXPECT_FALSE(drag(&remote).second);
    EXPECT_TRUE(dropped.isEmpty()) << "no local file, nothing passed on";

    QMimeData files;
    // The web address between two local files must fall out without disturbing their order, and
    // the blank in the name must arrive as a blank.
    files.setUrls({QUrl::fromLocalFile("/tmp/b c.mp4"), QUrl("https://127.0.0.1/x.mp4"),
                   QUrl::fromLocalFile("/tmp/a.mkv")});
    EXPECT_EQ(drag(&files), qMakePair(true, true));
    // One signal carries the whole drop, not one per file; the ASSERT also guards first() below
    // against an empty spy.
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.first().first().toStringList(), QStringList({"/tmp/b c.mp4", "/tmp/a.mkv"}));
}

TEST_F(GettingStartedPage, BackgroundPictureShowsUnderTheDefaultSkin)
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    ASSERT_TRUE(resources->isSkinInstalled("Default"));
    resources->setCurrentSkin("Default");
    // The border widths come from the product's own parameters, read from the resources, not from
    // kParameters.
    uxProductInfo::instance()->parseProductExtendInfoContent(resources->productExtendInfoContent());
    // The widths run top, right, bottom, left: 220 on the right and 130 at the bottom give the
    // size of the corner compared below.
    ASSERT_EQ(uxProductInfo::instance()->extendParam("gettingStartedBorder", QString()), "3 220 130 3");
    const QImage picture(resources->productResourceRoot() + "/getting_start_bg.png");
    ASSERT_FALSE(picture.isNull()) << "the product's border widths need their picture";

    FfVideoForm form;
    form.resize(760, 560);
    form.show();
    // Lets the layout settle, so that the page has its final size before the image is made to fit
    // it.
    QApplication::processEvents();
    GettingStartedFrm* page = form.ui()->frmGettingStarted;
    ASSERT_TRUE(page->isVisible());
    // The page's own drawing, without the notes on top of it.
    QImage shot(page->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    shot.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&shot);
        page->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    // Cleared only after the rendering, which needs the skin's style; the sheet belongs to the
    // application and would reach later tests.
    qApp->setStyleSheet(QString());

    // The bottom-right corner of a nine-patch is drawn unscaled.
    const QSize corner(220, 130);
    // Both cuts are measured from the bottom-right: in a shot 700 by 500 the corner starts at
    // (480, 370).
    const QImage shown =
        shot.copy(QRect(QPoint(shot.width() - corner.width(), shot.height() - corner.height()), corner));
    const QImage expected = picture.copy(
        QRect(QPoint(picture.width() - corner.width(), picture.height() - corner.height()), corner));
    // Images of different formats never compare equal, so both are brought to one format without
    // alpha.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

namespace {

// The first and last columns of [from, to) with a pixel darker than
// `level`: text on white leaves those below 140, a button's frame those
// below 230; -1 where there is none.
int inkEdge(const QImage& picture, int from, int to, bool last, int level = 140)
{
    // The range is cut to the picture; an empty one skips the loop and gives -1.
    from = qMax(from, 0);
    to = qMin(to, picture.width());
    for (int i = 0; i < to - from; ++i) {
        // For [5, 9) the first edge is sought through 5, 6, 7, 8 and the last through 8, 7, 6, 5,
        // so the first hit is the answer.
        const int x = last ? to - 1 - i : from + i;
        for (int y = 0; y < picture.height(); ++y) {
            if (qGray(picture.pixel(x, y)) < level)
                return x;
        }
    }
    return -1;
}

// White has a grey value of 255, above both ink levels, so only what is drawn later counts as ink.
QImage onWhite(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// The blank between two texts where one line of text holds them both.
int blankWithinOneText(const QFont& font, const QString& first, const QString& separator,
                       const QString& second)
{
    // Draws both texts in one go and measures the gap between their inks, the yardstick for the
    // separate widgets.
    const QFontMetrics metrics(font);
    QImage picture =
        onWhite(QSize(metrics.horizontalAdvance(first + separator + second) + 20, 3 * metrics.height()));
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Ten pixels stay free at each side, and the baseline two line heights down leaves room
        // for ascenders and descenders.
        painter.drawText(QPoint(10, 2 * metrics.height()), first + separator + second);
    }
    // Where the second text begins; each text's ink is sought on its own side of this column.
    const int secondAt = 10 + metrics.horizontalAdvance(first + separator);
    // Ink ending at column 47 and starting again at 53 leaves 53 - 47 - 1 = 5 blank columns.
    return inkEdge(picture, secondAt, picture.width(), false) - inkEdge(picture, 0, secondAt, true) - 1;
}

} // namespace

// A note reads as one sentence: the blank between a button's word (a framed
// button's frame) and the words beside it is the blank a line of text has
// there, and before a comma there is none ("Clip , 3D", "Datei hinzufügen ,
// um" once; the framed Convert touched "auf" before it).
TEST_F(GettingStartedPage, NotesReadAsSentencesWithoutABlankBeforeACommaInEachLanguage)
{
    uxSrcMgr* resources = uxSrcMgr::instance();
    resources->setCurrentSkin("Default");
    // In kParameters order: video with corvaneProduct, video alone, all three inputs, and video
    // without editing. Together they bring up differently worded notes.
    const QStringList products[] = {{"1", "0", "0", "1", "0", "0"},
                                    {"0", "0", "0", "1", "0", "0"},
                                    {"0", "1", "1", "1", "0", "0"},
                                    {"0", "0", "0", "1", "0", "1"}};
    for (const char* language : {"en", "de"}) {
        resources->setCurrentLanguage(language);
        ASSERT_EQ(resources->currentLanguage(), language);
        // Counted over all products of a language, so that the test cannot pass by finding no
        // pairs to measure.
        int commas = 0, framed = 0;
        for (const QStringList& parameters : products) {
            setParameters(parameters);
            QWidget window;
            auto* page = new GettingStartedFrm(&window);
            window.resize(1000, 600);
            // The window has no layout to stretch the page, so it is sized by hand.
            page->resize(window.size());
            window.show();
            QCoreApplication::processEvents();
            for (QFrame* note : page->form()->frmOperateTips->findChildren<QFrame*>()) {
                // QLabel is a QFrame too, so the search also returns labels; having no row layout,
                // they are skipped here along with hidden notes.
                auto* row = qobject_cast<QHBoxLayout*>(note->layout());
                if (!row || !note->isVisible())
                    continue;
                QImage picture = onWhite(note->size());
                // Only the children are drawn, so the white paper stays behind the texts.
                note->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
                for (int i = 0; i + 1 < row->count(); ++i) {
                    // A spacer has no widget; the casts below then give null and the pair is
                    // skipped.
                    QWidget* left = row->itemAt(i)->widget();
                    QWidget* right = row->itemAt(i + 1)->widget();
                    auto* leftLabel = qobject_cast<QLabel*>(left);
                    auto* rightLabel = qobject_cast<QLabel*>(right);
                    auto* leftButton = qobject_cast<QAbstractButton*>(left);
                    auto* rightButton = qobject_cast<QAbstractButton*>(right);
                    // Only a button beside a label is measured, in either order.
                    if (!(leftButton && rightLabel) && !(leftLabel && rightButton))
                        continue;
                    const QString first = leftButton ? leftButton->text() : leftLabel->text();
                    const QString second = rightLabel ? rightLabel->text() : rightButton->text();
                    // Any punctuation mark counts, not just a comma: no blank is expected before
                    // it.
                    const bool comma = second.at(0).isPunct();
                    commas += comma;
                    // A framed button's frame stands where its word's ink would.
                    const auto level = [](QWidget* w) { return qobject_cast<QPushButton*>(w) ? 230 : 140; };
                    framed += qobject_cast<QPushButton*>(left) || qobject_cast<QPushButton*>(right);
                    // Children's positions are in the note's coordinates, as the picture is.
                    // right() is the last column inside, so a widget at 50 that is 30 wide is
                    // searched in [50, 80).
                    const int shown =
                        inkEdge(picture, right->x(), right->geometry().right() + 1, false, level(right)) -
                        inkEdge(picture, left->x(), left->geometry().right() + 1, true, level(left)) - 1;
                    const int expected =
                        blankWithinOneText(left->font(), first, comma ? QString() : QString(" "), second);
                    // One pixel of play allows for rounding in the widgets' positions.
                    EXPECT_LE(qAbs(shown - expected), 1)
                        << language << " " << note->objectName().toStdString() << ": \""
                        << first.toStdString() << "\" and \"" << second.toStdString() << "\" stand " << shown
                        << " px apart, " << expected << " px in a line of text";
                }
            }
        }
        EXPECT_GE(commas, language == QString("de") ? 3 : 2) << "the cases need commas after buttons";
        EXPECT_GE(framed, 2) << "the cases need the framed Convert button";
    }
    // Language and style sheet outlive the test, so both are reset for those that follow.
    resources->setCurrentLanguage("en");
    qApp->setStyleSheet(QString());
}
