/*
 * Keeps pairs sorted in buckets, with an index that holds the last key of each bucket. A read or a
 * set searches the index for the bucket and then the bucket for the key, both with the same binary
 * search. A set also keeps the index in step: it raises the entry when a higher key arrives and
 * splits a bucket that has grown too large.
 */
#include "common/IntMap.h"

#include <algorithm>
#include <iterator>

namespace korva {

namespace {

// The first pair whose key is not below the key (the end when there is none).
IntPairArray::const_iterator firstNotBelow(const IntPairArray& pairs, int32_t key)
{
    return std::lower_bound(pairs.begin(), pairs.end(), key,
        [](const IntPair& pair, int32_t wanted) { return pair.Key < wanted; });
}

} // namespace

int32_t txIntMapFind(const IntPairArray& pairs, int32_t key, int32_t& position)
{
    position = 0;
    if (pairs.empty())
        return intMapAbsent;
    const auto found = firstNotBelow(pairs, key);
    if (found == pairs.end()) {
        // Past the last key the position stays on the last pair, which sends a key above the whole
        // index to the last bucket.
        position = static_cast<int32_t>(pairs.size()) - 1;
        return intMapAbsent;
    }
    position = static_cast<int32_t>(found - pairs.begin());
    return found->Key == key ? found->Value : intMapAbsent;
}

void txIntMapBucketSet(IntPairArray& pairs, int32_t key, int32_t value)
{
    const auto found = firstNotBelow(pairs, key);
    if (found != pairs.end() && found->Key == key) {
        pairs[static_cast<std::size_t>(found - pairs.begin())].Value = value;
        return;
    }
    pairs.insert(found, IntPair{key, value});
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
    // Only the last bucket can take a key above its entry, since the search picks the first entry
    // not below the key.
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
    // Taken anew because emplace_back may move the buckets and leave the earlier reference
    // dangling.
    IntPairArray& full = map.Buckets[b];
    IntPairArray& next = map.Buckets[b + 1];
    const auto moveFrom = full.end() - static_cast<std::ptrdiff_t>(intMapSplitMove);
    // The moved pairs lie below those of the next bucket, so they go in front to keep it sorted.
    // Of 1,026 pairs, 514 stay.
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
