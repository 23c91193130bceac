#include "store/CacheSlotMap.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <map>

namespace korva {
namespace {

// Runs of neighbours, scattered ids, ids below 0 and at the edges of blocks, set, replaced and
// forgotten in any order: the map answers as a plain map of the same ids does.
TEST(CacheSlotMap, AnswersAsAPlainMap)
{
    CacheSlotMap map;
    std::map<int32_t, int32_t> model;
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
    for (int step = 0; step < 20000; ++step) {
        const int32_t id = anyId();
        if (random.bounded(3) == 0) {
            map.forget(id);
            model.erase(id);
        } else {
            const int32_t slot = int32_t(random.bounded(1000));
            map.set(id, slot);
            model[id] = slot;
        }
        const int32_t probe = anyId();
        const auto found = model.find(probe);
        ASSERT_EQ(map.slotOf(probe), found == model.end() ? -1 : found->second) << "id " << probe;
    }
    for (const auto& [id, slot] : model)
        EXPECT_EQ(map.slotOf(id), slot) << "id " << id;
    map.clear();
    for (const auto& entry : model)
        EXPECT_EQ(map.slotOf(entry.first), -1);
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
