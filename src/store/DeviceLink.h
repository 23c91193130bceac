// What the store asks of the window toolkit's devices: the printer's settings that a new report
// style starts from, and the scratch picture through which picture files are loaded and turned
// into bitmaps. The window layer installs its link at start-up; until then, and in programs
// without windows, the link answers as a program without a printer or pictures.
#pragma once

#include <QString>

namespace korva {

class DeviceLink {
public:
    virtual ~DeviceLink() = default;

    // Writes the current printer's settings into the parameter text ("prn_" keys and "orient");
    // without a printer it writes nothing.
    virtual void storePrinterSettings(QString& /*printerPar*/) { }
    // The picture file on white saved as a bitmap in the run's temporary folder; "" when the
    // picture could not be loaded.
    virtual QString pictureToTempBitmap(const QString& /*path*/) { return QString(); }
    // Loads the picture file into the scratch picture; false on any failure.
    virtual bool loadScratchPicture(const QString& /*path*/) { return false; }
};

// The installed link, or the one without devices.
DeviceLink& deviceLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setDeviceLink(DeviceLink* link);

} // namespace korva
