// The main window's menu of saved queries.
#pragma once

#include <cstdint>

namespace korva {

struct SavedQuery;
namespace ui {
class Menu;
template <class T>
class ControlArray;
} // namespace ui

// Fills the items from the saved queries: item i is loaded when missing and gets query i's name
// as caption and its id as Tag; it is shown unless the query's "nomenu" is set. Items after the
// last query are hidden. Answers whether any item is shown.
bool fillSavedQueryItems(ui::ControlArray<ui::Menu>& items, const SavedQuery* queries, int16_t count);
// Fills the Reports menu's saved-query items from gSavedQueries; the separator below them is
// shown only when one of them is.
void frFillSavedQueryMenu();

} // namespace korva
