// The elements the crash test writes: each carries its generation and a body derived from it,
// so a reader can tell a whole element from a torn one.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace korva::engine::testing {

constexpr int32_t crashElementCount = 40;

inline QByteArray crashElement(int32_t generation, int32_t index)
{
    const int32_t length = (generation * 97 + index * 13) % 6000 + 100;
    QByteArray out(12 + length, char((generation * 31 + index) & 0xff));
    std::memcpy(out.data(), &generation, 4);
    std::memcpy(out.data() + 4, &index, 4);
    std::memcpy(out.data() + 8, &length, 4);
    return out;
}

// The generation of a whole element; -1 for bytes that are not exactly one generation's.
inline int32_t crashGeneration(const QByteArray& bytes, int32_t index)
{
    if (bytes.size() < 12)
        return -1;
    int32_t generation = 0;
    std::memcpy(&generation, bytes.constData(), 4);
    return bytes == crashElement(generation, index) ? generation : -1;
}

} // namespace korva::engine::testing
