/*
 * Checks a spin box that holds a number of seconds and shows it as hours:minutes:seconds, with
 * hours that run on past 24. The static conversions come first, then stepping, validation, typing
 * and mouse clicks on a live field. TestableLongTimeEdit opens the members the tests drive
 * directly. A refused time raises a message box, so tests that enter one keep a BoxRecorder alive:
 * its hook fills the shared g_boxes, which the test reads once the event loop has run.
 */
#include "TestEnv.h"
#include "uxLongTimeEdit.h"
#include "uxMessageBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

constexpr int Hour = 3600;

// Records the text of every box while it lives, and answers each with OK.
QStringList g_boxes;
struct BoxRecorder
{
    BoxRecorder()
    {
        // The list is global and outlives the recorder, so it is emptied here or the boxes of an
        // earlier test would still be in it.
        g_boxes.clear();
        uxMessageBox::setRunHook([](uxMessageBox* box) {
            g_boxes << box->labelInfo();
            // The answer waits for the next turn of the event loop, so the box is not finished
            // from inside the hook. Giving the box as context drops the timer if the box is
            // destroyed first.
            QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
        });
    }
    // The hook is process-wide; left in place it would also answer the boxes of later tests.
    ~BoxRecorder() { uxMessageBox::setRunHook(nullptr); }
};

class TestableLongTimeEdit : public uxLongTimeEdit
{
public:
    using uxLongTimeEdit::lineEdit;
    using uxLongTimeEdit::stepEnabled;
    using uxLongTimeEdit::validate;
};

} // namespace

TEST(LongTimeEdit, TextsShowEveryHourAndReadBackExactly)
{
    // Each pair is checked in both directions. 86400 must give "24:00:00" and not start again at
    // zero, and 100 * 3600 + 61 = 360061 gives three digits of hours.
    struct Case
    {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3725, "01:02:05"},
        {86399, "23:59:59"},
        {86400, "24:00:00"},
        {25 * Hour, "25:00:00"},
        {100 * Hour + 61, "100:01:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uxLongTimeEdit::textOf(c.seconds), c.text);
        EXPECT_EQ(uxLongTimeEdit::secondsOf(c.text), c.seconds) << c.text;
    }
    // A negative count is shown as zero, not with a sign.
    EXPECT_EQ(uxLongTimeEdit::textOf(-5), "00:00:00");
    // Sections of one digit are read too: 3600 + 120 + 3 = 3723.
    EXPECT_EQ(uxLongTimeEdit::secondsOf("1:2:3"), Hour + 2 * 60 + 3);
    // -1 means "not a time", since 0 is a valid result. Minutes and seconds end at 59, and exactly
    // three sections are needed, so "25:00" is refused and not read as minutes or hours.
    for (const char* bad : {"", "25:00", "00:60:00", "00:00:60", "a:00:00", "00:00:00:00", "-1:00:00"})
        EXPECT_EQ(uxLongTimeEdit::secondsOf(bad), -1) << bad;
}

TEST(LongTimeEdit, TheSectionUnderTheCursorIsStepped)
{
    struct Case
    {
        int cursor;
        int unit;
    } cases[] = {{0, Hour}, {3, Hour}, {4, 60}, {6, 60}, {7, 1}, {10, 1}};
    // The cursor stands between characters: 3 is just behind the hours of "100:01:01" and still
    // means hours, while 4, behind the colon, means minutes. 10 lies past the nine characters and
    // counts as seconds.
    for (const Case& c : cases)
        EXPECT_EQ(uxLongTimeEdit::unitAt("100:01:01", c.cursor), c.unit) << c.cursor;
}

TEST(LongTimeEdit, StepsCarryStopAtTheBoundsAndKeepTheirSection)
{
    TestableLongTimeEdit edit;
    edit.setRange(0, 25 * Hour);
    edit.setValue(23 * Hour + 59 * 60 + 59);
    QSignalSpy changes(&edit, qOverload<int>(&QSpinBox::valueChanged));
    // With the cursor at the end the seconds are stepped, so one step carries through all three
    // sections: 86399 + 1 = 86400.
    edit.lineEdit()->setCursorPosition(edit.lineEdit()->text().size());
    edit.stepBy(1);
    EXPECT_EQ(edit.value(), 24 * Hour);
    EXPECT_EQ(edit.text(), "24:00:00");
    // The carry reaches listeners as a single change, without values in between.
    EXPECT_EQ(changes.size(), 1);

    edit.lineEdit()->setCursorPosition(0);
    // Five hours on from 24:00:00 would be 29:00:00, but the range ends at 25:00:00. The step goes
    // as far as it can and is not dropped as a whole.
    edit.stepBy(5);
    EXPECT_EQ(edit.value(), 25 * Hour) << "stops at the last whole hour inside the range";
    EXPECT_EQ(edit.lineEdit()->selectedText(), "25");
    EXPECT_FALSE(edit.stepEnabled() & QAbstractSpinBox::StepUpEnabled);
    // The cursor is not set again here: the section comes from what the previous step left
    // selected.
    edit.stepBy(-1);
    EXPECT_EQ(edit.value(), 24 * Hour) << "the hours stay the stepped section";

    edit.setValue(30);
    // Position 4 is in the minutes of "00:00:30". A minute less would be -30 seconds, so the step
    // is refused and the value is not pulled down to 0.
    edit.lineEdit()->setCursorPosition(4);
    EXPECT_FALSE(edit.stepEnabled() & QAbstractSpinBox::StepDownEnabled);
    edit.stepBy(-1);
    EXPECT_EQ(edit.value(), 30) << "never below zero";

    edit.setReadOnly(true);
    edit.stepBy(1);
    EXPECT_EQ(edit.value(), 30);
    EXPECT_EQ(edit.stepEnabled(), QAbstractSpinBox::StepNone);
}

TEST(LongTimeEdit, TypedTimesAreTakenInsideTheRangeOnly)
{
    TestableLongTimeEdit edit;
    edit.setRange(0, 25 * Hour);
    struct Case
    {
        const char* text;
        // Intermediate lets the user go on typing, while Invalid stops the key. "25:00:01" is one
        // second past the range but only Intermediate, as further editing can still mend it.
        QValidator::State state;
    } cases[] = {
        {"24:30:00", QValidator::Acceptable},   {"25:00:01", QValidator::Intermediate},
        {"24:3", QValidator::Intermediate},     {"24:30:0", QValidator::Acceptable},
        {"24:61:00", QValidator::Intermediate}, {"x", QValidator::Invalid},
        {"1:2:3:4", QValidator::Invalid},
    };
    for (const Case& c : cases) {
        // validate takes both arguments by reference and may change them, so each case gets its
        // own copies.
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(edit.validate(text, pos), c.state) << c.text;
    }

    BoxRecorder boxes;
    edit.show();
    edit.setFocus();
    edit.lineEdit()->selectAll();
    QTest::keyClicks(&edit, "24:30:15");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.value(), 24 * Hour + 30 * 60 + 15);
    edit.lineEdit()->selectAll();
    // 26:00:00 is 93600 seconds, above the limit of 90000, though it is well formed.
    QTest::keyClicks(&edit, "26:00:00");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.value(), 24 * Hour + 30 * 60 + 15) << "past the range: the last good value stays";
    EXPECT_EQ(edit.text(), "24:30:15");
    // The wait runs the event loop, as the box may come only after the key press has been handled.
    EXPECT_TRUE(QTest::qWaitFor([] { return !g_boxes.isEmpty(); }, TestEnv::kStateLimit))
        << "and a box says so";
    EXPECT_EQ(g_boxes.join('|').toStdString(),
              "\"26:00:00\" is not a time from 00:00:00 to 25:00:00 (hours:minutes:seconds).\n\n"
              "The field keeps 24:30:15.");
}

// The owners snap a value to their rules at once: a value taken at each key
// turned the first digit of "08" into a time the second could not follow.
TEST(LongTimeEdit, ATypedTimeIsTakenOnlyWhenTheEditIsFinished)
{
    QWidget window;
    // Sits on the parent window, which gets a key press only when the field lets it pass. It
    // counts those and returns false, so the event goes on as usual.
    struct KeySeen : QObject
    {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            keys += e->type() == QEvent::KeyPress;
            return false;
        }
    } parentSaw;
    window.installEventFilter(&parentSaw);
    auto* edit = new TestableLongTimeEdit;
    // Gives Tab somewhere to go; without a second field the focus could not leave the first.
    auto* next = new QLineEdit;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(next);
    edit->setRange(0, 60);
    edit->setValue(3);
    BoxRecorder boxes;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Case
    {
        const char* what;
        const char* typed; // over the selected seconds
        Qt::Key finish;
        // The cases share one field and depend on their order: each starts from the value the one
        // before left. The step down from 40 leaves 39, which the refused "99" must then keep.
        int want;
    } cases[] = {
        {"Return", "08", Qt::Key_Return, 8},
        {"Enter", "12", Qt::Key_Enter, 12},
        {"the focus leaving", "20", Qt::Key_Tab, 20},
        {"a step up from the typed time", "30", Qt::Key_Up, 31},
        {"a step down from the typed time", "40", Qt::Key_Down, 39},
        {"past the range: the last good value", "99", Qt::Key_Return, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        const int before = edit->value();
        QSignalSpy changes(edit, qOverload<int>(&QSpinBox::valueChanged));
        // Selects the seconds of "00:00:03", so the first digit typed replaces both; the six
        // characters before them are kept as the start of the expected text.
        edit->lineEdit()->setSelection(6, 2);
        QString shown = edit->text().left(6);
        for (const char* key = c.typed; *key; ++key) {
            QTest::keyClick(edit, *key);
            shown += QLatin1Char(*key);
            EXPECT_EQ(edit->text(), shown) << "the text is the user's while typing";
            EXPECT_EQ(edit->value(), before);
        }
        EXPECT_TRUE(changes.isEmpty()) << "nothing is taken before the edit is finished";
        // Reset after the digits, so that only the finishing key is counted.
        parentSaw.keys = 0;
        QTest::keyClick(edit, c.finish);
        EXPECT_EQ(edit->value(), c.want);
        EXPECT_EQ(edit->text(), uxLongTimeEdit::textOf(c.want));
        // A step from a typed time is one change, not two: with the value at 20, typing 30 and
        // pressing Up goes straight to 31. The refused time gives no signal.
        EXPECT_EQ(changes.size(), c.want == before ? 0 : 1);
        if (c.finish == Qt::Key_Return || c.finish == Qt::Key_Enter) {
            EXPECT_EQ(parentSaw.keys, 0) << "Return stays with the field";
        }
    }

    // Backspace leaves a half-typed time as it is, too.
    edit->setValue(37);
    edit->setFocus();
    // Puts the cursor behind the last digit without selecting, so Backspace removes one character
    // at a time.
    edit->lineEdit()->end(false);
    QSignalSpy changes(edit, qOverload<int>(&QSpinBox::valueChanged));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "00:00:3");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "00:00:");
    QTest::keyClicks(edit, "5");
    EXPECT_TRUE(changes.isEmpty());
    // Moving the focus finishes the edit, and the unpadded "00:00:5" is read as 5 seconds.
    next->setFocus();
    EXPECT_EQ(edit->value(), 5);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([] { return !g_boxes.isEmpty(); }, TestEnv::kStateLimit));
    EXPECT_EQ(g_boxes,
              QStringList{"\"00:00:99\" is not a time from 00:00:00 to 00:01:00 (hours:minutes:seconds)."
                          "\n\nThe field keeps 00:00:39."})
        << "only the time past the range was refused, in words";

    // Tab away from a time past the range: the field keeps its time and the
    // box says so as well.
    g_boxes.clear();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "back from the box";
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->lineEdit()->setSelection(6, 2);
    QTest::keyClicks(edit, "77");
    QTest::keyClick(edit, Qt::Key_Tab);
    // A refused time does not hold the focus back.
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->value(), 5);
    EXPECT_EQ(edit->text(), "00:00:05");
    EXPECT_TRUE(QTest::qWaitFor([] { return !g_boxes.isEmpty(); }, TestEnv::kStateLimit));
    EXPECT_EQ(g_boxes,
              QStringList{"\"00:00:77\" is not a time from 00:00:00 to 00:01:00 (hours:minutes:seconds)."
                          "\n\nThe field keeps 00:00:05."});
}

// As in any time field, a click or a double-click on a section selects it, so
// that digits typed next replace it.
TEST(LongTimeEdit, AClickSelectsTheSectionUnderThePointer)
{
    TestableLongTimeEdit edit;
    edit.setRange(0, 30 * Hour);
    edit.setValue(25 * Hour + 2 * 60 + 3);
    edit.resize(160, 30);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QLineEdit* line = edit.lineEdit();
    ASSERT_EQ(line->text(), "25:02:03");
    // The middle of the character at an index of the text.
    const auto middleOf = [line](int index) {
        // The caret rectangles on both sides of the character give its edges, and their mean is
        // its middle in any font. The cursor then goes back to 0, which also clears the selection,
        // so what is selected later comes from the click alone.
        line->setCursorPosition(index);
        const int left = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        line->setCursorPosition(index + 1);
        const QRect right = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        line->setCursorPosition(0);
        return QPoint((left + right.left()) / 2, right.center().y());
    };
    struct Case
    {
        int index;
        const char* section;
    } cases[] = {{0, "25"}, {1, "25"}, {3, "02"}, {4, "02"}, {6, "03"}, {7, "03"}};
    for (const Case& c : cases) {
        for (const bool twice : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "character " << c.index << (twice ? ", double-click" : ", click"));
            const QPoint at = middleOf(c.index);
            if (twice)
                QTest::mouseDClick(line, Qt::LeftButton, Qt::NoModifier, at);
            else
                QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(line->selectedText().toStdString(), c.section);
        }
    }

    // Hits the second digit of the minutes; "15" must replace both digits, not go in between them.
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, middleOf(4));
    QTest::keyClicks(&edit, "15");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text().toStdString(), "25:15:03");
    EXPECT_EQ(edit.value(), 25 * Hour + 15 * 60 + 3);
}

// The frame's padding beside the text is the spin box's own: a click there
// kept the caret and the selection where they were, and digits typed next
// went in front of the time or into the section selected before.
TEST(LongTimeEdit, AClickBesideTheTextSelectsTheNearestSection)
{
    QWidget window;
    auto* edit = new TestableLongTimeEdit;
    auto* next = new QLineEdit;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(next);
    // As the skin draws the fields: room left of the text, more right of it.
    edit->setStyleSheet("QAbstractSpinBox { padding: 3px 24px 3px 10px; }"
                        "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 14px; }");
    edit->setRange(0, 30 * Hour);
    edit->setMinimumWidth(160);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* line = edit->lineEdit();
    const QRect text = line->geometry();
    // Makes sure both points below fall in the padding: the left one is at least 2 pixels inside
    // the field, the right one at least 16 from its edge and so short of the 14 pixel wide
    // buttons.
    ASSERT_GE(text.left(), 6);
    ASSERT_GE(edit->width() - text.right(), 20);
    // The geometry of the line edit is relative to the spin box, which is also the widget clicked
    // below.
    const QPoint leftOf(text.left() - 4, edit->height() / 2);
    const QPoint rightOf(text.right() + 4, edit->height() / 2);

    struct Case
    {
        const char* what;
        bool focused; // on its minutes before the click
        QPoint at;
        bool twice;
        const char* typed;
        const char* want;
    } cases[] = {
        {"right of the text", false, rightOf, false, "15", "25:02:15"},
        {"left of the text", false, leftOf, false, "07", "07:02:03"},
        {"right of the text, focused", true, rightOf, false, "45", "25:02:45"},
        {"left of the text, focused", true, leftOf, false, "11", "11:02:03"},
        {"right of the text, double-click", false, rightOf, true, "59", "25:02:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit->setValue(25 * Hour + 2 * 60 + 3);
        if (c.focused) {
            edit->setFocus();
            // With the minutes selected beforehand, a click that changed nothing would send the
            // digits there: 25:45:03 instead of 25:02:45.
            line->setSelection(3, 2);
        } else {
            next->setFocus();
            // A cursor left at 0 would show up as digits in front of the hours.
            line->setCursorPosition(0);
        }
        if (c.twice)
            QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, c.at);
        else
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, c.at);
        EXPECT_TRUE(line->hasFocus());
        QTest::keyClicks(line, c.typed);
        next->setFocus();
        EXPECT_EQ(edit->text().toStdString(), c.want);
    }
}
