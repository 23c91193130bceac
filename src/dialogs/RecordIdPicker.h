// Picking a record out of a given list of record ids.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// Offers the first count records of ids that the user may read, each by its title, in the list
// picker (title 1809/0 when empty). With single the chosen id is answered as text, "0" when
// cancelled; otherwise the answer's ids separated by single blanks, "" when cancelled.
QString suPickRecordFromIds(int32_t count, const std::vector<int32_t>& ids, const QString& title, bool single);

} // namespace korva
