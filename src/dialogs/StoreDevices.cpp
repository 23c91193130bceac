/*
 * Passes the store's requests for printer settings and pictures on to the report and picture file
 * code through one DeviceLink object.
 */
#include "dialogs/StoreDevices.h"

#include "dialogs/PictureFiles.h"
#include "report/PrinterSetup.h"
#include "store/DeviceLink.h"

namespace korva {

namespace {

class StoreDevices final : public DeviceLink {
public:
    void storePrinterSettings(QString& printerPar) override { repStorePrinterPar(printerPar); }
    QString pictureToTempBitmap(const QString& path) override { return glPicToTempBmp(path); }
    bool loadScratchPicture(const QString& path) override { return glLoadBufferPic(path); }
};

} // namespace

void installStoreDevices()
{
    // Static, because the link is given only its address, which must outlive this call.
    static StoreDevices link;
    setDeviceLink(&link);
}

} // namespace korva
