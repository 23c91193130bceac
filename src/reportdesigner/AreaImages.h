// The pictures of the report-style designer: the marks of its style tree, area bars and page
// list in the main window's menu images, and the pictures of its three tool bars.
#pragma once

namespace korva {

namespace ui {
class ImageList;
}

// The tool bars' image lists, as the window numbers them.
enum class AreaBarImages { AddElements = 0, ElementOps = 1, StyleCommands = 2 };

// Adds "ar" (a report style) and "arnosel" (an area bar not being edited) to the menu images
// unless they are there; "arsel" and "prop" (a property page) are the program's own.
void ensureAreaDesignerImages();

// Fills the list with the pictures of one tool bar, keyed as its buttons name them.
void fillAreaBarImages(ui::ImageList& list, AreaBarImages bar);

} // namespace korva
