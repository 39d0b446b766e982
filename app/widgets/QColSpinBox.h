#pragma once

#include <QSpinBox>

// A number box of the colour dialog, 0..255: values the program sets never
// emit valueChanged, only what the user types does.
class QColSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit QColSpinBox(QWidget* parent = nullptr);
    void setValue(int value);
};
