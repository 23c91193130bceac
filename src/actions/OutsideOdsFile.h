// .ods spreadsheets (OpenDocument), read and written whole; every table of the document is one.
#pragma once

#include "actions/OutsideFileDb.h"

namespace korva {

std::unique_ptr<OutsideFileCodec> odsFileCodec();

} // namespace korva
