// The style buffer: a table style copied in the table-style editor, one per record type, kept in
// memory only until the store next reads or writes the forms.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The buffer of the form at that 0-based index; a style of no form (index -1, or one out of
// range) shares the buffer of the slot that holds no form.
QString& styleBufferOf(int32_t formIndex);

} // namespace korva
