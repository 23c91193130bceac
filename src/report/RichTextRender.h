// Measuring and drawing rich-text values for reports: the height a text needs at a
// width, and drawing it into page rectangles one after another.
#pragma once

#include <cstdint>
#include <functional>

namespace korva {

namespace richtext {
class RichTextBox;
}
namespace ui {
class DrawTarget;
class PictureBox;
} // namespace ui

// The height in twips the box's whole text needs when laid out `width` twips wide on
// the measuring picture's device, found by probing heights as the report engine
// always has (doubling from 4000 twips, then halving the interval down to 20 twips).
// A text of one line fits every probe; it measures by the picture's text height in the
// text's fonts, which leaves the last of them as the picture's font. The picture is a
// hidden scratch one in twips.
int32_t rtfMeasureHeight(const richtext::RichTextBox& box, int32_t width, ui::PictureBox& picture);

// Draws the box's text from character `first` on into the rectangle (twips on the target) as far
// as it fits; answers the first character that did not fit, the text's length when all of it did.
int32_t rtfDrawRange(const richtext::RichTextBox& box, ui::DrawTarget& target, int32_t left, int32_t top,
                     int32_t width, int32_t height, int32_t first);

// What rtfDrawRange would answer on the target, without drawing.
int32_t rtfFitRange(const richtext::RichTextBox& box, ui::DrawTarget& target, int32_t width, int32_t height,
                    int32_t first);

// The probing of rtfMeasureHeight over any layout: `fitsWhole(bottom)` tells whether
// the whole text fits a height of `bottom` twips. Probes stop doubling at a bound, so
// a layout that never takes the whole text cannot keep the search going.
int32_t probeRichTextHeight(const std::function<bool(int32_t bottom)>& fitsWhole);

} // namespace korva
