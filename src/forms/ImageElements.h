// Image elements at run time: their events, their picture menu and storing picture files.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// A double click changes the picture; Enter and the right button open the picture menu.
void elsImageDblClick(int16_t controlIndex, QWidget* window, RecordData& record);
void elsImageKeyPress(int16_t controlIndex, QWidget* window, RecordData& record, int keyCode);
void elsImageMouseUp(int16_t controlIndex, QWidget* window, RecordData& record, int16_t button, int16_t shift,
    double x, double y);
// Prepares the picture menu for the element, pops it up at the mouse ("mouse"), at the control
// ("image") or at "x y" on the window (twips), and carries out the command its Tag then names.
void elsImageMenuAction(int16_t controlIndex, QWidget* window, RecordData& record, const QString& where);
// Lets the user choose a picture file and stores it with the element's size and JPEG rules.
void elsImageFromFile(int16_t controlIndex, QWidget* window, RecordData& record);
// Deletes the stored picture of the element (by its index in the record's form) and empties
// the value; no question is asked.
void elsDeleteImage(int16_t elementIndex, QWidget* window, RecordData& record);
// Prepares the picture file at the path and stores it in the image element: mode "" applies the
// element's size and JPEG rules (with their questions), "no_questions" stores it as it is after
// checking that it is a picture; any other mode does nothing.
void elsStoreImage(int16_t controlIndex, QWidget* window, RecordData& record, const QString& path,
    const QString& mode);
// The temporary JPEG a picture file is converted to: "c", the file's base name and ".jpg" in the
// run's temporary folder.
QString elsJpegTempPath(const QString& fileName);
// Stores a file, or the download of a web address, as the value of the image or file element
// (by its index in the record's form): a new stored file for an empty value, else the stored
// file the value names gets the new content. With checkPicture an image element takes only a
// picture. Failures are logged and change nothing.
void elsStoreFileValue(int16_t controlIndex, QWidget* window, RecordData& record, const QString& path,
    int16_t elementIndex, bool checkPicture);
// Shows the field's new value on the window when the window shows the record (other windows
// showing it follow the change through its propagation).
void showImageValue(QWidget* window, RecordData& record, int32_t fieldId);

} // namespace korva
