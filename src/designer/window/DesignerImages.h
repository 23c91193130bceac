// The pictures of the form designer's tool bars and place-here marker: 48 icons of 16 pixels.
#pragma once

namespace korva {

namespace ui {
class ImageList;
}

// Fills the list with the designer's icons in their fixed order; the seventh has no key.
void fillDesignerImages(ui::ImageList& list);

} // namespace korva
