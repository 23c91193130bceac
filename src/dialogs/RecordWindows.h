// The record windows kept for reuse: one per form, made on first use, which keeps its form built
// between uses; a second request for a form whose window is on screen gets a fresh window.
#pragma once

#include <array>
#include <cstdint>

namespace korva {

class RecordForm;

inline constexpr int16_t recordWindowSlots = 257; // form indexes 0 to 256

// The window to use for a record of the form at the index: its cached window when that is not
// on screen, else defaultWindow (a fresh window of the caller's). An index outside 0 to 256
// gets defaultWindow.
void suGetRecordWindow(int16_t formIndex, RecordForm* defaultWindow, RecordForm*& window);

// Marks the cached window of the form at the index shown or not.
void setRecordWindowShown(int16_t formIndex, bool shown);

// Deletes the cached windows and forgets the marks.
void resetRecordWindows();

} // namespace korva
