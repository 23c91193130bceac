// What a window showing a record keeps for the record's events: the form it shows and the
// field values as they were shown.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

struct FormWindowState {
    int16_t FormFormI = -1;   // index in gForms of the form shown
    int32_t FormFormPart = 0; // the part (sheet) shown: the active tab
    QString FormOldValsParSS; // field id -> display text as last shown
};

// The window's state, made empty on first use and forgotten when the window goes. A null
// window has a state of its own (scripts that run without a window).
FormWindowState& formWindowState(QWidget* window);

// The field's display text in the record becomes its old value in the window.
void frRememberOldValue(QWidget* window, const RecordData& record, int32_t fieldId);

} // namespace korva
