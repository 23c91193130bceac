// Picking records out of a given list of record ids.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// Offers the first count records of ids that the user may see, each by its title, in the list
// picker (title 1809/0 when empty). With single one id is answered, else the chosen ids
// separated by single blanks; a cancelled picker, or none chosen, answers "".
QString suPickRecordFromIds(int32_t count, const std::vector<int32_t>& ids, const QString& title, bool single);

} // namespace korva
