#include "mainwindow/RecordBarPrepare.h"

namespace korva {

// Stand-in: the record bar draws itself whole on every redraw (frDrawRecordBar); there are no
// parts to prepare yet.
void pvPrepareRecordBar() {}

} // namespace korva
