// Keeping a result list in step with the database: rows whose record is gone go.
#pragma once

namespace korva {

namespace grid {
class Grid;
}

// Removes the rows of the listed records that no longer exist or that the user can no longer read.
void qePruneDeletedRows(grid::Grid& grid);

} // namespace korva
