// The rich-text value editor: a rich-text field's value (plain text, Chr(8), the RTF) edited in
// a small modal window.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korva {

// Shows the editor modally on the value with the caption; true when confirmed, result then
// holding the new value.
using RichTextValueWindow
    = std::function<bool(QWidget* owner, const QString& value, const QString& caption, QString& result)>;
// The editor window installs itself here; nullptr goes back to none.
void setRichTextValueWindow(RichTextValueWindow window);

// Opens the installed editor; false (cancelled) when none is installed.
bool repEditRichTextValue(QWidget* owner, const QString& value, const QString& caption, QString& result);

} // namespace korva
