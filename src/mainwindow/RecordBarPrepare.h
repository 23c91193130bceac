// The record bar of the main window, prepared once per run.
#pragma once

namespace korva {

// Prepares the record bar's parts for the first work mode of the run.
void pvPrepareRecordBar();

} // namespace korva
