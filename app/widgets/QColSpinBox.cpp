/*
 * Restores the earlier signal block after setting, so a caller's own block survives.
 */
#include "QColSpinBox.h"

QColSpinBox::QColSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 255);
}

void QColSpinBox::setValue(int value)
{
    const bool wasBlocked = blockSignals(true);
    QSpinBox::setValue(value);
    blockSignals(wasBlocked);
}
