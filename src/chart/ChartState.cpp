#include "chart/ChartState.h"

namespace korva {

ChartState gChartState;

} // namespace korva
