#include "store/CacheSlotMap.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <map>

namespace korva {
namespace {

// Runs of neighbours, scattered ids, ids below 0 and at the edges of blocks, set, replaced and
// forgotten in any order, in two maps that are now and then copied or moved into one another:
// each map answers as a plain map of the same ids does.
TEST(CacheSlotMap, AnswersAsAPlainMap)
{
    CacheSlotMap maps[2];
    std::map<int32_t, int32_t> models[2];
    QRandomGenerator random(5);
    const int32_t edges[] = {-88, -17, -16, -15, -1, 0, 1, 15, 16, 17, 31, 32, INT32_MAX, INT32_MIN};
    const auto anyId = [&]() -> int32_t {
        switch (random.bounded(3)) {
        case 0:
            return edges[random.bounded(int(std::size(edges)))];
        case 1:
            return int32_t(random.bounded(200)); // a run of neighbours
        default:
            return int32_t(random.generate());
        }
    };
    for (int step = 0; step < 40000; ++step) {
        const int which = random.bounded(2);
        CacheSlotMap& map = maps[which];
        std::map<int32_t, int32_t>& model = models[which];
        const int32_t id = anyId();
        switch (random.bounded(200)) {
        case 0:
            maps[1 - which] = map;
            models[1 - which] = model;
            break;
        case 1:
            maps[1 - which] = std::move(map);
            models[1 - which] = model;
            map = CacheSlotMap(maps[1 - which]);
            break;
        default:
            if (random.bounded(3) == 0) {
                map.forget(id);
                model.erase(id);
            } else {
                const int32_t slot = int32_t(random.bounded(1000));
                map.set(id, slot);
                model[id] = slot;
            }
        }
        for (int k = 0; k < 2; ++k) {
            const int32_t probe = random.bounded(2) ? anyId() : id;
            const auto found = models[k].find(probe);
            ASSERT_EQ(maps[k].slotOf(probe), found == models[k].end() ? -1 : found->second)
                << "id " << probe << " in map " << k << " at step " << step;
        }
    }
    for (int k = 0; k < 2; ++k) {
        for (const auto& [id, slot] : models[k])
            EXPECT_EQ(maps[k].slotOf(id), slot) << "id " << id;
        maps[k].clear();
        for (const auto& entry : models[k])
            EXPECT_EQ(maps[k].slotOf(entry.first), -1);
    }
}

// Blocks added and dropped in numbers move the others within the hash: a lookup made before
// must not leave a later one reading a block where it no longer is.
TEST(CacheSlotMap, LookupsSeeEveryChangeWhileBlocksComeAndGo)
{
    CacheSlotMap map;
    int32_t slot = 0;
    for (int round = 0; round < 20; ++round) {
        const int32_t id = 5 + round;
        map.set(id, ++slot);
        ASSERT_EQ(map.slotOf(id), slot);
        for (int32_t other = 1; other <= 3000; ++other)
            map.set(other * 64 + round * 200000, other);
        map.set(id, ++slot);
        ASSERT_EQ(map.slotOf(id), slot) << "after blocks were added, round " << round;
        for (int32_t other = 1; other <= 3000; other += 2)
            map.forget(other * 64 + round * 200000);
        map.set(id, ++slot);
        ASSERT_EQ(map.slotOf(id), slot) << "after blocks were dropped, round " << round;
    }
}

// A slot below 0 takes the id out, as forget does, and leaves its neighbours.
TEST(CacheSlotMap, ANegativeSlotForgets)
{
    CacheSlotMap map;
    map.set(32, 4);
    map.set(33, 5);
    map.set(32, -1);
    EXPECT_EQ(map.slotOf(32), -1);
    EXPECT_EQ(map.slotOf(33), 5);
    map.forget(33);
    map.forget(33);
    EXPECT_EQ(map.slotOf(33), -1);
}

} // namespace
} // namespace korva
