/*
 * Passes the store's picture requests on to the picture file code through one PictureLink object.
 */
#include "dialogs/StorePictures.h"

#include "dialogs/PictureFiles.h"
#include "store/PictureLink.h"

namespace korva {

namespace {

class StorePictures final : public PictureLink {
public:
    QString pictureToTempBitmap(const QString& path) override { return glPicToTempBmp(path); }
    bool loadScratchPicture(const QString& path) override { return glLoadBufferPic(path); }
};

} // namespace

void installStorePictures()
{
    // Static, because the link is given only its address, which must outlive this call.
    static StorePictures link;
    setPictureLink(&link);
}

} // namespace korva
