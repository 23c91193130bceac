// What a window showing a form keeps: the form and part it shows, the record on it, and per
// record the parts already filled, the edit states applied and the values as they were shown.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

struct FormWindowState {
    int16_t FormFormI = -1;   // index in gForms of the form shown
    int32_t FormFormPart = 0; // the part (sheet) shown: the active tab
    int32_t FormRecordID = 0;    // the record shown
    QString FormOldValsParSS;    // field id -> display text as last shown
    QString FormIsTabSetParSS;   // part index -> "1" once the part's values are filled
    QString FormTabSetEditParSS; // part index -> edit states applied; "al" the access level they were for
};

// The window's state, made empty on first use and forgotten when the window goes. A null
// window has a state of its own (scripts that run without a window).
FormWindowState& formWindowState(QWidget* window);

// The field's display text in the record becomes its old value in the window, for fields whose
// values are texts, dates, check boxes, times or numbers (of the form at that index).
void frRememberOldValue(QWidget* window, const RecordData& record, int16_t formIndex, int32_t fieldId);
// The same for a field of the record's own form.
void frRememberOldValue(QWidget* window, const RecordData& record, int32_t fieldId);

} // namespace korva
