// The forms element (element 2): every form with its elements, sheets, text outputs and
// default values, and beside them the head's table styles and parsers and the database
// password's verifier.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

inline constexpr int32_t formsTag = 0x20000001;

// Three values of the stream kept between a read and the next write.

// Reads the forms of the open database (the head was read first). False when the element is
// damaged or the password is refused.
[[nodiscard]] bool neLoadAllFR(bool keepWindow, bool skipCaches);
// Writes the forms element in its newest form (nothing in sharing-client mode). Never asks
// for anything. False when the engine refused the write (the log then says so).
[[nodiscard]] bool neSaveAllFR();
// One stream for both directions (reading -1 reads, 0 writes).
[[nodiscard]] bool neSerializeForms(int16_t reading, bool keepWindow);
// Turns the old "rel_" keys of a multi-relational grid into table-style keys.
void neConvertRelToTableStyle(QString& params, int32_t relatedFormId);

} // namespace korva
