// One-line services many windows use: border styles, list-key numbers, non-negative sizes, low
// bytes, number texts and counts of timers and shown record types.
#pragma once

#include "store/KeyNumber.h"

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Control;
}

// 0 no border (flat), 1 single flat border, 2 single 3-D border; other styles change nothing.
// Controls without borders are left alone.
void suSetBorderStyle(ui::Control& control, int16_t style);

// The value, or 0 when it is below 0.
template <typename T>
T suNotNegative(T value)
{
    return value < T(0) ? T(0) : value;
}

// The lowest 8 bits of the value.
int16_t suLowByte(int32_t value);

// "" for 0, else the number's decimal text ("-5").
QString suNumberOrEmpty(int16_t value);

// The index in gTimers of the first timer with the id; -1 when none has it.
int32_t suTimerIndex(int32_t timerId);

// The number of record types (forms 1 to gFormCount) whose hidden mark is 0.
int32_t suCountShownForms();

} // namespace korva
