// CSV and other separated text files: a header line of field names, then one line a row, UTF-8.
// A field in quotes may hold the separator, quotes (doubled) and line breaks; an empty field
// without quotes is Null and "" is the empty text, so the two stay apart.
#pragma once

#include "actions/OutsideFileDb.h"

namespace korva {

std::unique_ptr<OutsideFileCodec> csvFileCodec(QChar separator);

} // namespace korva
