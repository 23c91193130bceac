// The Change-event filter that keeps a text box holding a number.
#pragma once

namespace korva {

namespace ui {
class TextBox;
} // namespace ui

// Rewrites the box's text into a number: "," becomes ".", other characters that are no digit,
// sign or point become "."; one leading "-" (each "-" typed toggles the sign), leading zeros
// dropped, one point (none with wholeNumbers), the value kept within minimum..maximum and
// +-1E50. An empty box shows "0"; "0-" becomes "-0". The caret keeps its place, one back when a
// character was dropped.
void glFilterNumericBox(ui::TextBox& box, bool wholeNumbers, double minimum, double maximum);

} // namespace korva
