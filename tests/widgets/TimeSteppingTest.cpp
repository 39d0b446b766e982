/*
 * Checks how a time is stepped up and down, first with plain functions on milliseconds since
 * midnight, then through the time edit widget that users operate. A step carries into the larger
 * sections, and as many whole steps are taken as fit between the minimum and maximum. What does
 * not fit is dropped, so the time neither snaps to a bound nor wraps at midnight. The step buttons
 * must be enabled by the same rule.
 */
#include "TimeStepping.h"
#include "uxAutoTimeEidt.h"

#include <QTime>
#include <gtest/gtest.h>

using namespace TimeStepping;

namespace {

// Turns a readable time into milliseconds, for example "00:01:00.000" into 60000. The text must
// have all the digits of the format, as QTime would otherwise return an invalid time.
int ms(const char* text)
{
    return QTime::fromString(text, "HH:mm:ss.zzz").msecsSinceStartOfDay();
}

// The last millisecond of the day, 24 * 3600 * 1000 - 1, which is 23:59:59.999.
constexpr int DayMs = 86399999;
constexpr int SecMs = 1000;
constexpr int MinMs = 60 * SecMs;
constexpr int HourMs = 60 * MinMs;

// stepEnabled is protected in Qt's class; the using declaration makes it callable from the tests.
class TestableTimeEdit : public uxAutoTimeEidt
{
public:
    using uxAutoTimeEidt::stepEnabled;
};

} // namespace

TEST(TimeStepping, StepsCarryAndStopAtTheBounds)
{
    // A count above one is carried out as far as it goes. From 00:00:10 with a maximum of
    // 00:02:30, ten minute steps end at 00:02:10, since a third would give 00:03:10. Five hours
    // down from 02:00:05 with a minimum of 01:00:00 take one step, to 01:00:05.
    struct Case
    {
        const char* from;
        const char* minimum;
        const char* maximum;
        int unit, count;
        const char* to;
    } cases[] = {
        {"00:00:59.000", "00:00:00.000", "23:59:59.999", SecMs, 1, "00:01:00.000"},
        {"00:01:00.000", "00:00:00.000", "23:59:59.999", SecMs, -1, "00:00:59.000"},
        {"00:01:20.000", "00:00:00.000", "00:02:30.000", MinMs, 1, "00:02:20.000"},
        {"00:00:10.000", "00:00:00.000", "00:02:30.000", MinMs, 10, "00:02:10.000"},
        {"00:00:00.999", "00:00:00.000", "23:59:59.999", 1, 1, "00:00:01.000"},
        {"02:00:05.000", "01:00:00.000", "23:59:59.999", HourMs, -5, "01:00:05.000"},
        {"00:02:00.000", "00:00:00.000", "00:02:30.000", MinMs, 1, "00:02:00.000"},
        // Never round midnight, either way.
        {"23:59:30.000", "00:00:00.000", "23:59:59.999", MinMs, 1, "23:59:30.000"},
        {"23:30:00.000", "00:00:00.000", "23:59:59.999", HourMs, 3, "23:30:00.000"},
        {"00:00:30.000", "00:00:00.000", "23:59:59.999", MinMs, -1, "00:00:30.000"},
        {"00:00:00.500", "00:00:00.000", "23:59:59.999", SecMs, -1, "00:00:00.500"},
        {"00:00:00.000", "00:00:00.000", "23:59:59.999", 1, -1, "00:00:00.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepTime(ms(c.from), ms(c.minimum), ms(c.maximum), c.unit, c.count), ms(c.to))
            << c.from << " by " << c.count << " x " << c.unit;
    }
}

TEST(TimeStepping, StepButtonsFollowTheBoundsAndMidnight)
{
    // A button is enabled if one full step fits: 00:02:00 plus a minute passes 00:02:30, but
    // 00:01:20 plus a minute does not.
    EXPECT_FALSE(canStepUp(ms("00:02:00.000"), ms("00:02:30.000"), MinMs));
    EXPECT_TRUE(canStepUp(ms("00:01:20.000"), ms("00:02:30.000"), MinMs));
    EXPECT_FALSE(canStepUp(ms("23:59:30.000"), DayMs, MinMs));
    EXPECT_FALSE(canStepDown(ms("00:00:00.500"), 0, SecMs));
    EXPECT_TRUE(canStepDown(ms("00:00:01.000"), 0, SecMs));
    // 5.000 - 1 = 4.000 seconds lies below the minimum of 4.5, although the time itself is above
    // it.
    EXPECT_FALSE(canStepDown(ms("00:00:05.000"), ms("00:00:04.500"), SecMs));
    EXPECT_TRUE(canStepDown(1, 0, 1));
    EXPECT_FALSE(canStepDown(0, 0, 1));
    // A unit of 0 stands for no step at all, so the button stays off.
    EXPECT_FALSE(canStepUp(0, DayMs, 0));
}

TEST(AutoTimeEdit, StepsTheWholeTimeBySection)
{
    TestableTimeEdit edit;
    edit.setDisplayFormat("HH:mm:ss.zzz");
    edit.setTime(QTime(0, 0, 59));
    // The current section decides the size of the step, but the whole time is stepped: 59 seconds
    // plus one carries into the minutes.
    edit.setCurrentSection(QDateTimeEdit::SecondSection);
    edit.stepBy(1);
    EXPECT_EQ(edit.time(), QTime(0, 1, 0));
    edit.stepBy(-1);
    EXPECT_EQ(edit.time(), QTime(0, 0, 59));

    edit.setMaximumTime(QTime(0, 2, 30));
    edit.setTime(QTime(0, 0, 10));
    edit.setCurrentSection(QDateTimeEdit::MinuteSection);
    // Asks for ten minutes, of which two fit under the maximum.
    edit.stepBy(10);
    EXPECT_EQ(edit.time(), QTime(0, 2, 10));
    // Another minute would give 00:03:10, past the maximum, while one minute down still fits.
    EXPECT_FALSE(edit.stepEnabled() & QAbstractSpinBox::StepUpEnabled);
    EXPECT_TRUE(edit.stepEnabled() & QAbstractSpinBox::StepDownEnabled);

    // Half a second is above the minimum of midnight, but too little for a full second down.
    edit.setTime(QTime(0, 0, 0, 500));
    edit.setCurrentSection(QDateTimeEdit::SecondSection);
    EXPECT_FALSE(edit.stepEnabled() & QAbstractSpinBox::StepDownEnabled);
}

TEST(AutoTimeEdit, NeverWrapsAtMidnight)
{
    uxAutoTimeEidt edit;
    edit.setDisplayFormat("HH:mm:ss.zzz");
    edit.setTime(QTime(23, 59, 30));
    // The section stays on minutes for both halves, so the same step size is tried against the end
    // and the start of the day.
    edit.setCurrentSection(QDateTimeEdit::MinuteSection);
    edit.stepBy(1);
    EXPECT_EQ(edit.time(), QTime(23, 59, 30));
    edit.setTime(QTime(0, 0, 30));
    edit.stepBy(-1);
    EXPECT_EQ(edit.time(), QTime(0, 0, 30));
}

TEST(AutoTimeEdit, ReadOnlyOrDisabledOrEmptyRangeIgnoresSteps)
{
    TestableTimeEdit edit;
    edit.setDisplayFormat("HH:mm:ss.zzz");
    edit.setTime(QTime(0, 0, 10));
    edit.setCurrentSection(QDateTimeEdit::SecondSection);
    edit.setReadOnly(true);
    edit.stepBy(1);
    EXPECT_EQ(edit.time(), QTime(0, 0, 10));
    // The buttons must agree with stepBy, which changed nothing.
    EXPECT_EQ(edit.stepEnabled(), QAbstractSpinBox::StepNone);

    // Made writable again, so that being disabled is the sole reason for the next ignored step.
    edit.setReadOnly(false);
    edit.setEnabled(false);
    edit.stepBy(1);
    EXPECT_EQ(edit.time(), QTime(0, 0, 10));

    edit.setEnabled(true);
    // Minimum and maximum are equal, which leaves no room for a step either way although the
    // widget is enabled and writable.
    edit.setTimeRange(QTime(0, 0, 10), QTime(0, 0, 10));
    edit.stepBy(1);
    EXPECT_EQ(edit.time(), QTime(0, 0, 10));
    EXPECT_EQ(edit.stepEnabled(), QAbstractSpinBox::StepNone);
}
