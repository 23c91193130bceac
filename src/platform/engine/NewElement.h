// A new element written with others in one statement (ffCreateElsAt).
#pragma once

#include <QByteArray>

#include <cstdint>

namespace korva::engine {

// An id ffReserveElId gave, and the element's bytes (its kind first).
struct NewElement {
    int32_t Id = 0;
    QByteArray Bytes;
};

} // namespace korva::engine
