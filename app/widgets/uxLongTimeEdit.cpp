/*
 * Edits a number of seconds as hours:minutes:seconds in a spin box. Typed text is judged by
 * validate and turned into the value by valueFromText; a new value comes back as text through
 * textFromValue. Clicks and steps both find their section by counting the colons before the caret,
 * and selectSection then marks it for overtyping. Both ways of finishing an edit ask refusedText
 * first, because the base class replaces the typed text when it takes or drops it.
 */
#include "uxLongTimeEdit.h"

#include "TimeStepping.h"

#include "uxMessageBox.h"
#include "uxProductInfo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOptionSpinBox>
#include <QTimer>

namespace {

constexpr int Hour = 3600;
constexpr int Minute = 60;

} // namespace

uxLongTimeEdit::uxLongTimeEdit(QWidget* parent) : QSpinBox(parent)
{
    // With minimum equal to maximum, currentUnit answers 0 and stepping stays off until an owner
    // sets a wider range.
    setRange(0, 0);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setKeyboardTracking(false);
    // The line edit is a child widget that receives the clicks on the text itself, so they can
    // only be seen here through a filter.
    lineEdit()->installEventFilter(this);
}

// For 90061 the hours are 25, the remainder 61 gives 1 minute, and 1 second is left: "25:01:01".
// The width of 2 pads short numbers and does not cut long ones.
QString uxLongTimeEdit::textOf(int seconds)
{
    const int s = qMax(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(s / Hour, 2, 10, QLatin1Char('0'))
        .arg(s % Hour / Minute, 2, 10, QLatin1Char('0'))
        .arg(s % Minute, 2, 10, QLatin1Char('0'));
}

int uxLongTimeEdit::secondsOf(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,6}):(\\d{1,2}):(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return -1;
    const int minutes = m.captured(2).toInt();
    const int seconds = m.captured(3).toInt();
    // A section of 60 or more is refused rather than carried over: "1:75:00" gives -1, not
    // 2:15:00.
    if (minutes >= 60 || seconds >= 60)
        return -1;
    return m.captured(1).toInt() * Hour + minutes * Minute + seconds;
}

void uxLongTimeEdit::showSeconds(int seconds)
{
    // With the value at 88200, the text "24:30:0" already reads as 88200 and is left alone, while
    // "24:3" reads as -1 and is rewritten.
    if (seconds != value() || secondsOf(text()) != seconds)
        setValue(seconds);
}

int uxLongTimeEdit::unitAt(const QString& text, int cursor)
{
    // In "12:34:56" a caret at 2 has no colon before it and gives 3600, at 3 it has one and gives
    // 60, and at 6 it has two and gives 1.
    const int colons = text.left(qMax(0, cursor)).count(QLatin1Char(':'));
    return colons == 0 ? Hour : colons == 1 ? Minute : 1;
}

bool uxLongTimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit() || isReadOnly() ||
        (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick))
        return QSpinBox::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QSpinBox::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The line edit would take the word, which is not always a section.
        selectSection(unitAt(lineEdit()->text(), lineEdit()->cursorPositionAt(mouse->pos())));
        // Swallowing the event keeps the section selected; the release that follows finds selected
        // text and leaves it.
        return true;
    }
    // By the release the line edit has put the caret under the pointer; a
    // drag that selected text of its own keeps it.
    if (!lineEdit()->hasSelectedText())
        selectSection(unitAt(lineEdit()->text(), lineEdit()->cursorPosition()));
    return QSpinBox::eventFilter(watched, event);
}

// The frame's padding around the text belongs to the spin box, not to its
// line edit: a click there reaches this widget and, left alone, kept the
// caret and selection where they were.
void uxLongTimeEdit::mousePressEvent(QMouseEvent* event)
{
    QSpinBox::mousePressEvent(event);
    // A press the base class accepted has been dealt with already.
    if (event->isAccepted() || event->button() != Qt::LeftButton || isReadOnly() || !isEnabled())
        return;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl part =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, event->pos(), this);
    // An arrow that cannot step further may leave its press unaccepted, and such a press should
    // not move the selection.
    if (part == QStyle::SC_SpinBoxUp || part == QStyle::SC_SpinBoxDown)
        return;
    // The nearest place of the text: its end right of it, its start left.
    const QRect box = lineEdit()->rect();
    const QPoint at = lineEdit()->mapFrom(this, event->pos());
    const QPoint inside(qBound(box.left(), at.x(), box.right()), qBound(box.top(), at.y(), box.bottom()));
    if (!lineEdit()->hasFocus())
        lineEdit()->setFocus(Qt::MouseFocusReason);
    selectSection(unitAt(lineEdit()->text(), lineEdit()->cursorPositionAt(inside)));
    event->accept();
}

// With a range of 0 to 86400, "30:00:00" reads as 108000 and is returned, and so is "12:3", whose
// -1 lies below the minimum. The field's own rendering of its value never counts as refused.
QString uxLongTimeEdit::refusedText() const
{
    const QString typed = lineEdit()->text();
    const int seconds = secondsOf(typed);
    if (isReadOnly() || (seconds >= minimum() && seconds <= maximum()) || typed == textOf(value()))
        return QString();
    return typed;
}

// Told after the focus has moved on, so the box does not open inside the
// focus change; never while the window closes or loses the focus.
void uxLongTimeEdit::tellRefused(const QString& typed, int kept)
{
    QPointer<uxLongTimeEdit> self(this);
    // The kept value is captured now, so the message names what this edit left behind even if the
    // value changes before the timer fires.
    QTimer::singleShot(0, this, [self, typed, kept] {
        if (!self || !self->isVisible())
            return;
        // Giving arg all four strings in one call fills the places in a single pass, so a "%2"
        // typed by the user stays as typed.
        uxMessageBox::warning(
            self, uxProductInfo::instance()->productName(),
            tr("\"%1\" is not a time from %2 to %3 (hours:minutes:seconds).\n\n"
               "The field keeps %4.")
                .arg(typed.trimmed(), textOf(self->minimum()), textOf(self->maximum()), textOf(kept)));
    });
}

void uxLongTimeEdit::focusOutEvent(QFocusEvent* event)
{
    // Read before the base class handles the event, since that finishes the edit and overwrites
    // the text; value() afterwards is what the field kept.
    const QString refused = refusedText();
    QSpinBox::focusOutEvent(event);
    const Qt::FocusReason r = event->reason();
    if (!refused.isEmpty() && (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
                               r == Qt::MouseFocusReason || r == Qt::ShortcutFocusReason))
        tellRefused(refused, value());
}

void uxLongTimeEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QSpinBox::keyPressEvent(event);
        return;
    }
    const QString refused = refusedText();
    interpretText();
    if (!refused.isEmpty())
        tellRefused(refused, value());
    selectAll();
    // The base class would have sent this for Return, but its handler is bypassed here.
    emit editingFinished();
    event->accept();
}

QString uxLongTimeEdit::textFromValue(int value) const
{
    return textOf(value);
}

int uxLongTimeEdit::valueFromText(const QString& text) const
{
    const int seconds = secondsOf(text);
    // Interpreting a text such as "12:3" thus keeps the current value instead of setting -1.
    return seconds < 0 ? value() : seconds;
}

QValidator::State uxLongTimeEdit::validate(QString& text, int&) const
{
    const int seconds = secondsOf(text);
    if (seconds >= minimum() && seconds <= maximum())
        return QValidator::Acceptable;
    // Half-typed times: digits with at most two ':'.
    static const QRegularExpression partial(QStringLiteral("^\\s*\\d{0,6}(:\\d{0,2}(:\\d{0,2})?)?\\s*$"));
    // A complete time outside the range is Intermediate too, so the user can go on correcting it;
    // a letter or a third colon is Invalid and the key is rejected.
    return partial.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

int uxLongTimeEdit::shownValue() const
{
    const int typed = secondsOf(lineEdit()->text());
    return typed >= minimum() && typed <= maximum() ? typed : value();
}

int uxLongTimeEdit::currentUnit() const
{
    // 0 stands for "no stepping", which stepBy and stepEnabled both test before using the unit.
    if (isReadOnly() || !isEnabled() || minimum() >= maximum())
        return 0;
    return unitAt(lineEdit()->text(), lineEdit()->cursorPosition());
}

void uxLongTimeEdit::stepBy(int steps)
{
    // Must be read before setValue, which rewrites the text and can move the caret into another
    // section.
    const int unit = currentUnit();
    if (unit == 0)
        return;
    // Starts from the typed time: with a value of 10:00:00 and "12:00:00" typed but not finished,
    // the step counts from 12:00:00.
    setValue(TimeStepping::stepTime(shownValue(), minimum(), maximum(), unit, steps));
    selectSection(unit);
}

void uxLongTimeEdit::selectSection(int unit)
{
    const QString text = lineEdit()->text();
    const int first = text.indexOf(QLatin1Char(':'));
    // In "100:05:00" the colons are at 3 and 6, so minutes start at 4 with length 2 and seconds at
    // 7 with length 2. Searching for the colons lets the hours have any width.
    const int second = text.indexOf(QLatin1Char(':'), first + 1);
    if (first < 0 || second < 0)
        return;
    if (unit == Hour)
        lineEdit()->setSelection(0, first);
    else if (unit == Minute)
        lineEdit()->setSelection(first + 1, second - first - 1);
    else
        lineEdit()->setSelection(second + 1, text.size() - second - 1);
}

QAbstractSpinBox::StepEnabled uxLongTimeEdit::stepEnabled() const
{
    const int unit = currentUnit();
    StepEnabled e = StepNone;
    if (unit == 0)
        return e;
    // The same starting point as in stepBy, so the arrows are enabled for the step that would
    // really be taken.
    const int from = shownValue();
    if (TimeStepping::canStepUp(from, maximum(), unit))
        e |= StepUpEnabled;
    if (TimeStepping::canStepDown(from, minimum(), unit))
        e |= StepDownEnabled;
    return e;
}
