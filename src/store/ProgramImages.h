// The pictures of the image keys that windows of every kind ask the menu image list for: the
// groups of the command list, the bullet of the pickers and field lists, folders, databases,
// records and the like, each drawn at 16 pixels on a transparent ground.
#pragma once

#include <span>

class QPainter;

namespace korva {

struct ProgramImage {
    const char* key;
    void (*paint)(QPainter&);
};

std::span<const ProgramImage> programImages();

} // namespace korva
