// The text-output templates of a record type: making new ones and offering them in lists.
#pragma once

#include "dialogs/ListControl.h"

#include <cstdint>

namespace korva {

struct TextOutput;

// A list item's data is form index × this + template index, so a form holds fewer templates.
inline constexpr int32_t textOutputItemFactor = 700;
// The most templates a form holds, so that every template has its own list item data.
inline constexpr int32_t textOutputLimit = textOutputItemFactor - 1;

// Sets up a new template of the form: its id from the form's counter, its default name and settings.
void ieInitTextOutput(int32_t formIndex, TextOutput& output);
// True when the form has room for one more template; else the user is told the limit.
bool ieTextOutputRoomLeft(int32_t formIndex);
// Appends a new template of the kind, with the kind's default settings, to the form's list.
// False (the user told) when the form holds textOutputLimit templates already.
bool ieAddTextOutput(int32_t formIndex, int16_t kind);
// Adds the form's templates whose kind the filter item of the kinds text names, and selects the
// given one. The list is not cleared.
void ieFillTextOutputCombo(ListControl list, int32_t formIndex, int16_t filterItem, int32_t selectedFormIndex,
    int32_t selectedOutputIndex);
// The form and template index of the list's current item.
void ieDecodeTextOutputItem(ListControl list, int32_t& formIndex, int32_t& outputIndex);

} // namespace korva
