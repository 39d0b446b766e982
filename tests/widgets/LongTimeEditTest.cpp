#include "uxLongTimeEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int Hour = 3600;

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
    EXPECT_EQ(uxLongTimeEdit::textOf(-5), "00:00:00");
    EXPECT_EQ(uxLongTimeEdit::secondsOf("1:2:3"), Hour + 2 * 60 + 3);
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
    for (const Case& c : cases)
        EXPECT_EQ(uxLongTimeEdit::unitAt("100:01:01", c.cursor), c.unit) << c.cursor;
}

TEST(LongTimeEdit, StepsCarryStopAtTheBoundsAndKeepTheirSection)
{
    TestableLongTimeEdit edit;
    edit.setRange(0, 25 * Hour);
    edit.setValue(23 * Hour + 59 * 60 + 59);
    QSignalSpy changes(&edit, qOverload<int>(&QSpinBox::valueChanged));
    edit.lineEdit()->setCursorPosition(edit.lineEdit()->text().size());
    edit.stepBy(1);
    EXPECT_EQ(edit.value(), 24 * Hour);
    EXPECT_EQ(edit.text(), "24:00:00");
    EXPECT_EQ(changes.size(), 1);

    edit.lineEdit()->setCursorPosition(0);
    edit.stepBy(5);
    EXPECT_EQ(edit.value(), 25 * Hour) << "stops at the last whole hour inside the range";
    EXPECT_EQ(edit.lineEdit()->selectedText(), "25");
    EXPECT_FALSE(edit.stepEnabled() & QAbstractSpinBox::StepUpEnabled);
    edit.stepBy(-1);
    EXPECT_EQ(edit.value(), 24 * Hour) << "the hours stay the stepped section";

    edit.setValue(30);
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
        QValidator::State state;
    } cases[] = {
        {"24:30:00", QValidator::Acceptable},   {"25:00:01", QValidator::Intermediate},
        {"24:3", QValidator::Intermediate},     {"24:30:0", QValidator::Acceptable},
        {"24:61:00", QValidator::Intermediate}, {"x", QValidator::Invalid},
        {"1:2:3:4", QValidator::Invalid},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        int pos = 0;
        EXPECT_EQ(edit.validate(text, pos), c.state) << c.text;
    }

    edit.show();
    edit.setFocus();
    edit.lineEdit()->selectAll();
    QTest::keyClicks(&edit, "24:30:15");
    EXPECT_EQ(edit.value(), 24 * Hour + 30 * 60 + 15);
    edit.lineEdit()->selectAll();
    QTest::keyClicks(&edit, "26:00:00");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.value(), 24 * Hour + 30 * 60 + 15) << "past the range: the last good value stays";
    EXPECT_EQ(edit.text(), "24:30:15");
}
