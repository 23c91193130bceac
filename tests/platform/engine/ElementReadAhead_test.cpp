// Runs of reads in id order are served from elements read ahead in one pass: every read must
// still give what the file holds, whatever was written, deleted, created or undone meanwhile.
#include "EngineFixture.h"

#include <QFile>

#include <map>
#include <memory>
#include <random>

namespace korva::engine::testing {
namespace {

// The file's elements as the test wrote them, with the batches open over them.
struct Model {
    std::map<int32_t, QByteArray> elements;
    std::vector<std::map<int32_t, QByteArray>> before; // the elements when each open batch began
    std::vector<std::unique_ptr<Batch>> batches;

    QByteArray expected(int32_t id) const
    {
        const auto found = elements.find(id);
        return found == elements.end() ? QByteArray() : found->second;
    }
    void begin()
    {
        before.push_back(elements);
        batches.push_back(std::make_unique<Batch>());
    }
    void end(bool commit)
    {
        if (commit)
            ASSERT_TRUE(batches.back()->commit()) << lastError().toStdString();
        else
            elements = before.back();
        batches.pop_back(); // a batch not committed is undone as it goes
        before.pop_back();
    }
};

TEST_F(EngineTest, ReadsInIdOrderGiveWhatTheFileHoldsThroughWritesDeletionsAndUndoneBatches)
{
    Model model;
    for (int i = 0; i < 150; ++i) {
        const QByteArray bytes = "element " + QByteArray::number(i);
        model.elements[createElement(bytes)] = bytes;
    }
    // Among them an element larger than what is read ahead, one whose id was reserved and is
    // written only later, and a stored file.
    const QByteArray large(300 * 1024, 'L');
    model.elements[createElement(large)] = large;
    const int32_t reserved = ffReserveElId();
    for (int i = 0; i < 40; ++i) {
        const QByteArray bytes = "later " + QByteArray::number(i);
        model.elements[createElement(bytes)] = bytes;
    }
    const QString source = korva::testing::tempPath(QStringLiteral("stored.bin"));
    const QByteArray stored(3 * 1024 * 1024 + 5, 'F');
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }
    int32_t storedId = 0;
    ffOutFile(storedId, source);
    ASSERT_GT(storedId, 0) << lastError().toStdString();
    model.elements[storedId] = stored;
    const int32_t highest = storedId;
    model.elements[createElement("last")] = "last";

    std::mt19937 random(20261219);
    const auto below
        = [&](int32_t n) { return int32_t(std::uniform_int_distribution<int32_t>(0, n - 1)(random)); };
    int writes = 0;
    for (int run = 0; run < 300; ++run) {
        int32_t id = 1 + below(highest + 3);
        const int32_t step = below(2) ? 1 : -1;
        const int32_t length = 1 + below(90);
        for (int32_t k = 0; k < length && id > 0; ++k, id += step) {
            ASSERT_EQ(readElement(id), model.expected(id)) << "element " << id << " in run " << run;
            // Batches begin and end within runs, so that a run reads on past an undone batch.
            if (below(20) == 0 && model.batches.size() < 3) {
                model.begin();
            } else if (below(20) == 0 && !model.batches.empty()) {
                model.end(below(2) == 0);
            }
            if (below(6) != 0)
                continue;
            // A write next to the run, often to an id it is about to read.
            const int32_t target = id + step * below(40);
            const QByteArray bytes = "written " + QByteArray::number(++writes);
            switch (below(4)) {
            case 0:
                if (target > 0 && target != storedId && model.elements.count(target)
                    && updateElement(target, bytes))
                    model.elements[target] = bytes;
                break;
            case 1:
                if (target != storedId && target != reserved && model.elements.erase(target)) {
                    ASSERT_TRUE(ffDeleteEl(target));
                }
                break;
            case 2:
                // Written again, a reserved id's element is replaced.
                if (writeAt(reserved, bytes))
                    model.elements[reserved] = bytes;
                break;
            default:
                model.elements[createElement(bytes)] = bytes;
            }
        }
    }
    while (!model.batches.empty())
        model.end(false);
    for (const auto& [id, bytes] : model.elements)
        ASSERT_EQ(readElement(id), bytes) << "element " << id << " at the end";
}

} // namespace
} // namespace korva::engine::testing
