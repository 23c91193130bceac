// Small text services of the shell: a free file name beside an existing one, texts to numbers,
// inserting at a text box's caret, counting occurrences, a field id by its name, and loading a
// picture file into a control.
#pragma once

#include "store/UniquePath.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

namespace ui {
class TextBox;
class PictureBox;
}

// numbers[i] = texts[first + i] read as a plain decimal number, rounded to a whole number.
// A count of -1 means up to the end of the texts.
void txStringsToLongs(const QStringList& texts, std::vector<int32_t>& numbers, int32_t first, int32_t count);

// The text replaces the box's selection (goes in at the caret without one); the box gets the focus.
void txInsertAtCaret(ui::TextBox& box, const QString& text);

// Hits of find (exact case) from the start, each search one character after the last hit, so
// hits may overlap; 0 for an empty find.
int16_t suCountOccurrences(const QString& text, const QString& find);

// Loads the picture file into the control; on failure tells the user and answers false.
bool suLoadPictureFile(ui::PictureBox& target, const QString& path);

} // namespace korva
