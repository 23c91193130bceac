// The rich-text value editor: a rich-text field's value (plain text, Chr(8), the RTF) edited in
// a small modal window.
#pragma once

#include <QString>

class QWidget;

namespace korva {

// Shows the editor modally on the value with the caption, above the owner; true when confirmed,
// result then holding the new value (else the value as given).
bool repEditRichTextValue(QWidget* owner, const QString& value, const QString& caption, QString& result);

} // namespace korva
