// The field map of the mapping dialog between two forms: which field of the target form takes
// the values of each element of the source form.
#pragma once

#include "store/FormDef.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int fieldMapSize = 2057;

// The selection window's mode that maps the fields.
inline QString fieldMapMode() { return QStringLiteral("formtoform"); }

// For each element of the source form, in element order, the id of the target field that takes
// its values; 0 for none. A source form's elements beyond fieldMapSize take no part.
extern std::array<int32_t, fieldMapSize> gFieldMap;

// The target a source element's row names: the element's name, " -> " and the name of the
// target element of that id in the target form ("" when it holds none), or noTarget for id 0.
QString fieldMapRowCaption(const ElementDef& source, int32_t targetId, const FormDef& target,
    const QString& noTarget);
// Maps the source position to the target id; any other position mapped to that target loses
// it, so that one target field takes the values of one source field at most. Id 0 clears only
// the position. False when the position is outside the map.
bool setFieldMapTarget(std::array<int32_t, fieldMapSize>& map, int position, int32_t targetId);

} // namespace korva
