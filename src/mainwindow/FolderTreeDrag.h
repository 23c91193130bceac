// Dragging in the folder tree: where the insertion line stands between two nodes, and what a
// folder drag carries.
#pragma once

#include "actions/FolderCommands.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// The data type of a folder dragged inside the main window; its value is the name of the
// control the drag started on.
inline constexpr char folderDragMimeType[] = "application/x-korva-folder-drag";
// The left mouse button in the tree's mouse events.
inline constexpr int16_t treeLeftButton = 1;

// The insertion line beside the node found in the pointer's pixel row. Distances are twips
// from the tree's top left; the line is `width` wide (0 when nothing is left of it).
struct TreeInsertionLine {
    bool found = false; // no column of the row hit a node: the line stays as it was
    QString nodeKey; // the node beside which the line stands
    int16_t side = 0; // -1 the line is below the node (insert after it), 1 above it
    double top = 0;
    double left = 0;
    double width = 0;
};

// The key of the node whose label holds the point (twips), "" for none.
using TreeHitTest = std::function<QString(double x, double y)>;

// Looks along the pointer's pixel row for a node, measures how far its row reaches up and down
// from the pointer to tell the upper half from the lower, and spans the line over the row's
// labels.
TreeInsertionLine findTreeInsertionLine(
    const TreeHitTest& hit, double y, double treeWidth, double twipsPerPixelY);

} // namespace korva
