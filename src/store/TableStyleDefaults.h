// Default keys of table styles, and the database's list of table styles.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct DbHead;

// Writes the default "ts_" keys of a style of the form (type 1 one form, 2 the built-in simple
// list, 3 the built-in search results); the name "N-N-M" stands for the default name.
void tsSetDefaults(QString& style, int32_t formId, int32_t styleId, int32_t type, const QString& name);
// The default look of the column of that field.
void tsSetColumnDefaults(QString& style, int32_t fieldId);
// Makes the list hold only the two built-in styles, "Simple List" (1001) and "Search Results"
// (1002), with 2000 as the last id given out, as a new database begins.
void tsSetBuiltInStyles(DbHead& head);
// Appends a style of the form to the head's list; it takes the id after the last one given.
// The name "N-N-M" becomes the default style name, in the caller's variable too. A full list
// (256 styles) refuses it with a message and answers false.
[[nodiscard]] bool tsAddStyle(int32_t formId, QString& name);
// The same for a name the caller keeps no variable of.
[[nodiscard]] inline bool tsAddStyle(int32_t formId, QString&& name) { return tsAddStyle(formId, name); }

} // namespace korva
