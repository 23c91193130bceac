// What the store asks of the window toolkit's picture loading: the scratch picture through which
// picture files are loaded and turned into bitmaps for the picture library. The window layer
// installs its link at start-up; until then, and in programs without windows, the link answers as
// a program that loads no pictures.
#pragma once

#include <QString>

namespace korva {

class PictureLink {
public:
    virtual ~PictureLink() = default;

    // The picture file on white saved as a bitmap in the run's temporary folder; "" when the
    // picture could not be loaded.
    virtual QString pictureToTempBitmap(const QString& /*path*/) { return QString(); }
    // Loads the picture file into the scratch picture; false on any failure.
    virtual bool loadScratchPicture(const QString& /*path*/) { return false; }
};

// The installed link, or the one that loads no pictures.
PictureLink& pictureLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setPictureLink(PictureLink* link);

} // namespace korva
