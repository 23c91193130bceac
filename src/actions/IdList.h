// Lists of record ids written as texts.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// An empty text gives no ids; a text holding a space is split at the delimiter and each piece
// read as a number (an empty piece gives 0); any other text gives one id, its number.
void pvParseIdList(const QString& text, std::vector<int32_t>& ids, int32_t& count, const QString& delimiter);

// True when the blank-separated list holds the id as a whole word.
bool pvListHasId(const QString& list, int32_t id);
// Appends the id to the blank-separated list unless it is there; true when it was added.
bool pvAddIdToList(QString& list, int32_t id);

} // namespace korva
