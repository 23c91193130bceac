// The rights of a group shown by category in a check list: one row per right of the category,
// its box ticked when the group's parameter string grants it ("ability<n>" = "1").
#pragma once

#include <QString>

namespace korva {

namespace grid {
class Grid;
}
namespace ui {
class ListBox;
}

// Rights a group can hold: "ability0" .. "ability99".
inline constexpr int groupRightCount = 100;

// Fills the category list with the category names and sets the rights list up as a check list;
// the first category is selected (which fills the rights list through the category list's Click).
void elsInitFeaturesList(ui::ListBox& abilitiesList, grid::Grid& featuresList);
// Fills the rights list with the rights of the category selected in the category list, ticked
// from the group's parameter string (only "1" grants). Rights not in force for the program and
// the rights of managing users and the properties window are filled but hidden.
void elsShowFeatures(const ui::ListBox& abilitiesList, grid::Grid& featuresList, const QString& groupParams);
// Writes every row of the rights list, hidden ones too, into the group's parameter string.
void elsSaveFeatures(const grid::Grid& featuresList, QString& groupParams);

} // namespace korva
