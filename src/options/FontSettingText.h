// Program fonts as the settings keep them (bold, italic, name and size separated by CR; "" the
// standard font), read for the settings pages: whether a stored text can be read, its caption,
// and the font dialog on it.
#pragma once

#include <QString>

namespace korva {

// "" or a text with the four parts, a name and a size of at least one point.
bool fontTextReadable(const QString& text);

// The font in words (short form); a text that cannot be read is shown as damaged.
QString fontTextCaption(const QString& text);

// The font dialog opened on the font of the text: the chosen font as text, or the text as it
// was (damaged or not) when the dialog is cancelled.
QString pickFontText(const QString& text);

} // namespace korva
