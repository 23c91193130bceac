// The smaller and the larger of two values, by the values' ordinary ordering.
#pragma once

namespace korva {

// The first when it is smaller, else the second (equal values give the second).
template <typename T>
T glMin(const T& a, const T& b)
{
    return a < b ? a : b;
}

// The first when it is greater, else the second.
template <typename T>
T glMax(const T& a, const T& b)
{
    return a > b ? a : b;
}

} // namespace korva
