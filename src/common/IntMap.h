// A two-level sorted map from 32-bit keys to 32-bit values, built for many insertions of ids that
// mostly arrive in ascending order. Keys are only set, read and cleared as a whole.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

struct IntPair {
    int32_t Key = 0;
    int32_t Value = 0;
};
using IntPairArray = std::vector<IntPair>;

// Bucket i holds the keys above BucketIndex[i - 1].Key up to BucketIndex[i].Key (its last key);
// the last bucket also takes every higher key. No bucket is empty once a key was set. A new map
// is in the cleared state: a placeholder pair (0, 0) that the first set discards.
struct IntMap {
    bool Initialised = false;
    IntPairArray BucketIndex{IntPair{}};
    std::vector<IntPairArray> Buckets{IntPairArray{IntPair{}}};
};

constexpr int32_t intMapAbsent = -1;
constexpr std::size_t intMapSplitAbove = 1025;  // a bucket of 1,026 pairs is split ...
constexpr std::size_t intMapSplitMove = 512;    // ... by moving its 512 highest pairs on

void txIntMapSet(IntMap& map, int32_t key, int32_t value);
// The value under the key; -1 when absent, or the key itself with keyIfMissing set.
int32_t txIntMapGet(const IntMap& map, int32_t key, bool keyIfMissing);
void txIntMapClear(IntMap& map);
// True when the key is above every key the map holds: the map has no value under it.
inline bool txIntMapAbove(const IntMap& map, int32_t key) { return key > map.BucketIndex.back().Key; }

// Binary search of one pair array: the key's value and position, or -1 and the position of the
// first greater key (never past the last pair).
int32_t txIntMapFind(const IntPairArray& pairs, int32_t key, int32_t& position);
// Replaces the key's value, or inserts the pair at its sorted place.
void txIntMapBucketSet(IntPairArray& pairs, int32_t key, int32_t value);

} // namespace korva
