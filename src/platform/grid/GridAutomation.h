// The grid's members by number, as the action language drives a relation grid.
#pragma once

#include <QVariant>

namespace korva::grid {

class Grid;

namespace member {
constexpr int rowCount = 9;      // read: rows in the display order
constexpr int currentRow = 59;   // read and write: the current row's position
constexpr int rows = 74;         // read: a list of maps {"key": row key text, "position": position}
constexpr int showCurrent = 93;  // write True: bring the current row into view; read: it is in view
constexpr int moveFirst = 330;   // call: the Home key's move
constexpr int moveLast = 331;    // call: the End key's move
} // namespace member

// An unknown number reads as an invalid QVariant and is refused by setMember and callMember.
QVariant getMember(const Grid& grid, int number);
bool setMember(Grid& grid, int number, const QVariant& value);
bool callMember(Grid& grid, int number);

} // namespace korva::grid
