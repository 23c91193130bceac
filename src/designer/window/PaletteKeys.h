// What each palette button of the designer's tool bars places: the element kind, its subtype
// and whether it is created without questions, decoded from the button's key.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

struct PaletteTool {
    int16_t kind = 0;
    int16_t subtype = -1; // a text field's "ttype" or a value field's "doing"; -1 for none
    bool noQuestions = false;
};

// A key is "elm", a letter and a number ("elma3"); keys that name no element give nothing.
std::optional<PaletteTool> decodePaletteKey(const QString& key);

} // namespace korva
