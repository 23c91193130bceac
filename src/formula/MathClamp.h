// Range checks of formula numbers.
#pragma once

namespace korva {

// The number itself when it lies from -2,147,483,648 to 2,147,483,647, else 0.
double mathClampLong(double value);

} // namespace korva
