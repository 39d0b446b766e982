/*
 * Drives message boxes from inside their own modal loop and checks what the caller gets back. The
 * fixture installs hook, which notes the default button and the button texts, then queues the
 * test's g_answer to run once events are processed. The answer inspects the box and ends it by a
 * click or key, so the blocking static call returns and the test can check its result. g_answer
 * therefore has to be set before such a call. Other tests build a box directly, without a modal
 * loop, and check its rules for defaults, icons, links and placement.
 */
#include "uxMessageBox.h"
#include "FrameworkTestSupport.h"
#include "uxSrcMgr.h"

#include <QApplication>

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `answer` on each box once its modal loop is running.
std::function<void(uxMessageBox*)> g_answer;
// After a call returns, tests only compare this pointer and do not dereference it, so they do not
// depend on the box still existing.
QPushButton* g_default = nullptr;
bool g_defaultHasFocus = false;
QStringList g_buttons;

void hook(uxMessageBox* box)
{
    g_default = box->defaultButton();
    // The list outlives each box, so without this the texts of an earlier box would be counted
    // too.
    g_buttons.clear();
    for (QAbstractButton* b : box->findChildren<QPushButton*>())
        g_buttons << b->text();
    // A zero timer fires only when events are processed, so the answer runs inside the modal loop
    // and not before it. Passing box as the context drops the call if the box is destroyed first.
    QTimer::singleShot(0, box, [box] {
        // The null check comes first because focusWidget() can be null too, and two nulls would
        // otherwise count as a focused default.
        g_defaultHasFocus = g_default && box->focusWidget() == g_default;
        g_answer(box);
    });
}

// Sends the press straight to target, whichever widget has the focus. sendEvent delivers at once,
// so the key has taken effect when this returns.
void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// The hook is static state of uxMessageBox, so it is removed after each test. A box opened later
// would otherwise run an old g_answer, whose references may point to locals of a finished test.
class uxMessageBoxTest : public testing::Test
{
protected:
    void SetUp() override { uxMessageBox::setRunHook(hook); }
    void TearDown() override { uxMessageBox::setRunHook(nullptr); }
};

} // namespace

TEST_F(uxMessageBoxTest, InformationOkIsDefaultFocusedAndReturnsItsValue)
{
    g_answer = [](uxMessageBox* box) { box->button(QDialogButtonBox::Ok)->click(); };
    const int result = uxMessageBox::information(nullptr, "Title", "Text", QDialogButtonBox::Ok,
                                                 QDialogButtonBox::NoButton, QDialogButtonBox::Cancel);
    // 0x400 is the value of QDialogButtonBox::Ok. NoButton was passed as the default, yet the
    // single Ok button becomes it. Cancel, the last argument, adds no button, so the count below
    // stays at 1.
    EXPECT_EQ(result, 0x400);
    ASSERT_NE(g_default, nullptr);
    EXPECT_EQ(g_buttons.size(), 1);
    EXPECT_TRUE(g_defaultHasFocus);
}

TEST_F(uxMessageBoxTest, EscapeEndsAQuestionWithNoButton)
{
    QPushButton* no = nullptr;
    g_answer = [&](uxMessageBox* box) {
        // The button is fetched here because the static call gives the test no other access to the
        // box.
        no = box->button(QDialogButtonBox::No);
        pressKey(box, Qt::Key_Escape);
    };
    const int result =
        uxMessageBox::question(nullptr, "Title", "Text", QDialogButtonBox::Yes | QDialogButtonBox::No,
                               QDialogButtonBox::No, QDialogButtonBox::Cancel);
    // Escape gives 0, the value of NoButton, and neither the default No nor the Cancel passed as
    // last argument.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_default, no);
    EXPECT_TRUE(g_defaultHasFocus);
}

TEST_F(uxMessageBoxTest, ReturnPressesTheDefaultButton)
{
    // The key goes to the button itself, as it would with the focus there, and QPushButton turns
    // Return into a click.
    g_answer = [](uxMessageBox* box) { pressKey(box->defaultButton(), Qt::Key_Return); };
    const int result =
        uxMessageBox::warning(nullptr, "Title", "Text", QDialogButtonBox::Yes | QDialogButtonBox::No,
                              QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
    EXPECT_EQ(result, int(QDialogButtonBox::Yes));
}

TEST_F(uxMessageBoxTest, DefaultButtonRules)
{
    uxMessageBox box;
    box.setButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    // NoButton leaves the choice to the button roles. Cancel and Close both have the reject role,
    // so no default is found.
    box.setDefaultButton(QDialogButtonBox::NoButton);
    EXPECT_EQ(box.defaultButton(), nullptr);

    // Yes has the yes role, not the accept role.
    box.setButtons(QDialogButtonBox::Yes | QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    box.setDefaultButton(QDialogButtonBox::NoButton);
    EXPECT_EQ(box.defaultButton(), box.button(QDialogButtonBox::Save));
    // Ok is not among the buttons, so asking for it still ends with Save as the default.
    box.setDefaultButton(QDialogButtonBox::Ok);
    EXPECT_EQ(box.defaultButton(), box.button(QDialogButtonBox::Save));

    // A button that does not belong to the box must not be marked as default.
    QPushButton stranger;
    box.setDefaultButton(&stranger);
    EXPECT_FALSE(stranger.isDefault());

    // The custom text replaces the standard one, but the button stays registered as Apply and can
    // be looked up by that value.
    QPushButton* renamed = box.addButton("Keep both", QDialogButtonBox::Apply);
    EXPECT_EQ(renamed->text(), QStringLiteral("Keep both"));
    EXPECT_EQ(box.button(QDialogButtonBox::Apply), renamed);
}

TEST_F(uxMessageBoxTest, IconsFollowKindPropertiesAndSize)
{
    uxMessageBox box;
    // The value is the sum of Qt::Dialog (0x3), Qt::FramelessWindowHint (0x800) and
    // Qt::WindowStaysOnTopHint (0x40000).
    EXPECT_EQ(box.property("windowFlags").toInt(), 0x00040803);
    // A size with a negative side counts as unset and gives 32, even though the width here is 48.
    // With both sides valid, 48 x 10 gives 48. The second argument scales the result, so an unset
    // size at 2.0 gives 32 * 2 = 64.
    EXPECT_EQ(uxMessageBox::pictureSide(QSize(48, -1), 1.0), 32);
    EXPECT_EQ(uxMessageBox::pictureSide(QSize(48, 10), 1.0), 48);
    EXPECT_EQ(uxMessageBox::pictureSide(QSize(-1, -1), 2.0), 64);

    box.setIcon(uxMessageBox::OK);
    EXPECT_TRUE(box.shownPicture().isNull());
    box.setIcon(uxMessageBox::Warning);
    EXPECT_FALSE(box.shownPicture().isNull());

    QPixmap red(64, 64);
    red.fill(Qt::red);
    // The kind is already Warning, so a new warning icon has to show at once, without another
    // setIcon call.
    box.setIconWarning(QIcon(red));
    EXPECT_EQ(box.shownPicture().toImage().pixelColor(5, 5), QColor(Qt::red));

    QPixmap blue(64, 64);
    blue.fill(Qt::blue);
    // Setting the icon of a kind that is not current must leave the picture alone, so the pixel
    // stays red.
    box.setIconQuestion(QIcon(blue));
    EXPECT_EQ(box.shownPicture().toImage().pixelColor(5, 5), QColor(Qt::red));

    // The blue source is 64 x 64, so a 48 x 48 picture shows that the icon size is applied when
    // the kind changes.
    box.setIconSize(QSize(48, 48));
    box.setIcon(uxMessageBox::Question);
    EXPECT_EQ(box.shownPicture().size(), QSize(48, 48));
}

TEST_F(uxMessageBoxTest, LinksInTheTextOpenOnlyWebAndMailAddresses)
{
    UrlCatcher catcher;

    uxMessageBox box;
    // Emitting the label's signal takes the place of a mouse click on a link. Of the four schemes,
    // http and mailto reach the catcher in the order sent, while file and ftp are dropped.
    auto* info = box.findChild<QLabel*>("labelinfo");
    for (const char* link : {"http://127.0.0.1/a", "mailto:help@example.org", "file:///bin/sh", "ftp://x/y"})
        emit info->linkActivated(link);
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened.at(0), QUrl("http://127.0.0.1/a"));
    EXPECT_EQ(catcher.opened.at(1), QUrl("mailto:help@example.org"));
}

TEST_F(uxMessageBoxTest, NamesOfFilesInTheTextShowAsWritten)
{
    // Qt's own rule for which label texts it lays out as markup.
    const auto shownAsMarkup = [](const QLabel* label) {
        // With AutoText the content decides, so a file name such as <b>x</b>.mp4 would lose its
        // tags on screen.
        return label->textFormat() == Qt::RichText ||
               (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    };
    // The samples hold tags, an entity that must not turn into a character, a tag followed by a
    // line break, and a bare ampersand.
    const QString texts[] = {
        "Could not write the file \"<b>x</b>.mp4\".",
        "\"/home/u/a&lt;b.mp4\" is not writable, Please select another one.",
        "<i>clip</i>.mp4\nsecond line",
        "Tom & Jerry.mp4",
    };
    for (const QString& text : texts) {
        QString shown;
        // Starts as true so that the test fails if the answer never runs.
        bool markup = true;
        g_answer = [&](uxMessageBox* box) {
            auto* info = box->findChild<QLabel*>("labelinfo");
            shown = info->text();
            markup = shownAsMarkup(info);
            box->button(QDialogButtonBox::Ok)->click();
        };
        uxMessageBox::critical(nullptr, "Export", text, QDialogButtonBox::Ok);
        EXPECT_EQ(shown, text);
        EXPECT_FALSE(markup) << text.toStdString();
    }

    uxMessageBox box;
    // Markup remains available to a caller that asks for it explicitly.
    box.setLabelTextFormat(Qt::RichText);
    box.setLabelInfo("Please download from: <a href=\"https://127.0.0.1/\">here</a>");
    EXPECT_TRUE(shownAsMarkup(box.findChild<QLabel*>("labelinfo")));
}

namespace {

// Where a child shows inside the box, in the box's coordinates.
QRect rectIn(const QWidget* box, const QWidget* child)
{
    // mapTo needs box to be an ancestor of child, at whatever depth.
    return QRect(child->mapTo(box, QPoint(0, 0)), child->size());
}

// words(3) gives "word0 word1 word2", so the text has a place to wrap after each word.
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("word%1").arg(i);
    return list.join(' ');
}

} // namespace

TEST_F(uxMessageBoxTest, TheWholeTextShowsWithTheButtonsBelowIt)
{
    // The run of 180 letters has no space, so a label of limited width can show it only by
    // breaking inside the word.
    const QString longPath = "/home/user/Videos/" + QString(180, QChar('x')) + "/Aufnahme.mp4";
    const struct
    {
        const char* what;
        QString text;
        bool fits; // on the test's 800 x 600 screen, else scrolled
    } cases[] = {
        {"short", "Text", true},
        {"four lines", words(40), true},
        {"eight lines", words(90), true},
        {"long path, broken inside", "Could not write the file \"" + longPath + "\".", true},
        {"German reason",
         QString::fromUtf8("Die Disc konnte nicht gelesen werden. Das Laufwerk hat den Zugriff verweigert, "
                           "weil die Region der Disc nicht zur Region des Laufwerks passt oder die Disc "
                           "beschädigt ist. Bitte prüfen Sie, ob die Disc sauber ist, legen Sie sie erneut "
                           "ein und versuchen Sie es noch einmal. Wenn der Fehler bleibt, wählen Sie eine "
                           "andere Quelle oder kopieren Sie die Dateien zuerst auf die Festplatte. Die "
                           "Umwandlung von \"/media/benutzer/Sehr langer Ordnername mit Leerzeichen/Film "
                           "Teil 1.vob\" ist fehlgeschlagen."),
         true},
        {"longer than the screen", words(3000), false},
    };
    // The unskinned round runs first because the skin, once set, stays in force for the boxes that
    // follow. The skinned round is skipped where the skin is not installed.
    for (const bool skinned : {false, true}) {
        if (skinned) {
            if (!uxSrcMgr::instance()->isSkinInstalled("Default"))
                continue;
            uxSrcMgr::instance()->setCurrentSkin("Default");
        }
        SCOPED_TRACE(skinned ? "under the Default skin" : "unskinned");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            g_answer = [&](uxMessageBox* box) {
                // The scroll bars come and go on queued calls.
                QCoreApplication::processEvents();
                auto* info = box->findChild<QLabel*>("labelinfo");
                ASSERT_NE(info, nullptr);
                const QRect inside = box->rect();
                const QRect available = box->screen()->availableGeometry();
                EXPECT_LE(box->width(), available.width());
                EXPECT_LE(box->height(), available.height());
                // Every line the text needs at the width it is given fits in the
                // label, and the part of the label shown is the whole label
                // unless a scroll bar reaches the rest.
                EXPECT_LE(info->heightForWidth(info->width()), info->height());
                // A width below the minimum hint would let a part that cannot be wrapped stick out
                // at the side.
                EXPECT_GE(info->width(), info->minimumSizeHint().width());
                QRect shown = rectIn(box, info);
                // A widget set on a QScrollArea is a child of its viewport, so the area is two
                // parents up. For a label placed elsewhere the cast gives null and the label's own
                // rectangle is checked.
                auto* area = qobject_cast<QScrollArea*>(info->parentWidget()->parentWidget());
                if (area) {
                    const QRect viewport = rectIn(box, area->viewport());
                    EXPECT_TRUE(inside.contains(viewport));
                    if (!viewport.contains(shown)) {
                        EXPECT_TRUE(area->verticalScrollBar()->isVisible() ||
                                    area->horizontalScrollBar()->isVisible());
                        // A scroll bar must reach exactly the part that does not fit: a label 900
                        // high in a viewport of 500 needs a maximum of 400. The 0 covers a
                        // direction in which the label fits.
                        EXPECT_EQ(area->verticalScrollBar()->maximum(),
                                  std::max(0, info->height() - area->viewport()->height()));
                        EXPECT_EQ(area->horizontalScrollBar()->maximum(),
                                  std::max(0, info->width() - area->viewport()->width()));
                    }
                    // Only the visible part counts below. The full rectangle of a scrolled label
                    // can reach past the buttons and would fail the position check.
                    shown = shown.intersected(viewport);
                }
                EXPECT_TRUE(inside.contains(shown));
                if (c.fits) {
                    EXPECT_EQ(shown.size(), info->size()) << "the text is clipped";
                }
                for (QAbstractButton* b : box->findChildren<QPushButton*>()) {
                    const QRect at = rectIn(box, b);
                    EXPECT_TRUE(b->isVisible());
                    EXPECT_TRUE(inside.contains(at));
                    // QRect::bottom() is top + height - 1, so text 100 high starting at 0 has its
                    // bottom at 99.
                    EXPECT_GE(at.top(), shown.bottom());
                }
                // Ends the modal loop. Without the click the critical call below would not return.
                box->button(QDialogButtonBox::Ok)->click();
            };
            EXPECT_EQ(uxMessageBox::critical(nullptr, "Export", c.text, QDialogButtonBox::Ok), 0x400);
        }
    }
    // The style sheet belongs to the whole application, so it is cleared for the tests that run
    // after this one.
    qApp->setStyleSheet(QString());
}

TEST(uxMessageBoxPlacementRules, ABoxCentresOnItsShownParentElseTheActiveWindowElseTheScreen)
{
    // The rectangles all differ, so a wrong choice cannot pass by chance. In the table an empty
    // QRect stands for a hidden parent or for no active window.
    const QRect parent(60, 50, 560, 420), active(700, 300, 420, 300), screen(0, 0, 1280, 800);
    const struct
    {
        const char* what;
        QRect parent, active;
        QRect centre;
    } cases[] = {
        {"shown parent", parent, active, parent},
        {"shown parent, nothing active", parent, QRect(), parent},
        {"hidden parent", QRect(), active, active},
        {"hidden parent, nothing active", QRect(), QRect(), screen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uxMessageBox::centreReference(c.parent, c.active, screen), c.centre) << c.what;
}
