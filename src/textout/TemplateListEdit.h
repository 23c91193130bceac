// Changes to a record type's list of text-output templates that the template editor makes:
// cloning, deleting and sorting. Each works on the forms table in memory.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FormDef;
struct TextOutput;

// The number of templates the form lists (its count, bounded by the entries it holds).
int32_t textOutputCountOf(const FormDef& form);

// The form's template at the index; nullptr for a form or template index out of range.
TextOutput* textOutputAt(int32_t formIndex, int32_t outputIndex);

// Appends a copy of the template (kind, parts and settings) named name, with an id of its own.
// Answers the new template's index; -1 when the source does not exist or the form is full (the
// user told).
int32_t cloneTextOutput(int32_t formIndex, int32_t outputIndex, const QString& name);

// Removes the template; those after it move one place forward. False when it does not exist.
bool removeTextOutput(int32_t formIndex, int32_t outputIndex);

// The sort keys offered for templates.
enum class TextOutputSortKey : int16_t { Name = 0, Kind, Extension, SmtpServer, SmtpFrom, SmtpLogin };
inline constexpr int16_t textOutputSortKeyCount = 6;

// The text a template is ordered by for the key.
QString textOutputSortValue(const TextOutput& output, TextOutputSortKey key);

// Reorders the templates of every record type by the key's text (by character code, so letter
// case counts), templates of equal text keeping their former order.
void sortTextOutputs(TextOutputSortKey key);

} // namespace korva
