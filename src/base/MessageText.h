// What a message box shows of a text that may hold stored or outside data: bounded in length
// and lines, and free of characters that cannot be shown or that make text layout slow.
#pragma once

#include <QString>

namespace korva {

// The most characters and lines a message box shows; a longer text is cut and ends in "…".
constexpr qsizetype messageMaxChars = 3000;
constexpr qsizetype messageMaxLines = 50;

// The text as a message box shows it: line ends as given; control, format,
// unassigned and lone surrogate characters become U+FFFD; no more than a few combining marks
// follow one character; and the text is cut to the bounds above.
QString messageShownText(const QString& text, qsizetype maxChars = messageMaxChars);

} // namespace korva
