/*
 * Tests a single FfTrimPieceWidget: times are put into its fields or pushed in through its slots,
 * then the row's values, fields, labels and change signals are read back. The Row helper joins a
 * row in edit mode with spies on both signals, which separates an edit, which is signalled, from
 * loading or a pushed value, which is not. Fields and labels are found by object name, so those
 * names are part of what the tests rely on. Times are whole seconds, also past a day, where the
 * texts simply go on counting hours.
 */
#include "FfTrimPieceWidget.h"

#include "uxLongTimeEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Member order matters: the spies are declared after the row, so they are connected once it exists
// and destroyed before it. They are also connected before the constructor body calls init(), so a
// signal sent while loading would be recorded; the check that loading is no edit rests on this.
struct Row
{
    Row(int total, int start, int end)
    {
        row.init("Segment 1", total, start, end, 1, nullptr);
        row.setEditMode(true);
    }
    // Both lookups need the exact object name: findChild() yields null for an unknown one, and the
    // result is used straight away.
    uxLongTimeEdit* field(const char* name) { return row.findChild<uxLongTimeEdit*>(name); }
    QString label(const char* name) { return row.findChild<QLabel*>(name)->text(); }

    FfTrimPieceWidget row;
    QSignalSpy starts{&row, &FfTrimPieceWidget::trimStartChanged};
    QSignalSpy ends{&row, &FfTrimPieceWidget::trimEndChanged};
};

} // namespace

TEST(SegmentRow, TypedTimesKeepTheRowAtLeastOneSecondLongInsideTheSource)
{
    struct Case
    {
        const char* what;
        int total, start, end;
        const char* field;
        int typed;
        int wantStart, wantEnd;
        QList<int> startSignals, endSignals;
    };
    // The row keeps start + 1 <= end <= total, and a typed start or end gives way itself and
    // leaves the other one alone. Start 25 against end 20 becomes 20 - 1 = 19. Duration 30 from
    // start 50 would end at 80, past the 60 s source, so the end becomes 60 and the duration 10.
    // The signal lists hold the corrected value alone: the refused 25 must not be announced first.
    const Case cases[] = {
        {"start past the end goes back", 60, 10, 20, "tmTrimStart", 25, 19, 20, {19}, {}},
        {"an earlier start is taken", 60, 10, 20, "tmTrimStart", 4, 4, 20, {4}, {}},
        {"end before the start goes forward", 60, 10, 20, "tmTrimEnd", 5, 10, 11, {}, {11}},
        {"zero duration is one second", 60, 10, 20, "tmTrimDuration", 0, 10, 11, {}, {11}},
        {"duration past the source ends with it", 60, 50, 55, "tmTrimDuration", 30, 50, 60, {}, {60}},
        {"a duration moves the end", 60, 10, 20, "tmTrimDuration", 15, 10, 25, {}, {25}},
    };
    for (const Case& c : cases) {
        Row r(c.total, c.start, c.end);
        r.field(c.field)->setValue(c.typed);
        EXPECT_EQ(r.row.trimStart(), c.wantStart) << c.what;
        EXPECT_EQ(r.row.trimEnd(), c.wantEnd) << c.what;
        // Whole lists are compared, which also catches a repeated signal or one for the side that
        // did not change.
        QList<int> starts, ends;
        for (const auto& s : r.starts)
            starts << s.front().toInt();
        for (const auto& e : r.ends)
            ends << e.front().toInt();
        EXPECT_EQ(starts, c.startSignals) << c.what;
        EXPECT_EQ(ends, c.endSignals) << c.what;
        // The three fields must agree with the row afterwards, including those nobody typed in.
        EXPECT_EQ(r.field("tmTrimStart")->value(), c.wantStart) << c.what;
        EXPECT_EQ(r.field("tmTrimEnd")->value(), c.wantEnd) << c.what;
        EXPECT_EQ(r.field("tmTrimDuration")->value(), c.wantEnd - c.wantStart) << c.what;
        EXPECT_EQ(r.label("labelPieceTrimDuration"),
                  QTime(0, 0).addSecs(c.wantEnd - c.wantStart).toString("hh:mm:ss"))
            << c.what;
    }
}

TEST(SegmentRow, FieldsNeverLeaveTheSource)
{
    Row r(60, 10, 20);
    // The duration's field also allows 0, though a row is never shorter than a second; it is the
    // row that raises a typed 0 to 1.
    for (const char* name : {"tmTrimStart", "tmTrimEnd", "tmTrimDuration"}) {
        EXPECT_EQ(r.field(name)->minimum(), 0) << name;
        EXPECT_EQ(r.field(name)->maximum(), 60) << name;
    }
    r.field("tmTrimEnd")->setValue(90);
    EXPECT_EQ(r.row.trimEnd(), 60);
}

TEST(SegmentRow, SourcesPastADayKeepTheirExactTimesAndShowTheirHours)
{
    // QTime ends at 23:59:59.999, so these cases would fail if a time went through one. In the
    // second case the duration is 30:00:05 - 24:00:59 = 05:59:06. Hours have at least two digits
    // and grow to three when needed, as in 100:01:01.
    struct Case
    {
        const char* what;
        int total, start, end;
        const char* startText;
        const char* endText;
        const char* durationText;
    } cases[] = {
        {"an untouched 25-hour source", 25 * 3600, 0, 25 * 3600, "00:00:00", "25:00:00", "25:00:00"},
        {"the last minutes of a long source", 30 * 3600 + 5, 24 * 3600 + 59, 30 * 3600 + 5, "24:00:59",
         "30:00:05", "05:59:06"},
        {"a source of more than 99 hours", 120 * 3600, 3600, 100 * 3600 + 61, "01:00:00", "100:01:01",
         "99:01:01"},
        {"exactly one day", 24 * 3600, 0, 24 * 3600, "00:00:00", "24:00:00", "24:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row r(c.total, c.start, c.end);
        EXPECT_EQ(r.row.trimStart(), c.start);
        EXPECT_EQ(r.row.trimEnd(), c.end);
        EXPECT_TRUE(r.starts.isEmpty());
        EXPECT_TRUE(r.ends.isEmpty()) << "loading is no edit";
        EXPECT_EQ(r.field("tmTrimEnd")->maximum(), c.total);
        EXPECT_EQ(r.field("tmTrimStart")->value(), c.start);
        EXPECT_EQ(r.field("tmTrimEnd")->value(), c.end);
        EXPECT_EQ(r.field("tmTrimDuration")->value(), c.end - c.start);
        EXPECT_EQ(r.field("tmTrimStart")->text(), c.startText);
        EXPECT_EQ(r.field("tmTrimEnd")->text(), c.endText);
        EXPECT_EQ(r.field("tmTrimDuration")->text(), c.durationText);
        EXPECT_EQ(r.label("labelPieceTrimStart"), c.startText);
        EXPECT_EQ(r.label("labelPieceTrimEnd"), c.endText);
        EXPECT_EQ(r.label("labelPieceTrimDuration"), c.durationText);
    }

    // A typed end past a day is taken as typed.
    Row r(25 * 3600, 0, 25 * 3600);
    r.field("tmTrimEnd")->setValue(24 * 3600 + 30);
    EXPECT_EQ(r.row.trimEnd(), 24 * 3600 + 30);
    // One setValue() makes one signal, with the seconds kept exactly: 86400 + 30 = 86430.
    ASSERT_EQ(r.ends.size(), 1);
    EXPECT_EQ(r.ends.front().front().toInt(), 24 * 3600 + 30);

    // Key by key, each half-typed time that reads as one must not rewrite
    // the text under the cursor; Return takes it.
    Row typed(25 * 3600, 0, 25 * 3600);
    uxLongTimeEdit* end = typed.field("tmTrimEnd");
    end->setFocus();
    end->selectAll();
    QTest::keyClicks(end, "24:30:01");
    EXPECT_EQ(end->text(), "24:30:01");
    QTest::keyClick(end, Qt::Key_Return);
    EXPECT_EQ(end->text(), "24:30:01");
    // 24:30:01 is a day plus 30 * 60 + 1 = 1801 seconds.
    EXPECT_EQ(typed.row.trimEnd(), 24 * 3600 + 1801);
}

// The sender already knows a value it pushed in; signalling it back would look like an edit by the
// user and could start a loop. The rest of the row still has to follow: the duration goes from 10
// to 8 with the start at 12, then to 18 with the end at 30.
TEST(SegmentRow, ValuesPushedInByTheEditorAreNotEchoed)
{
    Row r(60, 10, 20);
    r.row.onTrimStartChanged(12);
    r.row.onTrimEndChanged(30);
    EXPECT_TRUE(r.starts.isEmpty());
    EXPECT_TRUE(r.ends.isEmpty());
    EXPECT_EQ(r.label("labelPieceTrimStart"), "00:00:12");
    EXPECT_EQ(r.label("labelPieceTrimEnd"), "00:00:30");
    EXPECT_EQ(r.label("labelPieceTrimDuration"), "00:00:18");
    EXPECT_EQ(r.field("tmTrimDuration")->value(), 18);
    EXPECT_EQ(r.field("tmTrimDuration")->text(), "00:00:18");
}

TEST(SegmentRow, ReturnInATimeFieldIsSwallowedAndAPressSelects)
{
    // A key event that a widget leaves unhandled goes on to its parent, which is how Return in a
    // field would reach a dialog. The filter on this parent notes whether that happens.
    QWidget parent;
    auto* row = new FfTrimPieceWidget(&parent);
    row->init("Segment 1", 60, 10, 20, 1, nullptr);
    row->setEditMode(true);
    struct Watch : QObject
    {
        bool reached = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                reached = true;
            // False lets the event continue, so the watch observes without changing the outcome.
            return false;
        }
    } watch;
    parent.installEventFilter(&watch);
    QTest::keyClick(row->findChild<uxLongTimeEdit*>("tmTrimStart"), Qt::Key_Return);
    QTest::keyClick(row->findChild<uxLongTimeEdit*>("tmTrimDuration"), Qt::Key_Enter);
    EXPECT_FALSE(watch.reached) << "Return would confirm the dialog";
    // The counter-check: if Escape did not arrive either, the watch would be seeing nothing and
    // the expectation above would prove nothing.
    QTest::keyClick(row->findChild<uxLongTimeEdit*>("tmTrimEnd"), Qt::Key_Escape);
    EXPECT_TRUE(watch.reached) << "other keys still reach the dialog";

    QSignalSpy clicks(row, &FfTrimPieceWidget::itemClicked);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // The right button must not select: the count of 1 below belongs to the left click.
    QTest::mouseClick(row, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.front().front().value<FfTrimPieceWidget*>(), row);
}

TEST(SegmentRow, EditModeSwapsLabelsForFields)
{
    FfTrimPieceWidget row;
    row.init("Segment 1", 60, 10, 20, 1, nullptr);
    // isVisible() is false for children of a hidden window, so without this the labels and the
    // fields could not be told apart.
    row.show();
    EXPECT_TRUE(row.findChild<QLabel*>("labelPieceTrimStart")->isVisible());
    EXPECT_FALSE(row.findChild<uxLongTimeEdit*>("tmTrimStart")->isVisible());
    row.setEditMode(true);
    EXPECT_FALSE(row.findChild<QLabel*>("labelPieceTrimStart")->isVisible());
    EXPECT_TRUE(row.findChild<uxLongTimeEdit*>("tmTrimStart")->isVisible());
    // With this policy the field opens no menu of its own and leaves the event to its parent.
    EXPECT_EQ(row.findChild<uxLongTimeEdit*>("tmTrimStart")->contextMenuPolicy(), Qt::NoContextMenu);
}
