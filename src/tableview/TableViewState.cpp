#include "tableview/TableViewState.h"

namespace korva {

TableViewState gTableViewState;

} // namespace korva
