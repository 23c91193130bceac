/*
 * Checks a map from int32_t to int32_t that keeps its pairs in sorted buckets, with an index
 * holding the highest key of each bucket. The tests fill maps in rising and falling order, then
 * look at both the values and the bucket layout, since a wrong split or a stale index would make
 * keys unreachable. The functions for a single bucket are also tested on their own. A lookup
 * answers -1 for an absent key, or the key itself when its last argument is true.
 */
#include "common/IntMap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korva;

namespace {

// Shows where splits happened, which lookups alone would not reveal.
std::vector<std::size_t> bucketSizes(const IntMap& map)
{
    std::vector<std::size_t> sizes;
    for (const IntPairArray& b : map.Buckets)
        sizes.push_back(b.size());
    return sizes;
}

// These must match the last key of each bucket, in bucket order, for a lookup to pick the right
// bucket.
std::vector<int32_t> highestKeys(const IntMap& map)
{
    std::vector<int32_t> keys;
    for (const IntPair& p : map.BucketIndex)
        keys.push_back(p.Key);
    return keys;
}

} // namespace

TEST(IntMap, AscendingKeysFillTheLastBucket)
{
    IntMap map;
    for (int32_t k = 1; k <= 3000; ++k)
        txIntMapSet(map, k, k * 10);
    // The keys run from 1 without gaps, so each highest key is the sum of the sizes so far: 514,
    // 1028, 1542, 2056 and 2056 + 944 = 3000. A change to when or how buckets split changes these
    // figures.
    EXPECT_EQ(bucketSizes(map), (std::vector<std::size_t>{514, 514, 514, 514, 944}));
    EXPECT_EQ(highestKeys(map), (std::vector<int32_t>{514, 1028, 1542, 2056, 3000}));
    for (int32_t k : {1, 514, 515, 2056, 2999, 3000})
        EXPECT_EQ(txIntMapGet(map, k, false), k * 10) << k;
    EXPECT_EQ(txIntMapGet(map, 3001, false), -1);
    EXPECT_EQ(txIntMapGet(map, 0, false), -1);

    txIntMapSet(map, 700, 1);  // replacing changes no bucket
    EXPECT_EQ(bucketSizes(map), (std::vector<std::size_t>{514, 514, 514, 514, 944}));
    EXPECT_EQ(txIntMapGet(map, 700, false), 1);

    txIntMapSet(map, 5000, 5);  // above every key: the last bucket takes it
    EXPECT_EQ(highestKeys(map).back(), 5000);
    EXPECT_EQ(txIntMapGet(map, 5000, false), 5);
}

TEST(IntMap, DescendingKeysSplitOnlyTheFirstBucket)
{
    IntMap map;
    for (int32_t k = 3000; k >= 1; --k)
        txIntMapSet(map, k, -k);
    // Each new key is the lowest so far and goes into the first bucket. The upper bucket stays at
    // the 2048 keys from 953 to 3000, which leaves 952 below.
    EXPECT_EQ(bucketSizes(map), (std::vector<std::size_t>{952, 2048}));
    EXPECT_EQ(highestKeys(map), (std::vector<int32_t>{952, 3000}));
    for (int32_t k = 1; k <= 3000; k += 97)
        EXPECT_EQ(txIntMapGet(map, k, false), -k) << k;
}

TEST(IntMap, AbsentKeysAndTheClearedState)
{
    IntMap map;
    EXPECT_EQ(txIntMapGet(map, 0, false), 0);  // the placeholder of a cleared map
    EXPECT_EQ(txIntMapGet(map, 5, false), -1);
    EXPECT_EQ(txIntMapGet(map, 5, true), 5);

    txIntMapSet(map, 7, 70);
    // The first key stored replaces the placeholder, so 0 is now absent like any other key that
    // was not set.
    EXPECT_EQ(txIntMapGet(map, 0, false), -1);
    txIntMapSet(map, -3, 30);
    txIntMapSet(map, 2, -1);  // a stored -1 reads like an absent key
    EXPECT_EQ(txIntMapGet(map, -3, false), 30);
    EXPECT_EQ(txIntMapGet(map, 2, false), -1);
    EXPECT_EQ(txIntMapGet(map, 2, true), 2);
    // The lowest int32_t is written as a difference because 2147483648 does not fit an int, so
    // negating it would give a wider type.
    EXPECT_EQ(txIntMapGet(map, -2147483647 - 1, true), -2147483647 - 1);
    EXPECT_EQ(map.Buckets.front().front().Key, -3);  // signed order

    txIntMapClear(map);
    EXPECT_FALSE(map.Initialised);
    EXPECT_EQ(txIntMapGet(map, 0, false), 0);
    EXPECT_EQ(txIntMapGet(map, 7, false), -1);
}

TEST(IntMap, FindGivesThePlaceOfAnAbsentKey)
{
    const IntPairArray pairs{{10, 1}, {20, 2}, {30, 3}};
    // For an absent key the position is that of the next higher key, so 15 gives 1, the place of
    // 20. Past the end it stays on the last pair: 25 and 35 both give 2, though one belongs before
    // 30 and the other after it. Code that inserts must therefore compare keys as well.
    const struct {
        int32_t key;
        int32_t value;
        int32_t position;
    } cases[] = {{10, 1, 0}, {30, 3, 2}, {5, -1, 0}, {15, -1, 1}, {25, -1, 2}, {35, -1, 2}};
    for (const auto& c : cases) {
        int32_t position = -9;
        EXPECT_EQ(txIntMapFind(pairs, c.key, position), c.value) << c.key;
        EXPECT_EQ(position, c.position) << c.key;
    }
    int32_t position = -9;
    // Position 0 is given here although the array has no pair at that place.
    EXPECT_EQ(txIntMapFind(IntPairArray{}, 1, position), -1);
    EXPECT_EQ(position, 0);

    // Key 3 is set twice and must be replaced the second time, so six calls leave five pairs.
    IntPairArray bucket;
    for (int32_t k : {5, 1, 9, 3, 7, 3})
        txIntMapBucketSet(bucket, k, k);
    ASSERT_EQ(bucket.size(), 5u);
    EXPECT_EQ(bucket.back().Key, 9);
    EXPECT_EQ(bucket.front().Key, 1);
}

// A key above every key a map holds is known absent without a search; one below the highest is
// not, held or not, and neither is the placeholder key of a cleared map.
TEST(IntMap, AKeyAboveEveryKeyHeldIsKnownAbsent)
{
    IntMap ascending;
    IntMap descending;
    const IntMap cleared;
    for (int32_t k = 1; k <= 3000; ++k) {
        txIntMapSet(ascending, k, k);
        txIntMapSet(descending, 3001 - k, k);
    }
    txIntMapSet(ascending, 5000, 5);
    // Key 3001 is absent from the ascending map but still below its highest key, 5000, so it needs
    // a search. Key 952 ends the first bucket of the descending map, which shows that the highest
    // key of the last bucket is what counts.
    const struct {
        const IntMap* map;
        int32_t key;
        bool above;
    } cases[] = {{&ascending, 5001, true}, {&ascending, 5000, false}, {&ascending, 3001, false},
        {&ascending, 1, false}, {&descending, 3001, true}, {&descending, 3000, false}, {&descending, 952, false},
        {&cleared, 1, true}, {&cleared, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(txIntMapAbove(*c.map, c.key), c.above) << c.key;
        if (c.above) {
            EXPECT_EQ(txIntMapGet(*c.map, c.key, false), -1) << c.key;
        }
    }
}
