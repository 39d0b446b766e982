#pragma once

#include <QSpinBox>

// A time field of whole seconds shown as "hh:mm:ss" whose hours run past a
// day ("25:00:00"), where a QTimeEdit would stop at 23:59:59. The arrow keys
// and the wheel step the section under the cursor, carrying into the next
// section, and stop at the bounds instead of wrapping. A typed time becomes
// the value when the edit is finished (Return, the focus leaving, a step),
// not at each key: the owners snap a value to their rules, and a first digit
// snapped at once would leave no way to type the second. Return stays with
// the field, so that a dialog's default button does not close it before the
// user saw what the time became. A click or a double-click selects the
// section under the pointer, or the nearest one when it lands beside the
// text, so that typed digits replace it. A typed text that is no time of the
// range is not taken, and a box says so.
class uxLongTimeEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit uxLongTimeEdit(QWidget* parent = nullptr);

    void stepBy(int steps) override;
    // Sets the value unless the field shows it already: QSpinBox rewrites
    // its text even for the same value, which would turn a half-typed
    // "24:30:0" into "24:30:00" under the user's cursor.
    void showSeconds(int seconds);

    // "hh:mm:ss", the hours with as many digits as they need; below 0 is 0.
    static QString textOf(int seconds);
    // The seconds of "h:mm:ss" with minutes and seconds below 60; -1 for any
    // other text.
    static int secondsOf(const QString& text);
    // Seconds of one step in the section holding the cursor position: hours
    // before the first ':', minutes before the second, seconds after it.
    static int unitAt(const QString& text, int cursor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
    StepEnabled stepEnabled() const override;

private:
    // The typed time while it is one inside the range, else the value.
    int shownValue() const;
    int currentUnit() const;
    void selectSection(int unit);
    // The typed text when finishing the edit would drop it, else empty.
    QString refusedText() const;
    void tellRefused(const QString& typed, int kept);
};
