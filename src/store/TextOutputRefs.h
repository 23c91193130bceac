// References to a text output of a form: the form id, "*" and the text output id.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

QString neTextOutRef(int32_t formId, int32_t textOutputId);

// Reads the reference: formId as written (-1 when the text has no "*" after its first
// character) and the index of the text output in its form (-1 when the form or output is
// missing).
void neParseTextOutRef(const QString& reference, int32_t& formId, int32_t& index);

// The text output's index in its form, -1 when the reference names none.
int32_t neTextOutIndex(const QString& reference);
// The index in gForms of the form the reference names, -1 when none.
int32_t neTextOutFormIndex(const QString& reference);
// True when the reference names an existing text output.
bool neTextOutValid(const QString& reference);

} // namespace korva
