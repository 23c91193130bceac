#include "common/IntMap.h"

#include <iterator>

namespace korva {

int32_t txIntMapFind(const IntPairArray& pairs, int32_t key, int32_t& position)
{
    position = 0;
    if (pairs.empty())
        return intMapAbsent;
    const auto last = static_cast<int32_t>(pairs.size()) - 1;
    int32_t lo = 0;
    int32_t hi = last;
    for (;;) {
        const int32_t mid = (lo + hi) / 2;
        if (pairs[mid].Key == key) {
            position = mid;
            return pairs[mid].Value;
        }
        if (lo == hi) {
            position = key > pairs[mid].Key && mid != last ? mid + 1 : mid;
            return intMapAbsent;
        }
        if (key > pairs[mid].Key)
            lo = std::min(mid + 1, hi);
        else
            hi = std::max(mid - 1, lo);
    }
}

void txIntMapBucketSet(IntPairArray& pairs, int32_t key, int32_t value)
{
    if (pairs.empty()) {
        pairs.push_back({key, value});
        return;
    }
    int32_t lo = 0;
    int32_t hi = static_cast<int32_t>(pairs.size()) - 1;
    int32_t position = 0;
    for (;;) {
        const int32_t mid = (lo + hi) / 2;
        if (pairs[mid].Key == key) {
            pairs[mid].Value = value;
            return;
        }
        if (lo == hi) {
            position = key > pairs[mid].Key ? mid + 1 : mid;
            break;
        }
        if (key > pairs[mid].Key)
            lo = std::min(mid + 1, hi);
        else
            hi = std::max(mid - 1, lo);
    }
    pairs.insert(pairs.begin() + position, IntPair{key, value});
}

void txIntMapSet(IntMap& map, int32_t key, int32_t value)
{
    if (!map.Initialised) {
        map.BucketIndex = {IntPair{key, 0}};
        map.Buckets = {IntPairArray{}};
        map.Initialised = true;
    }
    int32_t b = 0;
    txIntMapFind(map.BucketIndex, key, b);
    IntPairArray& bucket = map.Buckets[b];
    txIntMapBucketSet(bucket, key, value);
    if (map.BucketIndex[b].Key < key)
        map.BucketIndex[b].Key = key;
    if (bucket.size() <= intMapSplitAbove)
        return;

    // Only the bucket that took the insertion is split; the receiving one may grow past the
    // limit until an insertion lands in it.
    if (static_cast<std::size_t>(b) + 1 == map.Buckets.size()) {
        map.Buckets.emplace_back();
        map.BucketIndex.push_back(IntPair{});
    }
    IntPairArray& full = map.Buckets[b];
    IntPairArray& next = map.Buckets[b + 1];
    const auto moveFrom = full.end() - static_cast<std::ptrdiff_t>(intMapSplitMove);
    next.insert(next.begin(), moveFrom, full.end());
    full.erase(moveFrom, full.end());
    map.BucketIndex[b].Key = full.back().Key;
    map.BucketIndex[b + 1].Key = next.back().Key;
}

int32_t txIntMapGet(const IntMap& map, int32_t key, bool keyIfMissing)
{
    int32_t b = 0;
    txIntMapFind(map.BucketIndex, key, b);
    int32_t position = 0;
    const int32_t value = txIntMapFind(map.Buckets[b], key, position);
    return value == intMapAbsent && keyIfMissing ? key : value;
}

void txIntMapClear(IntMap& map) { map = IntMap(); }

} // namespace korva
