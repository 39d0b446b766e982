/*
 * Restores the full row first and removes spacers afterwards, so the indexes mean the same
 * whatever the previous call left out.
 */
#include "SpacerAlignment.h"

#include <QBoxLayout>
#include <QSpacerItem>

namespace SpacerAlignment {

void apply(QBoxLayout* layout, QSpacerItem* first, int firstIndex, QSpacerItem* second, int secondIndex,
           bool keepFirst, bool keepSecond)
{
    // The first spacer is settled before the second index is looked at, since inserting it can
    // shift the items behind it.
    if (layout->itemAt(firstIndex) != first) {
        layout->removeItem(first);
        layout->insertItem(firstIndex, first);
    }
    if (layout->itemAt(secondIndex) != second) {
        layout->removeItem(second);
        layout->insertItem(secondIndex, second);
    }
    if (!keepFirst)
        layout->removeItem(first);
    if (!keepSecond)
        layout->removeItem(second);
    layout->invalidate();
}

void deleteIfTakenOut(QBoxLayout* layout, QSpacerItem* spacer)
{
    if (layout->indexOf(spacer) < 0)
        delete spacer;
}

} // namespace SpacerAlignment
