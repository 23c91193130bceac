// The main window's record grid listing records, as a shown folder has it.
#pragma once

#include "mainwindow/MainForm.h"
#include "tableview/RecordRows.h"

#include <cstdint>
#include <vector>

namespace korva::testing {

// The main window (loaded when it is not) lists the records as its grid's rows, in order.
inline void listInMainGrid(const std::vector<int32_t>& ids)
{
    MainForm::load();
    tsSetRecordRowsPlain(ids, int32_t(ids.size()), false);
}

} // namespace korva::testing
