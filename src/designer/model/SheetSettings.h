// The settings a form keeps for each of its sheets by position ("sheet_col_use", "sheet_col",
// "sheet_rule_use", "sheet_rule" and "sheet_script", each followed by the sheet's position in
// the form's sheet list). When sheets change places the settings move with them, so that a sheet
// keeps its colour, its tab rule and its script.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FormDef;

// The key of a sheet setting: its name followed by the position.
QString sheetSettingKey(const char* name, int32_t position);
// Exchanges the settings of the sheets at positions a and b.
void swapSheetSettings(QString& params, int32_t a, int32_t b);
// After the sheet at `position` left a list of `count` sheets: the settings of the later sheets
// move one position down and the last position's settings are emptied.
void removeSheetSettings(QString& params, int32_t position, int32_t count);

// Exchanges the sheets at positions a and b of the form, with their settings.
void swapSheets(FormDef& form, int32_t a, int32_t b);
// Removes the sheet at `position` from the form, with its settings; the later sheets move up.
void removeSheet(FormDef& form, int32_t position);

} // namespace korva
