// How element controls show a field's value: the item of a combo, the items of a list, a
// rich-text value and the caption of a value button.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

namespace richtext {
class RichTextBox;
}
namespace ui {
class ComboBox;
class ListBox;
} // namespace ui

struct ElementDef;
struct FormDef;
struct RecordData;

// Selects the item equal to the value, blanks at both ends ignored. A value that no item holds
// selects the first item when the list is drawn from another field (`basedOnField`), else is
// appended as an item of its own and selected. The text of the item selected after.
QString showComboValue(ui::ComboBox& combo, const QString& value, bool basedOnField);
// Selects exactly the items equal to one of the value's lines (CR LF between them).
void showListValue(ui::ListBox& list, const QString& value);
// A rich-text value holds the plain text, Chr(8) and the rich text; a value without Chr(8) is
// shown as plain text.
void showRichTextValue(richtext::RichTextBox& box, const QString& value);
// The caption (and, for a linked record, the picture) of a value button by what it holds
// ("doing"): an address, a link or an id, a linked record, a record found through a relation
// element, a folder or a file.
void showValueButtonValue(QWidget* window, RecordData& record, const FormDef& form, const ElementDef& element,
    int16_t controlIndex);

} // namespace korva
