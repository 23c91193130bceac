// The checks every command on one field of the context record runs before it acts: the field
// pair names an element of the record's form, and the user may change the record.
#pragma once

#include <cstdint>

namespace korva {

struct ActionContext;
struct ElementDef;

// The element a field command works on.
struct CommandField {
    int32_t FieldId = 0;
    int16_t ElementIndex = -1; // in the record's form
    const ElementDef* Element = nullptr;
};

// Reads the field pair from parameter pairIndex (0 is P1) and checks it. With recordChange the
// command changes the record: nothing happens without a current record, and a user who may not
// change it gets a script error. A pair without a blank, of no existing form or element, or of
// another form than the record's is reported as a script error. False when the command must not
// run; field then holds nothing.
bool pvCheckCommandField(ActionContext& context, int pairIndex, bool recordChange, CommandField& field);

} // namespace korva
