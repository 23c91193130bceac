// The table a folder shows once a parser's run has put its first records into it.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// For a folder that held no record before the run and holds the run's records now: when its
// table shows none of the fields the parser fills, it takes the record type's first table style
// that shows one, or, when the type has none, a new style of the type with its fields as
// columns. Nothing changes for a parser that fills no field, nor on a client (its server does
// the run's storing).
void ieShowParsedFields(int32_t folderId, int32_t formId, const QString& parser);

} // namespace korva
