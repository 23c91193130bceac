// Building a designed form's controls on a window, and checking a record before it is saved.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Builds the form at the index on the window (for the form designer in design mode).
void frSet(QWidget* window, int16_t formIndex, bool designMode);
// Unloads the controls built for a form on the window.
void frUnloadObjs(QWidget* window);

// True when the record may be saved: unchanged, or its form's mandatory and unique rules pass;
// otherwise the user is told and the focus goes to the offending field.
bool frCheckRecordBeforeSave(QWidget* window, RecordData& record);

} // namespace korva
