// The main window has no record grids yet: they are all absent until it keeps them in step.
#include "mainwindow/RecordGrids.h"

namespace korva {

RecordGridFacts gActiveGridFacts;
RecordGridFacts gReportListFacts;
RecordGridFacts gMReportListFacts;
int16_t gQueryResultGrid = 0;

} // namespace korva
