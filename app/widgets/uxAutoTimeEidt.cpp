/*
 * Steps the whole time value by the unit of the current section. currentUnitMs() turns the
 * section, the edit's state and its bounds into a step in milliseconds, and both stepBy() and
 * stepEnabled() start from it, so that the arrows are off whenever a step would do nothing for
 * lack of a unit.
 */
#include "uxAutoTimeEidt.h"

#include "TimeStepping.h"

uxAutoTimeEidt::uxAutoTimeEidt(QWidget* parent) : QTimeEdit(parent)
{
}

int uxAutoTimeEidt::sectionUnitMs(QDateTimeEdit::Section section)
{
    switch (section) {
    case QDateTimeEdit::MSecSection:
        return 1;
    case QDateTimeEdit::SecondSection:
        return 1000;
    case QDateTimeEdit::MinuteSection:
        return 60 * 1000;
    case QDateTimeEdit::HourSection:
        return 3600 * 1000;
    // The AM/PM section, for one, has no unit and ends up here.
    default:
        return 0;
    }
}

int uxAutoTimeEidt::currentUnitMs() const
{
    // Zero also stands for an edit that must not step: read-only, disabled, or with a range such
    // as 08:00 to 08:00.
    if (isReadOnly() || !isEnabled() || minimumTime() >= maximumTime())
        return 0;
    return sectionUnitMs(currentSection());
}

void uxAutoTimeEidt::stepBy(int steps)
{
    const int unit = currentUnitMs();
    if (unit == 0)
        return;
    const int t = TimeStepping::stepTime(time().msecsSinceStartOfDay(), minimumTime().msecsSinceStartOfDay(),
                                         maximumTime().msecsSinceStartOfDay(), unit, steps);
    setTime(QTime::fromMSecsSinceStartOfDay(t));
}

QAbstractSpinBox::StepEnabled uxAutoTimeEidt::stepEnabled() const
{
    const int unit = currentUnitMs();
    if (unit == 0)
        return StepNone;
    const int t = time().msecsSinceStartOfDay();
    StepEnabled e = StepNone;
    if (TimeStepping::canStepUp(t, maximumTime().msecsSinceStartOfDay(), unit))
        e |= StepUpEnabled;
    if (TimeStepping::canStepDown(t, minimumTime().msecsSinceStartOfDay(), unit))
        e |= StepDownEnabled;
    return e;
}
