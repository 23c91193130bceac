// .xlsx spreadsheets (Office Open XML), read and written whole; every sheet is a table.
#pragma once

#include "actions/OutsideFileDb.h"

namespace korva {

std::unique_ptr<OutsideFileCodec> xlsxFileCodec();

} // namespace korva
