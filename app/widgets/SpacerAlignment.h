#pragma once

class QBoxLayout;
class QSpacerItem;

// Aligns a title bar's row by which of its two spacers stay in the layout.
namespace SpacerAlignment {

// Puts each spacer back at its index when it is missing, then takes out
// those not kept. Spacers taken out stay owned by the caller.
void apply(QBoxLayout* layout, QSpacerItem* first, int firstIndex, QSpacerItem* second, int secondIndex,
           bool keepFirst, bool keepSecond);

// Deletes a spacer that the layout no longer holds (and so will not delete).
void deleteIfTakenOut(QBoxLayout* layout, QSpacerItem* spacer);

} // namespace SpacerAlignment
