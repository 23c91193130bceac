// An error raised by an operation, as its caller receives it: number, source and description.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RaisedError {
    int32_t number = 0; // 0: no error
    QString source;
    QString description;
};

} // namespace korva
