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
// Prepares the picture menu for the element, pops it up at the mouse ("mouse") or at the control
// ("image") and carries out the command its Tag then names.
void elsImageMenuAction(int16_t controlIndex, QWidget* window, RecordData& record, const QString& where);
// Prepares the picture file at the path and stores it in the image element: mode "" applies the
// element's size and JPEG rules (with their questions), "no_questions" stores it as it is.
void elsStoreImage(int16_t controlIndex, QWidget* window, RecordData& record, const QString& path,
    const QString& mode);

} // namespace korva
