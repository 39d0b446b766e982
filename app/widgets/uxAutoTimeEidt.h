#pragma once

#include <QTimeEdit>

// A time edit whose steps move the whole time by one unit of the section
// under the cursor, carrying into the next section, and stop at the edit's
// bounds instead of wrapping.
class uxAutoTimeEidt : public QTimeEdit
{
    Q_OBJECT

public:
    explicit uxAutoTimeEidt(QWidget* parent = nullptr);

    void stepBy(int steps) override;

    // Milliseconds of one step in a section; 0 for sections without one.
    static int sectionUnitMs(QDateTimeEdit::Section section);

protected:
    StepEnabled stepEnabled() const override;

private:
    int currentUnitMs() const;
};
