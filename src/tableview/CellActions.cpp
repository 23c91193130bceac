#include "tableview/CellActions.h"

namespace korva {

// Stand-in: cells have no actions yet; keys and clicks on them change nothing.
void tsGridCellAction(QWidget*, grid::Grid&, int32_t) { }

} // namespace korva
